/*
 * Rounds yuan to whole fen, and writes fen as text without trailing zeros.
 */
#include "core/campaigns/money.h"

#include <cmath>
#include <cstdlib>

namespace Money {

int64_t FenOf(float yuan) { return std::llround(static_cast<double>(yuan) * 100); }

std::string YuanText(int64_t fen) {
  // Taken apart from the digits, because -5 / 100 is 0 and "-0.05" would lose its minus.
  const std::string sign = fen < 0 ? "-" : "";
  const int64_t whole = std::llabs(fen) / 100, cents = std::llabs(fen) % 100;
  if (cents == 0) return sign + std::to_string(whole);
  if (cents % 10 == 0) return sign + std::to_string(whole) + "." + std::to_string(cents / 10);
  return sign + std::to_string(whole) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

}  // namespace Money
