#pragma once

#include <vector>

#include "engine/reflect/value_traits.h"
#include "engine/tween/ease.h"

/// A value over time: an easing from 0 to 1, or a smooth line through keys that holds its ends.
///
/// A template writes `curve="out-back"` or `curve="0 0; 0.7 1.1; 1 1"`: a time and a value for each key, and then its
/// slope, or its slopes in and out, where the smooth one will not do.
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0, inSlope = 0, outSlope = 0;
  };

  AnimationCurve(Ease ease = Ease::Linear, float overshoot = kDefaultOvershoot) : ease(ease), overshoot(overshoot) {}
  /// Throws unless the times rise.
  explicit AnimationCurve(std::vector<Key> keys);

  float Evaluate(float time) const;

 private:
  Ease ease = Ease::Linear;
  float overshoot = kDefaultOvershoot;
  std::vector<Key> keys;
};

DECLARE_VALUE_TRAITS(AnimationCurve);
