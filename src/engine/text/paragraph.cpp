/*
 * Lays out one text: it decodes the UTF-16 into characters, gives each a glyph and an advance, and
 * cuts them into lines of a given width. The constructor does all that does not depend on the
 * width, with directions and shaping only for text that needs them. `BreakLines` then adds up the
 * advances, and looks for the places where a line may start only once a line overflows or a short
 * last line is to be mended. Lines are ranges of positions in `characters`, in logical order;
 * `VisualOrder` gives the order for display.
 */
#include "engine/text/paragraph.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "engine/base/service.h"
#include "engine/text/bidi.h"
#include "engine/text/font_face.h"

namespace {

constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kFirstCjk = 0x2E80;
constexpr char32_t kLastCjk = 0x9FFF;
constexpr char32_t kZeroWidthNonJoiner = 0x200C, kZeroWidthJoiner = 0x200D;
/// Fewer characters than this on a paragraph's last line look left behind.
constexpr int kFewestOnLastLine = 3;

bool IsLatinLetter(char32_t code) { return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'); }
// The range takes in kana and marks such as 。 (U+3002), but not full-width forms such as U+FF0C,
// nor Hangul.
bool IsChinese(char32_t code) { return code >= kFirstCjk && code <= kLastCjk; }
bool IsLetter(char32_t code) { return u_isalpha(static_cast<UChar32>(code)) && !IsChinese(code); }

/// ICU's line-breaking rules, which are slow to load.
struct LineBreakRules {
  LineBreakRules() {
    UErrorCode status = U_ZERO_ERROR;
    iterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getSimplifiedChinese(), status));
    if (U_FAILURE(status)) throw std::runtime_error("Cannot load the line-breaking rules");
  }

  std::unique_ptr<icu::BreakIterator> iterator;
};

}  // namespace

Paragraph::Paragraph(std::u16string_view text, const TextStyle& style) : style(style) {
  runs = style.richText ? ParseRichText(text) : std::vector{TextRun{.end = static_cast<int>(text.size())}};
  characters.reserve(text.size());
  for (const TextRun& run : runs) {
    for (int next = run.start; next < run.end;) {
      // `index` counts UTF-16 units of the source, while positions in `characters` count code
      // points; a surrogate pair is one character. Characters point into `runs`, which must
      // therefore not be changed from here on.
      Character character{.index = next, .run = &run, .fontSize = run.size.value_or(style.fontSize)};
      // Moves `next` on by one unit or two, and reads an unpaired surrogate as U+FFFD.
      U16_NEXT_OR_FFFD(text, next, run.end, character.code);
      characters.push_back(character);
    }
  }
  ChooseGlyphs();
  // Text that only runs left to right in scripts set letter by letter, as all Chinese does, skips both.
  const bool needsShaping = std::ranges::any_of(characters, Bidi::NeedsShaping, &Character::code);
  hasRightToLeft = std::ranges::any_of(characters, Bidi::RunsRightToLeft, &Character::code);
  if (hasRightToLeft || needsShaping) {
    // One code for each character, so that positions in `codes`, which the direction levels and
    // the shaper's clusters use, are positions in `characters` too.
    for (const Character& character : characters) codes += character.code;
  }
  // Directions come after the first choice of glyphs, as they replace the mirrored ones, and
  // before shaping, which splits its runs where the level changes.
  if (hasRightToLeft) ResolveDirections();
  if (needsShaping) Shape();
}

void Paragraph::ChooseGlyphs() {
  // Set before the loop, as `FormAt` reads it. Text without any letters, such as digits alone, is
  // not western.
  isWestern = std::ranges::none_of(characters, IsChinese, &Character::code) &&
              std::ranges::any_of(characters, IsLetter, &Character::code);
  for (size_t i = 0; i < characters.size(); ++i) Measure(characters[i], FormAt(i));
}

