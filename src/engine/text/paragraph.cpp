#include "engine/text/paragraph.h"

#include <unicode/brkiter.h>
#include <unicode/utf16.h>

#include "engine/base/service.h"

namespace {

constexpr char32_t kEmojiSelector = 0xFE0F;
constexpr char32_t kFirstCjk = 0x2E80;
constexpr char32_t kLastCjk = 0x9FFF;

bool IsLatinLetter(char32_t code) { return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'); }
/// A space at a line's end hangs outside it. The full-width space does not: it takes its place on the grid.
bool Hangs(char32_t code) { return code == ' ' || code == '\r' || code == '\n'; }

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
      Character character{.index = next, .run = &run, .fontSize = run.size.value_or(style.fontSize)};
      U16_NEXT_OR_FFFD(text, next, run.end, character.code);
      characters.push_back(character);
    }
  }
  ChooseGlyphs();
}

void Paragraph::ChooseGlyphs() {
  const auto isChinese = [](char32_t code) { return code >= kFirstCjk && code <= kLastCjk; };
  isWestern = std::ranges::none_of(characters, isChinese, &Character::code) &&
              std::ranges::any_of(characters, IsLatinLetter, &Character::code);
  for (size_t i = 0; i < characters.size(); ++i) Measure(characters[i], FormAt(i));
}

void Paragraph::Measure(Character& character, GlyphForm form) const {
  const bool bold = style.bold || (character.run && character.run->bold);
  character.glyph = &Service<Fonts>().Find(character.code, style.font, bold, form);
  const float advance = character.glyph->advance * character.fontSize;
  character.advance = advance > 0 ? advance + style.letterSpacing : 0;
}

GlyphForm Paragraph::FormAt(size_t position) const {
  const char32_t code = characters[position].code;
  const char32_t next = position + 1 < characters.size() ? characters[position + 1].code : 0;
  if (next == kEmojiSelector) return GlyphForm::Emoji;
  if (!Fonts::IsSharedPunctuation(code)) return GlyphForm::Usual;
  const bool isApostrophe =
      code == U'’' && position > 0 && IsLatinLetter(characters[position - 1].code) && IsLatinLetter(next);
  return isWestern || isApostrophe ? GlyphForm::Western : GlyphForm::Usual;
}

std::vector<Paragraph::Line> Paragraph::BreakLines(float width) {
  const int count = std::ssize(characters);
  std::vector<Line> lines;
  for (int start = 0; start < count; start = lines.back().end)
    lines.push_back(MakeLine(start, EndOfLine(start, width)));
  if (count == 0 || characters.back().code == '\n') lines.push_back(MakeLine(count, count));
  return lines;
}

int Paragraph::EndOfLine(int start, float width) {
  float used = -style.letterSpacing;
  for (int i = start; i < std::ssize(characters); ++i) {
    const Character& character = characters[i];
    if (character.code == '\n') return i + 1;
    used += character.advance;
    const bool isOutside = used > width + kTolerance && character.advance > 0 && !Hangs(character.code);
    if (isOutside && i > start && style.wrap != TextWrap::None) return LastBreak(start, i);
  }
  return std::ssize(characters);
}

int Paragraph::LastBreak(int start, int firstOutside) {
  if (!std::exchange(knowsBreaks, true)) FindBreaks();
  for (int i = firstOutside; i > start; --i) {
    if (characters[i].canStartLine) return i;
  }
  return firstOutside;  // A word longer than the line is cut.
}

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
  rules.setText(plain);
  int offset = 0, nextBreak = rules.first();
  for (Character& character : characters) {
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
    if (Hangs(characters[i].code)) continue;
    line.width = std::max(used, 0.f);
    line.fontSize = std::max(line.fontSize, characters[i].fontSize);
  }
  if (line.fontSize == 0) line.fontSize = style.fontSize;
  return line;
}

Paragraph::Line Paragraph::Shortened(Line line, float width) const {
  int end = line.start;
  for (float used = 0; end < line.end && (used += characters[end].advance) <= width + kTolerance;) ++end;
  while (end > line.start && Hangs(characters[end - 1].code)) --end;
  return {line.start, end, MakeLine(line.start, end).width, line.fontSize};
}

Paragraph::Character Paragraph::EllipsisAfter(const Line& line) const {
  Character ellipsis = line.end > line.start ? characters[line.end - 1] : Character{.fontSize = style.fontSize};
  ellipsis.code = U'…';
  Measure(ellipsis, isWestern ? GlyphForm::Western : GlyphForm::Usual);
  return ellipsis;
}
