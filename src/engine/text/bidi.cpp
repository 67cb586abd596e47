/*
 * Answers questions about the direction and script of characters with ICU. ICU counts in UTF-16
 * units while the callers count in whole characters, so Resolve converts the text and maps the
 * results back. The levels it finds, cut to one line, are what VisualOrder takes.
 */
#include "engine/text/bidi.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Bidi {

bool RunsRightToLeft(char32_t character) {
  switch (u_charDirection(static_cast<UChar32>(character))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    // The invisible control characters count too, since they can turn text that holds no
    // right-to-left letter.
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE: return true;
    default: return false;
  }
}

bool NeedsShaping(char32_t character) {
  // A short way out for common text: what lies below the Greek block belongs to scripts listed
  // here.
  if (character < 0x370) return false;
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(static_cast<UChar32>(character), &status)) {
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_BOPOMOFO:
    case USCRIPT_HANGUL:
    case USCRIPT_YI: return false;
    // A failed lookup counts as a script that needs no shaping.
    default: return U_SUCCESS(status);
  }
}

Levels Resolve(std::u32string_view text) {
  std::u16string units;
  // The first unit of each character: a letter, an emoji and a letter start at 0, 1 and 3.
  std::vector<int> unitOf;
  for (const char32_t character : text) {
    unitOf.push_back(static_cast<int>(units.size()));
    if (U16_LENGTH(character) == 1) {
      units += static_cast<char16_t>(character);
    } else {
      units += {U16_LEAD(character), U16_TRAIL(character)};
    }
  }

  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
  // Each paragraph takes the direction of its first strong letter, or left to right if it has
  // none. ICU keeps a pointer to the units and no copy, so they must outlive `bidi`.
  ubidi_setPara(bidi.get(), units.data(), static_cast<int32_t>(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error("Cannot find the directions of a text");

  Levels levels;
  levels.characters.reserve(text.size());
  levels.paragraphs.reserve(text.size());
  for (const int unit : unitOf) {
    UBiDiLevel paragraph = 0;
    ubidi_getParagraph(bidi.get(), unit, nullptr, nullptr, &paragraph, &status);
    levels.characters.push_back(ubidi_getLevelAt(bidi.get(), unit));
    levels.paragraphs.push_back(paragraph);
  }
  return levels;
}

std::vector<int> VisualOrder(std::span<const uint8_t> levels) {
  std::vector<int> order(levels.size());
  // Each entry is the index of the character seen at that place: levels 0, 1, 1 give 0, 2, 1.
  if (!levels.empty()) ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
  return order;
}

}  // namespace Bidi
