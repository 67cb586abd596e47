/*
 * Turns decimal text into Chinese numerals. The number overloads first make text, then `DoFormat`
 * splits off the sign and the fraction. The integral part is read digit by digit or with units,
 * the fraction digit by digit in both forms. Bad characters are caught late, when `Digit` looks
 * them up.
 */
#include "zorl/core/chinese_number_formatter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Zorl::CoreModule::ChineseNumberFormatter {
namespace {

constexpr std::array<std::string_view, 10> kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, 4> kUnitsInNumberGroup = {"", "十", "百", "千"};
constexpr std::array<std::string_view, 4> kUnitsOfGroups = {"", "万", "亿", "兆"};
constexpr size_t kGroupLength = kUnitsInNumberGroup.size();

// A character below '0' wraps to a huge index, so `at` throws for it just as for one above '9',
// such as the e of an exponent.
std::string_view Digit(char digit) { return kDigits.at(static_cast<size_t>(digit - '0')); }

std::string FormatSimply(std::string_view digits) {
  std::string text;
  for (const char digit : digits) text += Digit(digit);
  return text;
}

std::string FormatUnitary(std::string_view digits) {
  // Sixteen digits start at place 15, and 15 / 4 = 3 is the last entry of `kUnitsOfGroups`.
  if (digits.size() > MaxUnitaryIntegralPartDigits)
    throw std::length_error(fmt::format("整数部分的字符数超过了 {} 位。", MaxUnitaryIntegralPartDigits));

  std::string text;
  // A run of zeros is read as one 零, and only before another digit. Those that end a group are not read.
  bool owesZero = false, groupHasDigits = false;
  // `place` counts down to 0 at the last digit. 10203 gives 一万, then 零二百, then 零三.
  for (size_t place = digits.size(); const char digit : digits) {
    --place;
    if (digit != '0') {
      if (owesZero && !text.empty()) text += kDigits[0];
      text.append(Digit(digit)).append(kUnitsInNumberGroup[place % kGroupLength]);
      groupHasDigits = true;
    }
    owesZero = digit == '0';
    if (place % kGroupLength == 0 && groupHasDigits) {
      text += kUnitsOfGroups[place / kGroupLength];
      // Dropping the owed zero here makes 205000 read 二十万五千, without 零 after 万.
      owesZero = groupHasDigits = false;
    }
  }
  // Only a leading 一十 is shortened: 12 is 十二, but 112 stays 一百一十二.
  if (text.starts_with("一十")) text.erase(0, kDigits[1].size());
  return text.empty() ? std::string(kDigits[0]) : text;
}

template <std::floating_point T>
std::string FormatReal(T value, bool unitary) {
  if (std::isnan(value)) return "不是数字";
  if (std::isinf(value)) return value > 0 ? "正无穷大" : "负无穷大";
  // Replacing a zero by plain 0 drops the sign of -0.0, which would print 负.
  return DoFormat(fmt::format("{:.{}g}", value == 0 ? 0 : value, std::numeric_limits<T>::max_digits10), unitary);
}

}  // namespace

std::string DoFormat(std::string_view chars, bool unitary) {
  if (chars.empty()) throw std::invalid_argument("chars");
  if (std::ranges::count(chars, '.') > 1) throw std::invalid_argument("含有多个 . 字符。");
  const bool isNegative = chars.starts_with('-');
  chars.remove_prefix(isNegative);

  const std::string_view integral = chars.substr(0, chars.find('.'));
  // Without a point, `integral.size() + 1` lies past the end and `substr` would throw; `min` gives
  // an empty fraction instead.
  std::string_view fraction = chars.substr(std::min(integral.size() + 1, chars.size()));
  while (fraction.ends_with('0')) fraction.remove_suffix(1);
  return (isNegative ? "负" : "") + (unitary ? FormatUnitary(integral) : FormatSimply(integral)) +
         (fraction.empty() ? "" : "点" + FormatSimply(fraction));
}

std::string ToString(double value, bool unitary) { return FormatReal(value, unitary); }
std::string ToString(float value, bool unitary) { return FormatReal(value, unitary); }

}  // namespace Zorl::CoreModule::ChineseNumberFormatter
