#pragma once

#include <cmath>

#include "engine/base/random.h"

/// Chance and logarithms in double precision.
namespace MathHelper {

/// Uniform in [0, 1).
inline double NextDouble() {
  constexpr int kBits = std::numeric_limits<double>::digits;
  return std::ldexp(static_cast<double>(Random::Shared()() >> (64 - kBits)), -kBits);
}

// e^x - 1 and ln(1 + x), precise near 0.
inline double Expm1(double x) { return std::expm1(x); }
inline double Log1p(double x) { return std::log1p(x); }

}  // namespace MathHelper
