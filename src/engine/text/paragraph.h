#pragma once

#include <span>

#include "engine/text/font.h"
#include "engine/text/rich_text.h"

/// A text as a row of measured characters, ready to be cut into lines of any length. The first half of text layout.
class Paragraph {
 public:
  struct Character {
    char32_t code = 0;
    /// Its first UTF-16 unit in the marked-up text.
    int index = 0;
    const TextRun* run = nullptr;
    const Glyph* glyph = nullptr;
    float fontSize = 0, advance = 0;
    bool canStartLine = false;
  };
  /// Counts characters, not units.
  struct Line {
    int start = 0, end = 0;
    /// Without the spaces at its end.
    float width = 0;
    /// The largest on it.
    float fontSize = 0;
  };

  /// Widths that differ by less than this count as equal, so that a box of ten ems holds ten characters.
  static constexpr float kTolerance = 0.05f;

  /// It keeps views into `text`.
  Paragraph(std::u16string_view text, const TextStyle& style);
  Paragraph(const Paragraph&) = delete;

  std::span<const Character> Characters() const { return characters; }
  std::vector<Line> BreakLines(float width);
  /// Drops characters from the line's end until it is no longer than `width`.
  Line Shortened(Line line, float width) const;
  /// The "…" that would follow the line.
  Character EllipsisAfter(const Line& line) const;

 private:
  void ChooseGlyphs();
  void Measure(Character& character, GlyphForm form) const;
  GlyphForm FormAt(size_t position) const;
  int EndOfLine(int start, float width);
  int LastBreak(int start, int firstOutside);
  void FindBreaks();
  void FindBreaksByRule();
  Line MakeLine(int start, int end) const;

  TextStyle style;
  std::vector<TextRun> runs;
  std::vector<Character> characters;
  /// It has Latin letters and no Chinese.
  bool isWestern = false;
  bool knowsBreaks = false;
};
