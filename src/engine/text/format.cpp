/*
 * Turns numbers, times and strings into text, and fills the numbered places of a format string
 * with them. `FormatList` scans the format from left to right and hands each place's pattern to
 * `ToText`, which picks a path by the type held. In `NumberText` a finite value becomes a
 * `Decimal`; apart from hexadecimal, `Write` then fits it to a `Picture`, either made from a
 * letter code or read from the pattern. Rounding and the step to per cent work on decimal digits,
 * not on the binary value.
 */
#include "engine/text/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/text/strings.h"

namespace {

constexpr int kFloatDigits = 7, kDoubleDigits = 15, kIntegerDigits = 19, kMostDecimals = 30;

/// A number as it is written: rounding works on these digits, so that 2.675f goes up as it looks it should.
struct Decimal {
  Decimal(long double number, int significantDigits) : isNegative(number < 0) {
    const std::string scientific = fmt::format("{:.{}e}", std::abs(number), significantDigits - 1);
    const size_t exponent = scientific.find('e');
    // Skips the point at index 1: 1234.5f is written 1.234500e+03, so the digits become 1234500
    // and, with the exponent 3, the point stands after 4 of them.
    digits = scientific.substr(0, 1) + scientific.substr(2, exponent - 2);
    point = ParseInt(scientific.substr(exponent + 1)) + 1;
  }

  void Round(int decimals) {
    // 0.05f has the digits 5000000 and its point at -1. Two zeros in front make that 005000000
    // with the point at 1, so there is a whole digit to carry into.
    if (point < 1) digits.insert(0, 1 - point, '0');
    point = std::max(point, 1);
    const size_t kept = point + decimals;
    bool carries = kept < digits.size() && digits[kept] >= '5';
    digits.resize(kept, '0');
    // The carry runs left through nines: 9.99 to one decimal keeps 99, which turns into 00 and
    // gains a 1 in front; the point moves along, giving 10.0.
    for (auto digit = digits.rbegin(); carries && digit != digits.rend(); ++digit) {
      carries = *digit == '9';
      *digit = carries ? '0' : *digit + 1;
    }
    if (carries) digits.insert(0, 1, '1');
    point += carries;
  }

  bool IsZero() const { return digits.find_first_not_of('0') == digits.npos; }

