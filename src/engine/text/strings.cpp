/*
 * Splits, joins, trims and converts UTF-8 text, working on bytes throughout. The number parsers
 * share one template that reports failure as an empty optional, and the throwing forms wrap it.
 * Replacing is splitting and joining again, so it inherits how these treat empty pieces and
 * separators.
 */
#include "engine/text/strings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpaces[] = {" ", "\t", "\r", "\n", "\f", "\v", "\u00A0", "\u3000"};
  for (size_t before = 0; before != text.size();) {
    before = text.size();
    for (const std::string_view space : kSpaces) {
      if (text.starts_with(space)) text.remove_prefix(space.size());
      if (text.ends_with(space)) text.remove_suffix(space.size());
    }
  }
  return text;
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
  text = Trimmed(text);
  // from_chars accepts no leading plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Text left over, as in "12px", fails the end check; "inf" and "nan" parse, but are not finite.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

template <class Number>
Number Parse(std::string_view text) {
  if (const auto number = TryParse<Number>(text)) return *number;
  throw std::invalid_argument(fmt::format("\"{}\" is not a number of the expected kind", text));
}

std::string Mapped(std::string_view text, int (*map)(int)) {
  std::string result(text);
  // Where char is signed, the bytes of multi-byte characters are negative and pass unchanged.
  for (char& letter : result) letter = static_cast<char>(letter > 0 ? map(letter) : letter);
  return result;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // An empty separator would be found at 0 forever, so it yields the whole text as one piece.
  for (size_t end; !separator.empty() && (end = text.find(separator)) != text.npos;) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + separator.size());
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string Trim(std::string_view text) { return std::string(Trimmed(text)); }
// Inserted text is not searched again: replacing "a" by "aa" in "aa" gives "aaaa".
std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  return Join(Split(text, from), to);
}
std::string ToLower(std::string_view text) { return Mapped(text, ::tolower); }
std::string ToUpper(std::string_view text) { return Mapped(text, ::toupper); }

std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }
std::optional<int64_t> TryParseLong(std::string_view text) { return TryParse<int64_t>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }
int ParseInt(std::string_view text) { return Parse<int>(text); }
int64_t ParseLong(std::string_view text) { return Parse<int64_t>(text); }
double ParseDouble(std::string_view text) { return Parse<double>(text); }

std::string UrlEscape(std::string_view text) {
  std::string escaped;
  for (const char letter : text) {
    const bool isPlain = letter > 0 && (std::isalnum(letter) || Contains("-._~", {&letter, 1}));
    // Escapes go byte by byte, so "é" becomes "%C3%A9"; the cast keeps a negative char from being
    // formatted with a sign.
    escaped += isPlain ? std::string(1, letter) : fmt::format("%{:02X}", static_cast<unsigned char>(letter));
  }
  return escaped;
}

std::string UrlUnescape(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    unsigned char byte = 0;
    // Both digits must be read, or the "%" stays as it is: "%4G" is unchanged.
    const bool isEscape = text.size() >= 3 && text[0] == '%' &&
                          std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
    plain += isEscape ? static_cast<char>(byte) : text[0];
    text.remove_prefix(isEscape ? 3 : 1);
  }
  return plain;
}
