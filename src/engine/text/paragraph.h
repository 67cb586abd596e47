#pragma once

#include <span>
#include <string>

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
    /// Its glyphs are those of a shaped run: the first character of each cluster draws them all.
    bool isShaped = false;
    int firstPiece = 0, pieceCount = 0;
    /// Its direction, and that of its paragraph: odd is right to left.
    uint8_t level = 0, paragraphLevel = 0;
  };
  /// One glyph of a shaped cluster, from the cluster's left edge on the baseline, in ems.
  struct Piece {
    const Glyph* glyph = nullptr;
    Vec2 pen{0};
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

  /// A space at a line's end hangs outside it. The full-width space does not: it takes its place on the grid.
  static bool Hangs(char32_t code) { return code == ' ' || code == '\r' || code == '\n'; }

  /// It keeps views into `text`.
  Paragraph(std::u16string_view text, const TextStyle& style);
  Paragraph(const Paragraph&) = delete;

  std::span<const Character> Characters() const { return characters; }
  std::span<const Piece> PiecesOf(const Character& character) const {
    return std::span(pieces).subspan(character.firstPiece, character.pieceCount);
  }
  /// The positions of a line's characters in the order in which they are seen from the left; empty for a text that
  /// runs left to right throughout.
  std::vector<int> VisualOrder(const Line& line) const;
  /// Whether the line's paragraph begins at the right.
  bool IsRightToLeft(const Line& line) const;
  std::vector<Line> BreakLines(float width);
  /// Drops characters from the line's end until it is no longer than `width`.
  Line Shortened(Line line, float width) const;
  /// The "…" that would follow the line.
  Character EllipsisAfter(const Line& line) const;

 private:
  void ChooseGlyphs();
  void Measure(Character& character, GlyphForm form, char32_t drawn = 0) const;
  void ResolveDirections();
  void Shape();
  void ShapeRun(int start, int end);
  GlyphForm FormAt(size_t position) const;
  int EndOfLine(int start, float width);
  int LastBreak(int start, int firstOutside);
  void KeepCompany(std::vector<Line>& lines, float width);
  void FindBreaks();
  void FindBreaksByRule();
  Line MakeLine(int start, int end) const;

  TextStyle style;
  std::vector<TextRun> runs;
  std::vector<Character> characters;
  std::vector<Piece> pieces;
  /// Of every character, for the shaper and the bidirectional algorithm; empty while neither is needed.
  std::u32string codes;
  bool hasRightToLeft = false;
  /// It has letters and no Chinese.
  bool isWestern = false;
  bool knowsBreaks = false;
};
