#pragma once

/// The usual easings: after `Linear`, an in, an out and an in-out form of each shape.
// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// With this, the back easings pass their goal by a tenth.
constexpr float kDefaultOvershoot = 1.70158f;

/// The eased share at `t`: exactly 0 up to 0, and exactly 1 from 1 on.
float Eased(Ease ease, float t, float overshoot = kDefaultOvershoot);