// `drawn`, unless 0, is the character whose glyph is shown in place of the character's own; the
// code itself stays, so line breaking still sees the original.
void Paragraph::Measure(Character& character, GlyphForm form, char32_t drawn) const {
  const bool bold = style.bold || (character.run && character.run->bold);
  character.glyph = &Service<Fonts>().Find(drawn ? drawn : character.code, style.font, bold, form);
  const float advance = character.glyph->advance * character.fontSize;
  // Letter spacing goes only to characters that take up room; a mark with no advance would
  // otherwise push its neighbours apart.
  character.advance = advance > 0 ? advance + style.letterSpacing : 0;
}

/// Gives each character its direction. Brackets and the like that run right to left show their mirror images.
void Paragraph::ResolveDirections() {
  const Bidi::Levels levels = Bidi::Resolve(codes);
  for (size_t i = 0; i < characters.size(); ++i) {
    Character& character = characters[i];
    character.level = levels.characters[i];
    character.paragraphLevel = levels.paragraphs[i];
    // Odd levels run right to left.
    if (character.level % 2 && u_isMirrored(static_cast<UChar32>(character.code))) {
      Measure(character, FormAt(i), static_cast<char32_t>(u_charMirror(static_cast<UChar32>(character.code))));
    }
  }
}

/// A run for the shaper begins with a letter of a script that needs it, and holds what follows in the same font, size
/// and direction, and the joiners.
void Paragraph::Shape() {
  const int count = std::ssize(characters);
  for (int start = 0; start < count;) {
    const Character& first = characters[start];
    if (!Bidi::NeedsShaping(first.code) || !first.glyph->face || first.glyph->isMissing) {
      ++start;
      continue;
    }
    int end = start + 1;
    for (; end < count; ++end) {
      const Character& next = characters[end];
      // Joiners stay in the run even if their glyph comes from another font, as the shaper needs
      // them to decide how the letters beside them join.
      const bool isJoiner = next.code == kZeroWidthJoiner || next.code == kZeroWidthNonJoiner;
      if (!(isJoiner || next.glyph->face == first.glyph->face) || next.fontSize != first.fontSize ||
          next.level != first.level || Hangs(next.code)) {
        break;
      }
    }
    ShapeRun(start, end);
    start = end;
  }
}

// Replaces the single glyphs of a run with the shaper's. The shaper may make one glyph of several
// characters, or several of one, so the pieces and the whole advance go to the first character of
// each cluster, and the others keep an advance of 0. If two letters merge into one glyph of 0.6 em
// at size 20, the first gets 12 plus the letter spacing and the second nothing.
void Paragraph::ShapeRun(int start, int end) {
  FontFace* face = characters[start].glyph->face;
  const float fontSize = characters[start].fontSize;
  for (int i = start; i < end; ++i) {
    characters[i].isShaped = true;
    characters[i].advance = 0;
  }
  Character* cluster = nullptr;
  float x = 0;
  // The shaper gets the whole text with the range to shape, so the letters at the run's edges see
  // their neighbours, and the clusters come back as positions in the whole text.
  for (const ShapedGlyph& shaped : face->Shape(codes, start, end - start, characters[start].level % 2)) {
    if (!cluster || cluster != &characters[shaped.cluster]) {
      cluster = &characters[shaped.cluster];
      cluster->firstPiece = static_cast<int>(pieces.size());
      // Piece offsets are in ems from the start of their own cluster, not of the run.
      x = 0;
    }
    pieces.push_back({&Service<Fonts>().Indexed(face, shaped.index), Vec2(x, 0) + shaped.offset});
    ++cluster->pieceCount;
    x += shaped.advance;
    cluster->advance = x > 0 ? x * fontSize + style.letterSpacing : 0;
  }
}

