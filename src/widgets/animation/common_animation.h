#pragma once

#include "widgets/animation/keyframes.h"

/// The simpler keyframe player: one list of keys for each kind, and one direction for them all. A template writes it
/// like `CommonAnimationNew`, with one track a kind that has only `keys`, `time`, `delay` and `space`.
class CommonAnimation : public Component {
 public:
  using CASpace = Keyframes::CASpace;
  using DisappearType = Keyframes::DisappearType;
  enum class AnimationType { Point = 1, Angle, Scale, Color, Alpha, Size, FillAmount };

  /// Starts every kind that is on and has keys that go somewhere.
  void Play();
  void PlayPoint() { PlayKinds({AnimationType::Point}); }
  void PlayAngle() { PlayKinds({AnimationType::Angle}); }
  void PlayScale() { PlayKinds({AnimationType::Scale}); }
  void PlayColor() { PlayKinds({AnimationType::Color}); }
  void PlayAlpha() { PlayKinds({AnimationType::Alpha}); }
  void PlaySize() { PlayKinds({AnimationType::Size}); }
  void PlayFillAmount() { PlayKinds({AnimationType::FillAmount}); }

  /// Shows the starting key of every kind that is on, and clears `isPause` and `isStop`.
  void Init();
  void Init(AnimationType type);
  /// A kind that sees this goes back to its starting key, and clears the flag.
  void Stop() { isStop = true; }
  void Pause() { isPause = true; }
  void Continue() { isPause = false; }
  /// Resets all but `isPlayOnDisable` and the counters. The times become 0, not 1.
  void Clear();

  bool point = false, angle = false, scale = false, color = false, alpha = false, size = false, fillAmount = false;
  EndAction pointEndAction, angleEndAction, scaleEndAction, colorEndAction, alphaEndAction, sizeEndAction,
      fillAmountEndAction;
  /// Called when every kind that the last play started has completed.
  EndAction lastEndAction;

  std::vector<Vec2> pointList, sizeList;
  std::vector<Vec3> angleList, scaleList;
  std::vector<Color> colorList;
  std::vector<float> alphaList, fillAmountList;
  /// Real seconds before each pass.
  float pointDelayTime = 0, angleDelayTime = 0, scaleDelayTime = 0, colorDelayTime = 0, alphaDelayTime = 0,
        sizeDelayTime = 0, fillAmountDelayTime = 0;
  /// Scaled seconds for a pass.
  float pointTime = 1, angleTime = 1, scaleTime = 1, colorTime = 1, alphaTime = 1, sizeTime = 1, fillAmountTime = 1;

  CASpace caSpace = CASpace::TransformSelf;
  bool isLoop = false, isPingPong = false, isFoward = true;
  bool isAutoPlay = false, isBackInit = false, isPlayOnDisable = false, isDisappear = false;
  bool isPause = false, isStop = false;
  DisappearType disType = DisappearType::Destroy;
  int animationNum = 0, currentFisishNum = 0;

 private:
  struct Kind;

  void OnEnable() override;
  void OnDisable() override { StopAllRoutines(); }

  Kind KindOf(AnimationType type);
  template <AnimationType kType, auto kFlag>
  static MemberInfo DescribeKind(std::string_view name);
  void PlayKinds(const std::vector<AnimationType>& types);
  Routine Run(AnimationType type);
  void Complete(AnimationType type);

  REFLECTED(CommonAnimation)
};
