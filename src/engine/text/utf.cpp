/*
 * Converts text between UTF-8 and UTF-16 with ICU's macros and classifies single UTF-16 units by
 * their Unicode properties. The readers of UTF-8 share one decoder, so conversions, lengths and
 * substrings agree on how many units ill-formed bytes take. The writers append without checks and
 * rely on getting valid code points.
 */
#include "engine/text/utf.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace Utf {
namespace {

char32_t Next(std::string_view text, size_t& offset) {
  UChar32 codePoint;
  U8_NEXT_OR_FFFD(text.data(), offset, text.size(), codePoint);
  return codePoint;
}

void Append(std::string& text, char32_t codePoint) {
  char bytes[U8_MAX_LENGTH];
  int count = 0;
  U8_APPEND_UNSAFE(bytes, count, codePoint);
  text.append(bytes, count);
}

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  // `Length` runs the same decoder as the loop, so the buffer has exactly the room that the
  // unchecked macro fills.
  std::u16string units(Length(text), 0);
  for (size_t offset = 0, count = 0; offset < text.size();) {
    const char32_t codePoint = Next(text, offset);
    U16_APPEND_UNSAFE(units.data(), count, codePoint);
  }
  return units;
}

std::string ToUtf8(std::u16string_view text) {
  std::string bytes;
  for (size_t offset = 0; offset < text.size();) {
    UChar32 codePoint;
    U16_NEXT_OR_FFFD(text.data(), offset, text.size(), codePoint);
    Append(bytes, codePoint);
  }
  return bytes;
}

std::string ToUtf8(char32_t codePoint) {
  std::string bytes;
  // `Append` does not check its input, so surrogates and values past the last code point are
  // replaced first.
  Append(bytes, codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint) ? U'\uFFFD' : codePoint);
  return bytes;
}

int Length(std::string_view text) {
  int length = 0;
  for (size_t offset = 0; offset < text.size();) length += U16_LENGTH(Next(text, offset));
  return length;
}

std::string Substring(std::string_view text, int start, int length) {
  std::string part;
  int64_t index = 0;
  for (size_t offset = 0; offset < text.size();) {
    const char32_t codePoint = Next(text, offset);
    // A pair at units 1 and 2 is left out when `start` is 2, since it begins before it, and when
    // the range ends at 2, since `index` is then 3. The sum is 64-bit so that a large `length`
    // cannot overflow.
    const bool hasBegun = index >= start;
    index += U16_LENGTH(codePoint);
    if (length >= 0 && index > int64_t{start} + length) break;
    if (hasBegun) Append(part, codePoint);
  }
  return part;
}

bool IsWide(char16_t unit) {
  const int width = u_getIntPropertyValue(unit, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

bool IsWordLetter(char16_t unit) {
  if (IsWide(unit) || IsLeadSurrogate(unit) || IsTrailSurrogate(unit)) return false;
  const int8_t kind = u_charType(unit);
  return u_isalpha(unit) || kind == U_NON_SPACING_MARK || kind == U_COMBINING_SPACING_MARK;
}

bool IsPunctuation(char16_t unit) { return u_ispunct(unit); }

}  // namespace Utf