std::vector<int> Paragraph::VisualOrder(const Line& line) const {
  // An empty order stands for plain left to right, as well as for a line without characters.
  if (!hasRightToLeft || line.end <= line.start) return {};
  std::vector<uint8_t> levels;
  for (int i = line.start; i < line.end; ++i) levels.push_back(characters[i].level);
  // The white space at a line's end takes its paragraph's direction.
  for (int i = line.end - 1; i >= line.start && Hangs(characters[i].code); --i) {
    levels[i - line.start] = characters[i].paragraphLevel;
  }
  std::vector<int> order = Bidi::VisualOrder(levels);
  // The levels began at the line's start, so the positions have to be moved back to those of the
  // paragraph.
  for (int& position : order) position += line.start;
  return order;
}

bool Paragraph::IsRightToLeft(const Line& line) const {
  // The empty line after a final line feed has no character to ask, and counts as left to right.
  return hasRightToLeft && line.start < std::ssize(characters) && characters[line.start].paragraphLevel % 2;
}

GlyphForm Paragraph::FormAt(size_t position) const {
  const char32_t code = characters[position].code;
  const char32_t next = position + 1 < characters.size() ? characters[position + 1].code : 0;
  if (next == kEmojiSelector) return GlyphForm::Emoji;
  if (!Fonts::IsSharedPunctuation(code)) return GlyphForm::Usual;
  const bool isApostrophe =
      code == U'’' && position > 0 && IsLatinLetter(characters[position - 1].code) && IsLatinLetter(next);
  // In mixed text an apostrophe between Latin letters, as in don’t, still gets the western form.
  return isWestern || isApostrophe ? GlyphForm::Western : GlyphForm::Usual;
}

std::vector<Paragraph::Line> Paragraph::BreakLines(float width) {
  const int count = std::ssize(characters);
  std::vector<Line> lines;
  // `EndOfLine` returns more than `start`, so each turn moves on. `KeepCompany` may move the last
  // line's start but not its end.
  for (int start = 0; start < count; start = lines.back().end) {
    lines.push_back(MakeLine(start, EndOfLine(start, width)));
    const bool endsParagraph = lines.back().end == count || characters[lines.back().end - 1].code == '\n';
    if (style.wrap == TextWrap::Words && endsParagraph) KeepCompany(lines, width);
  }
  // An empty text has one empty line, and "a" with a line feed after it has two lines.
  if (count == 0 || characters.back().code == '\n') lines.push_back(MakeLine(count, count));
  return lines;
}

/// A paragraph's last line of one or two characters, punctuation included, takes the piece before it from the line
/// above, as a typesetter would, where the line breaks allow it and it still fits.
void Paragraph::KeepCompany(std::vector<Line>& lines, float width) {
  if (lines.size() < 2) return;
  if (!std::exchange(knowsBreaks, true)) FindBreaks();
  Line& above = lines[lines.size() - 2];
  Line& last = lines.back();
  if (characters[above.end - 1].code == '\n') return;  // The last line is its paragraph's only one.
  const auto isSeen = [](const Character& character) { return character.advance > 0 && !Hangs(character.code); };
  if (std::count_if(characters.begin() + last.start, characters.begin() + last.end, isSeen) >= kFewestOnLastLine)
    return;
  int start = last.start - 1;
  while (start > above.start && !characters[start].canStartLine) --start;
  // Taking the whole line above would leave that one empty.
  if (start == above.start) return;
  const Line longer = MakeLine(start, last.end);
  if (longer.width > width + kTolerance) return;
  above = MakeLine(above.start, start);
  last = longer;
}

int Paragraph::EndOfLine(int start, float width) {
  // Each advance includes spacing after it, but the last one's does not count: three characters of
  // 10 with a spacing of 2 are 34 wide, not 36.
  float used = -style.letterSpacing;
  for (int i = start; i < std::ssize(characters); ++i) {
    const Character& character = characters[i];
    if (character.code == '\n') return i + 1;
    used += character.advance;
    const bool isOutside = used > width + kTolerance && character.advance > 0 && !Hangs(character.code);
    // Only a character that takes up room and does not hang can overflow the line. The first one
    // stays whatever its width, so no line comes out empty.
    if (isOutside && i > start && style.wrap != TextWrap::None) return LastBreak(start, i);
  }
  return std::ssize(characters);
}

