#pragma once

#include <bit>
#include <concepts>
#include <limits>
#include <span>
#include <stdexcept>

#include "engine/base/math.h"
#include "engine/base/random.h"

namespace Zorl::CoreModule::ZorlMath {

/// The whole quotient; `result` gets the remainder, with the sign of `a`.
double DivRem(double a, double b, double& result);
// Both numbers must be positive.
int Gcd(int a, int b);
int Lcm(int a, int b);
/// Throws for a negative power, for zero to the zeroth, and for a result that does not fit.
int ToThePowerOf(int value, int power);

/// The largest power of two that is not above `value`.
template <std::integral T>
T LastPow2(T value) {
  if (value <= 0) throw std::out_of_range("value");
  return static_cast<T>(std::bit_floor(static_cast<std::make_unsigned_t<T>>(value)));
}
/// The smallest power of two that is not below `value`.
template <std::integral T>
T NextPow2(T value) {
  if (value > LastPow2(std::numeric_limits<T>::max())) throw std::overflow_error("value");
  return value <= 0 ? 1 : static_cast<T>(std::bit_ceil(static_cast<std::make_unsigned_t<T>>(value)));
}
inline bool IsPow2(std::integral auto value) { return std::has_single_bit(static_cast<uint64_t>(value)); }

/// The Bezier value of the control values at `t`, which is not clamped; 0 without values.
float Interpolation(float t, std::span<const float> values);
float Interpolation(float t, std::convertible_to<float> auto... values) {
  const float list[] = {static_cast<float>(values)...};
  return Interpolation(t, std::span(list));
}

/// The Bezier point at `t`, which is clamped; zero without points.
Vec2 Blerp(std::span<const Vec2> points, float t);
Vec3 Blerp(std::span<const Vec3> points, float t);
Vec2 Blerp(std::span<const Vec2> points, float t, int startIndex, int count);
Vec3 Blerp(std::span<const Vec3> points, float t, int startIndex, int count);

/// True with that probability.
bool P(float probability, Random& random = Random::Shared());
bool FiftyFifty(Random& random = Random::Shared());

// Where p1-p2 meets p3-p4: as endless lines, or as segments with their ends. Parallels never meet.
std::optional<Vec2> LineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);
std::optional<Vec2> LineSegmentIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4);

}  // namespace Zorl::CoreModule::ZorlMath

namespace Zorl::UnityCoreModule {
namespace ZorlMath = CoreModule::ZorlMath;
}