  bool isNegative;
  std::string digits;
  /// How many of the digits stand before the point.
  int point;
};

struct Picture {
  int leastWhole = 1, leastDecimals = 0, mostDecimals = 0;
  bool isGrouped = false;
  std::string_view prefix, suffix;
};

// In `#,##0.0#` the whole part has one 0 and a comma, the fraction one 0 and one #: at least one
// whole digit, grouped, with one or two decimals. The prefix and suffix are views into `pattern`,
// which has to outlive the result.
Picture ReadPicture(std::string_view pattern) {
  const size_t first = pattern.find_first_of("0#."), last = pattern.find_last_of("0#");
  if (last == pattern.npos) throw std::invalid_argument(fmt::format("\"{}\" is not a number pattern", pattern));
  const std::string_view places = pattern.substr(first, last + 1 - first);
  const std::string_view whole = places.substr(0, places.find('.')), fraction = places.substr(whole.size());
  const auto count = [](std::string_view text, char letter) {
    return static_cast<int>(std::ranges::count(text, letter));
  };
  return {count(whole, '0'),    count(fraction, '0'),     count(fraction, '0') + count(fraction, '#'),
          Contains(whole, ","), pattern.substr(0, first), pattern.substr(last + 1)};
}

std::string Write(Decimal number, const Picture& picture) {
  // Moving the point multiplies by 100 without error. It comes before the rounding, so that 0.125
  // with one decimal still gives 12.5.
  if (Contains(picture.suffix, "%")) number.point += 2;
  number.Round(picture.mostDecimals);
  std::string whole = number.digits.substr(0, number.point), fraction = number.digits.substr(number.point);
  whole.erase(0, whole.find_first_not_of('0'));
  whole = fmt::format("{:0>{}}", whole, picture.leastWhole);
  for (int place = std::ssize(whole) - 3; picture.isGrouped && place > 0; place -= 3) whole.insert(place, ",");
  while (std::ssize(fraction) > picture.leastDecimals && fraction.ends_with('0')) fraction.pop_back();
  // The sign is judged on the rounded digits, so -0.001 with two decimals is 0.00, not -0.00.
  return fmt::format("{}{}{}{}{}{}", number.isNegative && !number.IsZero() ? "-" : "", picture.prefix, whole,
                     fraction.empty() ? "" : ".", fraction, picture.suffix);
}

std::string NumberText(long double value, int significantDigits, std::string_view pattern) {
  // Infinity and NaN have no exponent for `Decimal` to find, so they leave first.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
  Decimal number(value, significantDigits);
  if (pattern.empty()) return Write(number, {.mostDecimals = kMostDecimals});

  // An empty pattern has to be gone by now, as `substr(1)` would throw. `00` also gets in here as
  // a count of 0, but no case matches its first character, so it goes on to the pictures.
  const auto given = TryParseInt(pattern.substr(1));
  if (given || pattern.size() == 1) {
    const int count = std::clamp(given.value_or(2), 0, kMostDecimals);
    switch (std::toupper(static_cast<unsigned char>(pattern.front()))) {
      case 'F': return Write(number, {1, count, count});
      case 'N': return Write(number, {1, count, count, true});
      case 'P': return Write(number, {1, count, count, true, "", "%"});
      case 'D': return Write(number, {given ? std::max(count, 1) : 1});
      case 'X': {
        const std::string hex = fmt::format("{:0{}x}", static_cast<int64_t>(value), given ? count : 1);
        return pattern.front() == 'X' ? ToUpper(hex) : hex;
      }
    }
  }

  // Up to three pictures: for positive numbers, negative ones and zero.
  const std::vector<std::string> sections = Split(pattern, ";");
  const size_t section = value < 0 && sections.size() > 1 ? 1 : value == 0 && sections.size() > 2 ? 2 : 0;
  // The second picture writes its own sign: -5 in `+#;-#` takes the prefix `-`, and would
  // otherwise come out as --5.
  if (section == 1) number.isNegative = false;
  return Write(number, ReadPicture(sections[section]));
}

}  // namespace

std::string FormatArgument::ToText(std::string_view pattern) const {
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
  if (const auto* time = std::get_if<DateTime>(&value))
    return pattern.empty() ? time->ToString() : time->ToString(pattern);
  if (const auto* number = std::get_if<float>(&value)) return NumberText(*number, kFloatDigits, pattern);
  if (const auto* number = std::get_if<double>(&value)) return NumberText(*number, kDoubleDigits, pattern);
  const int64_t integer = std::get<int64_t>(value);
  return pattern.empty() ? std::to_string(integer) : NumberText(integer, kIntegerDigits, pattern);
}

std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  std::string text;
  for (std::string_view rest = format; !rest.empty();) {
    if (rest.starts_with("{{") || rest.starts_with("}}") || rest.front() != '{') {
      text += rest.front();
      rest.remove_prefix(rest.starts_with("{{") || rest.starts_with("}}") ? 2 : 1);
      continue;
    }
    const size_t end = rest.find('}');
    const std::string_view place = rest.substr(1, end - 1);
    const size_t colon = place.find(':');
    // `{1:F2}` gives the index 1 and the pattern `F2`. Without a closing brace `end` is npos,
    // which the check below catches before anything is written.
    const int index = TryParseInt(place.substr(0, colon)).value_or(-1);
    if (end == rest.npos || index < 0 || index >= std::ssize(arguments)) {
      throw std::invalid_argument(fmt::format("\"{}\" does not fit {} arguments", format, arguments.size()));
    }
    text += arguments.begin()[index].ToText(colon == place.npos ? "" : place.substr(colon + 1));
    rest.remove_prefix(end + 1);
  }
  return text;
}
