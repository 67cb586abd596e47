#pragma once

// Kinds of UTF-16 unit that paging and pacing tell apart.

#include <algorithm>
#include <string_view>

#include "engine/text/utf.h"

/// A letter that belongs to a word, which a row never cuts: "Gérard", "Ελλάδα" and "Москва" alike.
inline bool IsLetter(char16_t unit) {
  if (unit < 0x80) return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
  return Utf::IsWordLetter(unit);
}
inline bool IsBlank(char16_t unit) {
  return unit <= u' ' || unit == u'\u3000' || unit == u'\u00A0' || unit == u'\uFEFF';
}

/// Neither Chinese nor punctuation nor blank: a space between two of these parts words or figures even in Chinese text,
/// as in "11:59:01 UTC".
inline bool IsWordCharacter(char16_t unit) { return !IsBlank(unit) && !Utf::IsWide(unit) && !Utf::IsPunctuation(unit); }

/// Whether a unit takes a reader's time: a blank does not, nor the second half of a pair.
inline bool TakesTime(char16_t unit) { return !IsBlank(unit) && !Utf::IsTrailSurrogate(unit); }
/// The characters that a reader sees in a text. Each takes a character's time at the pace, whatever the mode.
inline int ShownCharacters(std::u16string_view text) {
  return static_cast<int>(std::ranges::count_if(text, TakesTime));
}
