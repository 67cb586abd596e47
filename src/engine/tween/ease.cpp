/*
 * Computes easings from one "in" function for each shape, and gets the "out" and "in-out" forms by
 * mirroring it. `Eased` splits the enum's value into shape and form by arithmetic, so the order of
 * `Ease`, `Shape` and `Form` must stay in step. It also settles both ends itself, because not
 * every formula meets them exactly.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// In the order of `Ease`.
enum class Shape { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Form { In, Out, InOut };
constexpr int kFormCount = 3;

/// A fall and three ever smaller hops, all on the same parabola.
float BounceOut(float t) {
  constexpr float kLength = 2.75f;
  const float x = t * kLength;
  // Reaches 1 at `middle` plus or minus `halfWidth` and dips to 1 - `halfWidth`² between. At `t` =
  // 0.5, `x` is 1.375, in the second hop, which gives 1 + 0.0156 - 0.25 = 0.766.
  const auto hop = [x](float middle, float halfWidth) {
    return 1 + (x - middle) * (x - middle) - halfWidth * halfWidth;
  };
  if (x < 1) return hop(0, 1);
  if (x < 2) return hop(1.5f, 0.5f);
  if (x < 2.5f) return hop(2.25f, 0.25f);
  return hop(2.625f, 0.125f);
}

float EaseIn(Shape shape, float t, float overshoot) {
  constexpr float kElasticPeriod = 0.3f;
  switch (shape) {
    case Shape::Sine: return 1 - std::cos(t * kPi / 2);
    case Shape::Quad: return t * t;
    case Shape::Cubic: return t * t * t;
    case Shape::Quart: return t * t * t * t;
    case Shape::Quint: return t * t * t * t * t;
    case Shape::Expo: return std::exp2(10 * (t - 1));
    case Shape::Circ: return 1 - std::sqrt(1 - t * t);
    case Shape::Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kElasticPeriod);
    case Shape::Back: return t * t * ((overshoot + 1) * t - overshoot);
    case Shape::Bounce: return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
  // `Expo`, for one, would give 2^-10 at 0 instead of 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;

  // `OutQuad` is 5 and `InSine` 1, so the index is 4: 4 / 3 = 1 is `Quad`, and 4 % 3 = 1 is `Out`.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto in = [&](float x) { return EaseIn(static_cast<Shape>(index / kFormCount), x, overshoot); };
  switch (static_cast<Form>(index % kFormCount)) {
    case Form::In: return in(t);
    case Form::Out: return 1 - in(1 - t);
    case Form::InOut: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
  return t;
}
