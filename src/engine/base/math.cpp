/*
 * Parses colours, moves values towards a target by a limited step, and rounds doubles to int with
 * a range check. The parts are independent and keep no state but the constant table of colour
 * names.
 */
#include "engine/base/math.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

namespace {

template <class T>
T StepTowards(T current, T target, float maxStep) {
  const float distance = glm::distance(current, target);
  // The last step lands exactly on the target. From (0, 0) to (3, 4) with a step of 1 the distance
  // is 5, so the move is (0.6, 0.8).
  return distance <= maxStep || distance == 0 ? target : current + (target - current) * (maxStep / distance);
}

int CheckedInt(double whole) {
  // Negated so that NaN, which fails both comparisons, also throws; casting such a value to int
  // would be undefined.
  if (!(whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())) {
    throw std::range_error(fmt::format("{} does not fit an integer", whole));
  }
  return static_cast<int>(whole);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  static const std::map<std::string_view, Color> kNamed = {
      {"white", White()},        {"black", Black()},        {"clear", Clear()},
      {"red", Rgb(0xFF0000)},    {"green", Rgb(0x008000)},  {"blue", Rgb(0x0000FF)},
      {"yellow", Rgb(0xFFFF00)}, {"orange", Rgb(0xFFA500)}, {"grey", Rgb(0x808080)}};
  if (const auto named = kNamed.find(text); named != kNamed.end()) return named->second;
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);

  // "#F80" has one digit per channel and gives 15/15, 8/15 and 0, with alpha left at 1. Five or
  // seven digits fail the next test.
  const size_t digits = text.size() <= 4 ? 1 : 2;
  if (text.size() != 3 * digits && text.size() != 4 * digits) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < text.size() / digits; ++i) {
    const char* first = text.data() + i * digits;
    unsigned value = 0;
    if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
    channels[i] = value / (digits == 1 ? 15.f : 255.f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

float MoveTowards(float current, float target, float maxStep) {
  // Without dividing by the distance, which is infinite for a timer that has no end.
  return std::abs(target - current) <= maxStep ? target : current + (target > current ? maxStep : -maxStep);
}
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) { return StepTowards(current, target, maxStep); }
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) { return StepTowards(current, target, maxStep); }

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(double value) { return CheckedInt(std::nearbyint(value)); }
int FloorToInt(double value) { return CheckedInt(std::floor(value)); }
int CeilToInt(double value) { return CheckedInt(std::ceil(value)); }
