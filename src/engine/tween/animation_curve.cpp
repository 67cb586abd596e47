/*
 * Evaluates a curve either as an easing, when it has no keys, or as a cubic Hermite spline through
 * its keys. The value traits build it from a stored curve, an easing's name or rows of numbers.
 * Rows without slopes get theirs from their neighbours, and the constructor then checks the order
 * of the times, on which the search in `Evaluate` depends.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cctype>
#include <glm/gtx/spline.hpp>
#include <stdexcept>

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys(std::move(keys)) {
  // Equal times are refused too, which keeps `span` above 0 in `Evaluate`.
  if (std::ranges::adjacent_find(this->keys, std::greater_equal(), &Key::time) != this->keys.end())
    throw std::invalid_argument("the times of a curve's keys must rise");
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return Eased(ease, time, overshoot);
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;

  const Key &from = next[-1], &to = *next;
  const float span = to.time - from.time;
  using glm::vec1;
  // Slopes are per unit of time, but the spline runs from 0 to 1, so they are scaled: a slope of 1
  // over a span of 0.7 becomes 0.7.
  return glm::hermite(vec1(from.value), vec1(from.outSlope * span), vec1(to.value), vec1(to.inSlope * span),
                      (time - from.time) / span)
      .x;
}

Value ValueTraits<AnimationCurve>::To(const AnimationCurve& item) { return Value::Opaque{item}; }

AnimationCurve ValueTraits<AnimationCurve>::From(const Value& value) {
  if (const auto* opaque = value.If<Value::Opaque>()) return std::any_cast<AnimationCurve>(opaque->content);
  const auto* text = value.If<std::string>();
  if (text && std::isalpha(static_cast<unsigned char>((*text)[0]))) return FromValue<Ease>(value);

  std::vector<std::vector<float>> rows;
  for (const Value& row : value.ToList()) {
    const auto& numbers = rows.emplace_back(row.ToNumbers());
    if (numbers.size() < 2 || numbers.size() > 4) row.ThrowNot("a time, a value and up to two slopes");
  }
  std::vector<AnimationCurve::Key> keys;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const bool isInner = i > 0 && i + 1 < rows.size();
    // An inner key takes the slope between its neighbours: in `0 0; 0.7 1.1; 1 1` the middle one
    // gets (1 - 0) / (1 - 0) = 1. The end keys lie flat.
    const float smooth = isInner ? (rows[i + 1][1] - rows[i - 1][1]) / (rows[i + 1][0] - rows[i - 1][0]) : 0;
    const bool hasSlope = row.size() > 2;
    // With three numbers `row.back()` is `row[2]`, so one slope serves both sides.
    keys.push_back({row[0], row[1], hasSlope ? row[2] : smooth, hasSlope ? row.back() : smooth});
  }
  return AnimationCurve(std::move(keys));
}
