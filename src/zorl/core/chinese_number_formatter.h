#pragma once

#include <concepts>
#include <string>
#include <string_view>

/// Writes numbers in Chinese numerals: digit by digit (一二三), or in the unitary form with place units (一百二十三).
namespace Zorl::CoreModule::ChineseNumberFormatter {

constexpr size_t MaxUnitaryIntegralPartDigits = 16;

/// From exact decimal text such as "-12.50". Throws on anything else, and on too many digits for the unitary form.
std::string DoFormat(std::string_view chars, bool unitary);

template <std::integral T>
std::string ToString(T value, bool unitary) {
  return DoFormat(std::to_string(value), unitary);
}
// These write every significant digit, and throw for a value that would need an exponent.
std::string ToString(double value, bool unitary);
std::string ToString(float value, bool unitary);

}  // namespace Zorl::CoreModule::ChineseNumberFormatter
