#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/text/font.h"

/// Where one UTF-16 unit is. Tags, line breaks and the second halves of surrogate pairs have no width. Right-to-left
/// text stands as it is read, so a line's units need not run from left to right.
struct CharRecord {
  /// Its left edge, at the top of its line.
  Vec2 cursor{0};
  float width = 0;
};

struct LineRecord {
  /// Its UTF-16 units, with the line break that ends it.
  int start = 0, end = 0;
  /// Without the spaces at its end.
  float left = 0, width = 0;
  float top = 0, height = 0, baseline = 0;
  /// Its paragraph begins at the right.
  bool isRightToLeft = false;
};

struct PlacedGlyph {
  const Glyph* glyph = nullptr;
  /// On the baseline.
  Vec2 pen{0};
  float fontSize = 0;
  /// From a tag.
  std::optional<Color> color;
};

/// The part of a link that is on one line.
struct LinkArea {
  std::string id;
  Rect rect;
};

/// A text set in a box, in that box's space.
struct TextLayout {
  /// The line that a unit is on.
  int LineOf(int index) const;
  /// The place between characters that is nearest to a point, in UTF-16 units.
  int IndexAt(Vec2 point) const;
  /// The left and right edges of the units from `start` to `end`, which share a line, in whatever order they stand.
  std::pair<float, float> EdgesOf(int start, int end) const;

  /// One for each unit of the text as given, and one past its end. What was cut off gathers at the last line's end.
  std::vector<CharRecord> characters;
  /// Never empty: an empty text has one line, and so has what follows a final line break.
  std::vector<LineRecord> lines;
  std::vector<PlacedGlyph> glyphs;
  std::vector<LinkArea> links;
  /// The box around the lines.
  Rect bounds;
  /// After shrinking to fit.
  float fontSize = 0;
  bool isTruncated = false;
  /// Characters stand outside the box.
  bool overflows = false;
  bool hasMissingGlyph = false;
};

TextLayout LayOutText(std::u16string_view text, const TextStyle& style, const Rect& box);

/// The room that a text needs at its full size when its lines may be `width` long.
Vec2 MeasureText(std::u16string_view text, const TextStyle& style, float width = std::numeric_limits<float>::max());
