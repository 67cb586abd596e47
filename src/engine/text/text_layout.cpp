/*
 * Sets text in a box and answers questions about the result, such as which character lies at a
 * point. A typesetter breaks the paragraph into lines, shrinks the font if allowed, drops lines
 * that do not fit, and then places the rest from the top down with one moving cursor. Paragraph
 * measures stay at the style's font size, and are multiplied by a common scale only when placed.
 * The layout keeps one record for each UTF-16 unit of the marked-up text and one for its end, so
 * that text positions index it directly. Y grows upwards.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/paragraph.h"
#include "engine/text/utf.h"

namespace {

using Line = Paragraph::Line;

// How far the middle of a Chinese character is above the baseline, in ems.
constexpr float kMiddleHeight = 0.38f;
constexpr int kAlignColumns = 3;

/// Sets a paragraph in a box. Shrinking to fit is done by setting it in a larger box and scaling the result.
class Typesetter {
 public:
  Typesetter(std::u16string_view text, const TextStyle& style, const Rect& box)
      : paragraph(text, style), style(style), box(box), unitCount(std::ssize(text)) {}

  // The order matters: shrinking may make dropping needless, and placing needs the final lines and
  // scale. It moves the layout out, so a typesetter serves once.
  TextLayout Set() && {
    BreakAt(style.fontSize);
    if (style.minFontSize > 0 && style.minFontSize < style.fontSize && !Fits()) ShrinkToFit();
    if (style.overflow != TextOverflow::Overflow) DropLines();
    // Nothing is dropped in this mode, so more lines than maxLines also count as overflowing.
    layout.overflows = unitCount > 0 && style.overflow == TextOverflow::Overflow && !Fits();
    PlaceLines();
    return std::move(layout);
  }

 private:
  void BreakAt(float fontSize) {
    layout.fontSize = fontSize;
    // The characters are not measured again for another size. At 20 for a style of 40 the scale is
    // 0.5, and a box 300 wide offers room for 600.
    scale = style.fontSize > 0 ? fontSize / style.fontSize : 1;
    lines = paragraph.BreakLines(Room().x);
  }

  Vec2 Room() const { return box.Size() / scale; }
  bool IsTooLong(const Line& line) const { return line.width > Room().x + Paragraph::kTolerance; }

  /// The empty space above the first line and below the last may stand outside the box.
  size_t FittingLineCount() const {
    const auto leading = [&](const Line& line) { return std::max(0.f, style.lineHeight - 1) * line.fontSize / 2; };
    const size_t most = style.maxLines > 0 ? std::min<size_t>(style.maxLines, lines.size()) : lines.size();
    // With a font size of 20 and a line height of 1.5 the leading is 5, so two lines need -5 + 30
    // + 30 - 5 = 50. The first line must exist.
    float used = -leading(lines.front());
    for (size_t i = 0; i < most; ++i) {
      used += lines[i].fontSize * style.lineHeight;
      // A line without characters never fails to fit, as it shows nothing.
      const bool isBlankEnd = lines[i].start == lines[i].end;
      if (!isBlankEnd && used - leading(lines[i]) > Room().y + Paragraph::kTolerance) return i;
    }
    return most;
  }

  bool Fits() const {
    return FittingLineCount() == lines.size() &&
           std::ranges::none_of(lines, [&](const Line& line) { return IsTooLong(line); });
  }

  void ShrinkToFit() {
    // Bisects between a size taken as fitting and one known to be too large. The smallest size is
    // used even if the text does not fit at it.
    float fitting = style.minFontSize, tooLarge = style.fontSize;
    while (tooLarge - fitting > 1) {
      // Rounds the middle to a whole size. While the bounds are more than 1 apart it lies strictly
      // between them, so the loop ends: 12 and 40 try 26, then 26 and 40 try 33.
      BreakAt(std::ceil((fitting + tooLarge) / 2 - 0.5f));
      (Fits() ? fitting : tooLarge) = layout.fontSize;
    }
    // The last size tried may have been the one that was too large.
    BreakAt(fitting);
  }

  void DropLines() {
    // One line stays even in a box too low for it, since the later steps need a last line.
    const size_t kept = std::max<size_t>(FittingLineCount(), 1);
    // Losing only a line without characters calls for no ellipsis. This must be read before the
    // lines are cut.
    hasDroppedLines = kept < lines.size() && lines[kept].start < lines[kept].end;
    lines.resize(kept);
  }

  void PlaceLines() {
    const int align = static_cast<int>(style.align);
    float height = 0;
    for (const Line& line : lines) height += line.fontSize * style.lineHeight * scale;
    // The quotient by three is the row and the remainder the column: 5 is row 1, column 2. In row
    // 1, a text 40 high in a box of 100 starts 30 below the box's top.
    const float top = box.Max().y - (box.height - height) * (align / kAlignColumns) / 2;

    layout.characters.reserve(unitCount + 1);
    layout.glyphs.reserve(paragraph.Characters().size());
    cursor.y = top;
    for (const Line& line : lines) {
      if (&line != &lines.front()) cursor.y -= layout.lines.back().height;
      PlaceLine(line, align % kAlignColumns / 2.f);
    }
    // Gives the units not yet recorded, those of dropped lines among them, a place at the cursor,
    // and adds the record for the text's end. The last line then takes all these units as its own.
    RecordUnitsUpTo(unitCount + 1);
    layout.lines.back().end = unitCount;

    const LineRecord& widest = *std::ranges::max_element(layout.lines, {}, &LineRecord::width);
    layout.bounds = {widest.left, top - height, widest.width, height};
  }

  /// A right-to-left paragraph begins at the right, so its alignment is mirrored.
  void PlaceLine(Line line, float alignShare) {
    // Taken before the line is cut, so that the units cut off still belong to it.
    const int endUnit = UnitOf(line.end);
    const std::optional<Paragraph::Character> ellipsis = Cut(line, hasDroppedLines && line.end == lines.back().end);
    const float width = (line.width + (ellipsis ? ellipsis->advance : 0)) * scale;
    const float height = line.fontSize * style.lineHeight * scale;
    const bool isRightToLeft = paragraph.IsRightToLeft(line);
    cursor.x = box.x + (box.width - width) * (isRightToLeft ? 1 - alignShare : alignShare);
    // The baseline puts the middle of a Chinese character at the middle of the line: at size 20
    // and height 30 it is 15 + 7.6 = 22.6 below the top.
    layout.lines.push_back({.start = static_cast<int>(layout.characters.size()),
                            .end = endUnit,
                            .left = cursor.x,
                            .width = width,
                            .top = cursor.y,
                            .height = height,
                            .baseline = cursor.y - height / 2 - kMiddleHeight * line.fontSize * scale,
                            .isRightToLeft = isRightToLeft});

    const auto characters = paragraph.Characters();
    // The ellipsis stands where the line is cut off: at its left, in a right-to-left paragraph.
    const float ellipsisWidth = ellipsis ? ellipsis->advance * scale : 0;
    const float start = layout.lines.back().left + (isRightToLeft ? ellipsisWidth : 0);
    const std::vector<float> lefts = VisualLefts(line, isRightToLeft);
    for (int i = line.start; i < line.end; ++i) {
      const Paragraph::Character& character = characters[i];
      // Fills in the units between characters, such as tags, so that the record pushed next lands
      // at the character's own index.
      RecordUnitsUpTo(character.index);
      if (!lefts.empty()) cursor.x = start + lefts[i - line.start];
      layout.characters.push_back({cursor, character.advance * scale});
      if (!character.run->link.empty()) ExtendLink(character);
      PlaceGlyph(character);
    }
    // Characters placed by visual position leave the cursor at the last one in reading order, so
    // it is moved to where the ellipsis goes.
    if (!lefts.empty()) cursor.x = isRightToLeft ? layout.lines.back().left : start + width - ellipsisWidth;
    // Before the ellipsis moves the cursor: the units cut off stand at its near edge.
    RecordUnitsUpTo(endUnit);
    if (ellipsis) PlaceGlyph(*ellipsis);
  }

  /// Where each character of a line that holds right-to-left text begins, from the line's left edge. The spaces that
  /// end a right-to-left line hang at its left.
  std::vector<float> VisualLefts(const Line& line, bool isRightToLeft) const {
    const std::vector<int> order = paragraph.VisualOrder(line);
    if (order.empty()) return {};
    const auto characters = paragraph.Characters();
    float x = 0;
    // The line's width leaves these spaces out. With two of 5 each, x starts at -10 and the first
    // visible character at 0.
    if (isRightToLeft) {
      for (int i = line.end - 1; i >= line.start && Paragraph::Hangs(characters[i].code); --i)
        x -= characters[i].advance;
    }
    std::vector<float> lefts(line.end - line.start);
    for (const int position : order) {
      lefts[position - line.start] = x * scale;
      x += characters[position].advance;
    }
    return lefts;
  }

  /// Shortens a line that is too long, or after which lines were dropped; gives the ellipsis that then ends it.
  std::optional<Paragraph::Character> Cut(Line& line, bool isLastKept) {
    if (style.overflow == TextOverflow::Overflow || !(isLastKept || IsTooLong(line))) return std::nullopt;
    layout.isTruncated = true;
    std::optional<Paragraph::Character> ellipsis;
    // Its width is set aside before shortening, so that line and ellipsis fit the room together.
    if (style.overflow == TextOverflow::Ellipsis) ellipsis = paragraph.EllipsisAfter(line);
    line = paragraph.Shortened(line, Room().x - (ellipsis ? ellipsis->advance : 0));
    return ellipsis;
  }

  void PlaceGlyph(const Paragraph::Character& character) {
    if (character.isShaped) return PlacePieces(character);
    layout.hasMissingGlyph |= character.glyph->isMissing;
    // A glyph without a face draws nothing, but still moves the cursor.
    if (character.glyph->face) {
      layout.glyphs.push_back({character.glyph, Vec2(cursor.x, layout.lines.back().baseline),
                               character.fontSize * scale, character.run ? character.run->color : std::nullopt});
    }
    cursor.x += character.advance * scale;
  }

  void PlacePieces(const Paragraph::Character& character) {
    const float size = character.fontSize * scale;
    // All pieces are placed from the cluster's left edge; the cursor moves once, after them.
    for (const Paragraph::Piece& piece : paragraph.PiecesOf(character)) {
      layout.hasMissingGlyph |= piece.glyph->isMissing;
      layout.glyphs.push_back({piece.glyph, Vec2(cursor.x, layout.lines.back().baseline) + piece.pen * size, size,
                               character.run ? character.run->color : std::nullopt});
    }
    cursor.x += character.advance * scale;
  }

  void ExtendLink(const Paragraph::Character& character) {
    const LineRecord& line = layout.lines.back();
    const Rect cell{cursor.x, line.top - line.height, character.advance * scale, line.height};
    // The last entry is read only if the run is the same as before, which means that one was
    // added. A tag inside a link starts a new run, and so a second entry with the same id.
    if (std::exchange(lastLinkRun, character.run) == character.run && layout.links.back().rect.y == cell.y) {
      layout.links.back().rect.width += cell.width;
    } else {
      layout.links.push_back({Utf::ToUtf8(character.run->link), cell});
    }
  }

  int UnitOf(int position) const {
    const auto characters = paragraph.Characters();
    return position < std::ssize(characters) ? characters[position].index : unitCount;
  }
  // Records of no width mark units that draw nothing; the searches below skip them.
  void RecordUnitsUpTo(int unit) { layout.characters.resize(unit, {cursor, 0}); }

  Paragraph paragraph;
  const TextStyle& style;
  const Rect box;
  const int unitCount;

  float scale = 1;
  std::vector<Line> lines;
  bool hasDroppedLines = false;
  Vec2 cursor{0};
  const TextRun* lastLinkRun = nullptr;
  TextLayout layout;
};

}  // namespace

int TextLayout::LineOf(int index) const {
  return std::max<int>(0, std::ranges::upper_bound(lines, index, {}, &LineRecord::start) - lines.begin() - 1);
}

int TextLayout::IndexAt(Vec2 point) const {
  // The first line whose bottom is not above the point. The search stops short of the last line,
  // which thus takes every point below; there must be a line.
  const LineRecord& line = *std::find_if(lines.begin(), lines.end() - 1, [&](const LineRecord& candidate) {
    return point.y >= candidate.top - candidate.height;
  });
  for (int i = line.start; i < line.end; ++i) {
    const CharRecord& character = characters[i];
    if (character.width == 0) continue;
    if (point.x < character.cursor.x + character.width / 2) return i;
  }
  // The end of any other line is already the start of the next.
  return &line == &lines.back() ? line.end : line.end - 1;
}

std::pair<float, float> TextLayout::EdgesOf(int start, int end) const {
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  for (int i = start; i < end; ++i) {
    if (characters[i].width == 0) continue;
    left = std::min(left, characters[i].cursor.x);
    right = std::max(right, characters[i].cursor.x + characters[i].width);
  }
  // Nothing in the range has a width, so both edges fall on the cursor at its start, or on 0 past
  // the records.
  if (left > right) left = right = start < std::ssize(characters) ? characters[start].cursor.x : 0;
  return {left, right};
}

TextLayout LayOutText(std::u16string_view text, const TextStyle& style, const Rect& box) {
  return Typesetter(text, style, box).Set();
}

Vec2 MeasureText(std::u16string_view text, const TextStyle& style, float width) {
  // The lines hold plain numbers, so they may outlive the paragraph.
  std::vector<Line> lines = Paragraph(text, style).BreakLines(width);
  if (style.maxLines > 0 && std::ssize(lines) > style.maxLines) lines.resize(style.maxLines);
  Vec2 size(0);
  for (const Line& line : lines) size = {std::max(size.x, line.width), size.y + line.fontSize * style.lineHeight};
  return size;
}