int Paragraph::LastBreak(int start, int firstOutside) {
  if (!std::exchange(knowsBreaks, true)) FindBreaks();
  // Starts with the character that overflowed, as the line may end right before it.
  for (int i = firstOutside; i > start; --i) {
    if (characters[i].canStartLine) return i;
  }
  return firstOutside;  // A word longer than the line is cut.
}

// Word wrapping and western text follow ICU's rules. Otherwise a line may part between any two
// characters, except inside a row of glyphs narrower than an em, and except before one that hangs
// or has no advance. In 中文abc, with abc narrow, a line may start at 文 and at a, but not at b or c.
void Paragraph::FindBreaks() {
  if (style.wrap == TextWrap::Words || isWestern) return FindBreaksByRule();
  const auto isNarrow = [](const Character& character) { return character.glyph->advance < 1; };
  for (size_t i = 1; i < characters.size(); ++i) {
    const Character& before = characters[i - 1];
    Character& character = characters[i];
    const bool isInWord = isNarrow(before) && isNarrow(character) && !Hangs(before.code);
    character.canStartLine = !isInWord && !Hangs(character.code) && character.advance > 0;
  }
}

void Paragraph::FindBreaksByRule() {
  icu::UnicodeString plain;
  for (const Character& character : characters) plain.append(static_cast<UChar32>(character.code));
  icu::BreakIterator& rules = *Service<LineBreakRules>().iterator;
  // The iterator reads `plain` in place, so the string has to live until the loop is done.
  rules.setText(plain);
  int offset = 0, nextBreak = rules.first();
  for (Character& character : characters) {
    // Walks characters and breaks side by side. The offset counts units of `plain`, as `index`
    // counts those of the source, where runs need not follow on from each other.
    character.canStartLine = offset == nextBreak;
    if (character.canStartLine) nextBreak = rules.next();
    offset += U16_LENGTH(character.code);
  }
}

Paragraph::Line Paragraph::MakeLine(int start, int end) const {
  Line line{.start = start, .end = end};
  float used = -style.letterSpacing;
  for (int i = start; i < end; ++i) {
    used += characters[i].advance;
    // Hanging characters add to `used` but do not set the width themselves, so they count inside a
    // line and not at its end.
    if (Hangs(characters[i].code)) continue;
    line.width = std::max(used, 0.f);
    line.fontSize = std::max(line.fontSize, characters[i].fontSize);
  }
  if (line.fontSize == 0) line.fontSize = style.fontSize;
  return line;
}

Paragraph::Line Paragraph::Shortened(Line line, float width) const {
  int end = line.start;
  // Stops at the first character that does not fit, and may keep none. The spacing after the last
  // one counts here, unlike in `EndOfLine`. The result keeps the font size of the full line, even
  // if its largest character is cut off.
  for (float used = 0; end < line.end && (used += characters[end].advance) <= width + kTolerance;) ++end;
  while (end > line.start && Hangs(characters[end - 1].code)) --end;
  return {line.start, end, MakeLine(line.start, end).width, line.fontSize};
}

Paragraph::Character Paragraph::EllipsisAfter(const Line& line) const {
  // A copy of the last character brings its run, size and level along, so the ellipsis matches the
  // text that it follows; an empty line falls back on the style.
  Character ellipsis = line.end > line.start ? characters[line.end - 1] : Character{.fontSize = style.fontSize};
  ellipsis.code = U'…';
  // The copy would otherwise still refer to the shaped pieces of the character that it was made
  // from.
  ellipsis.isShaped = false;
  Measure(ellipsis, isWestern ? GlyphForm::Western : GlyphForm::Usual);
  return ellipsis;
}
