#pragma once

#include <cstdint>
#include <string>

/// Prices come as floats in yuan; sums and differences of them are taken in whole fen, a hundredth of a yuan, so that
/// 29.9 less 9.9 is 20 and never 20.000002.
namespace Money {

int64_t FenOf(float yuan);
/// The shortest text of an amount: "10", "9.9", "0.05", "-3".
std::string YuanText(int64_t fen);
inline std::string YuanText(float yuan) { return YuanText(FenOf(yuan)); }

}  // namespace Money
