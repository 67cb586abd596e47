#pragma once

#include <string>
#include <string_view>

/// Texts are UTF-8; their lengths and indexes count UTF-16 units. Ill-formed input reads as U+FFFD.
namespace Utf {

std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(char32_t codePoint);

int Length(std::string_view text);
/// The characters that lie wholly in the range, which is cut to the text: half a surrogate pair is never returned.
std::string Substring(std::string_view text, int start, int length = -1);
/// At most `length` units.
inline std::string Truncate(std::string_view text, int length) { return Substring(text, 0, length < 0 ? 0 : length); }

/// A letter of a script written in words, by its Unicode properties: Latin, Greek, Cyrillic and the like, with their
/// accents and marks; not a Chinese, Japanese or Korean character, nor a digit.
bool IsWordLetter(char16_t unit);
/// A punctuation mark, of any width.
bool IsPunctuation(char16_t unit);
/// A character that is set full width, as Chinese is.
bool IsWide(char16_t unit);

inline bool IsLeadSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xD800; }
inline bool IsTrailSurrogate(char16_t unit) { return (unit & 0xFC00) == 0xDC00; }

}  // namespace Utf
