/*
 * Number and geometry helpers. The Bezier curves of floats and vectors share one template that
 * blends neighbouring control values until one is left; the vector overloads clamp `t` first, and
 * those with a start and a count check and cut the range beforehand. Crossings arrive from
 * `Geometry` as a share of the way from `p1` to `p2`, which `Lerp` turns into a point.
 */
#include "zorl/core/zorl_math.h"

#include <algorithm>
#include <cmath>
#include <memory_resource>
#include <numeric>
#include <vector>

#include "engine/physics/geometry.h"

namespace Zorl::CoreModule::ZorlMath {
namespace {

constexpr size_t kMaxStackAllocationAllowed = 1024;

// Values 0, 10, 0 at `t` 0.5 become 5, 5 and then 5. A row too big for the stack buffer goes to
// the resource's default upstream.
template <class T>
T Bezier(std::span<const T> points, float t) {
  if (points.empty()) return T(0);
  alignas(T) std::byte stack[kMaxStackAllocationAllowed];
  std::pmr::monotonic_buffer_resource memory(stack, sizeof stack);
  std::pmr::vector<T> row(points.begin(), points.end(), &memory);
  for (; row.size() > 1; row.pop_back()) {
    // Goes upwards because `row[i + 1]` must still hold the value of the previous round.
    for (size_t i = 0; i + 1 < row.size(); ++i) row[i] = Lerp(row[i], row[i + 1], t);
  }
  return row.front();
}

template <class T>
std::span<const T> Slice(std::span<const T> points, int startIndex, int count) {
  if (startIndex < 0) throw std::out_of_range("startIndex");
  if (count < 0) throw std::out_of_range("count");
  // Subtracting in the wide signed type cannot overflow as `startIndex + count` could. Of 5
  // points, start 3 leaves 2, so a count of 3 throws.
  if (count > std::ssize(points) - startIndex) throw std::invalid_argument("not that many points");
  return points.subspan(startIndex, count);
}

}  // namespace

double DivRem(double a, double b, double& result) {
  result = std::fmod(a, b);
  return (a - result) / b;
}

int Gcd(int a, int b) {
  if (a <= 0 || b <= 0) throw std::domain_error("both numbers must be positive");
  return std::gcd(a, b);
}

// Divides first and multiplies as `double`, so no `int` product overflows: 4 and 6 give 2 * 6 =
// 12.
int Lcm(int a, int b) { return RoundToInt(static_cast<double>(a / Gcd(a, b)) * b); }

int ToThePowerOf(int value, int power) {
  // `std::pow` would answer 1 for zero to the zeroth.
  if (power < 0 || (value == 0 && power == 0)) throw std::domain_error("that power is not a whole number");
  return RoundToInt(std::pow(value, power));
}

float Interpolation(float t, std::span<const float> values) { return Bezier(values, t); }

Vec2 Blerp(std::span<const Vec2> points, float t) { return Bezier(points, Clamp01(t)); }
Vec3 Blerp(std::span<const Vec3> points, float t) { return Bezier(points, Clamp01(t)); }
Vec2 Blerp(std::span<const Vec2> points, float t, int startIndex, int count) {
  return Blerp(Slice(points, startIndex, count), t);
}
Vec3 Blerp(std::span<const Vec3> points, float t, int startIndex, int count) {
  return Blerp(Slice(points, startIndex, count), t);
}

bool P(float probability, Random& random) { return random.Chance(probability) || probability == 1; }
bool FiftyFifty(Random& random) { return random.Chance(0.5f); }

std::optional<Vec2> LineIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
  const auto share = Geometry::LineCrossing({p1, p2}, {p3, p4});
  return share ? std::optional(Lerp(p1, p2, *share)) : std::nullopt;
}

std::optional<Vec2> LineSegmentIntersection(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
  const auto share = Geometry::SegmentCrossing({p1, p2}, {p3, p4});
  return share ? std::optional(Lerp(p1, p2, *share)) : std::nullopt;
}

}  // namespace Zorl::CoreModule::ZorlMath
