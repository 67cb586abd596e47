#pragma once

#include "widgets/animation/animation_tracks.h"

/// Plays keyframe tracks on its own object. The tracks of one kind run one after another, as a chain; the kinds run
/// side by side. In a template, writing a track also switches its kind on:
///
///     <CommonAnimationNew id="pulse" is-auto-play="true" is-loop="true">
///       <scale keys="1; 1.2; 1" time="0.6" delay="0.5"/>
///       <point keys="0 0; 0 40" time="0.3" space="rect-transform-self" ping-pong="true"/>
///     </CommonAnimationNew>
///
/// The kinds are `point`, `angle`, `scale`, `color`, `alpha`, `size` and `fill-amount`.
class CommonAnimationNew : public Component {
 public:
  using DisappearType = Keyframes::DisappearType;
  template <class Track>
  using Tracks = std::vector<std::shared_ptr<Track>>;

  static constexpr int kWholeList = -1;

  void PlayAll();
  // These play one track, or the whole list for a negative index; nothing if the kind is off or the object hidden.
  Ref<CommonAnimationNew> PlayPoint(int index = kWholeList);
  Ref<CommonAnimationNew> PlayAngle(int index = kWholeList);
  Ref<CommonAnimationNew> PlayScale(int index = kWholeList);
  Ref<CommonAnimationNew> PlayColor(int index = kWholeList);
  Ref<CommonAnimationNew> PlayAlpha(int index = kWholeList);
  Ref<CommonAnimationNew> PlaySize(int index = kWholeList);
  Ref<CommonAnimationNew> PlayFillAmount(int index = kWholeList);

  // These switch the kind on and put a track of one key at `index`, or at the end; the caller adds the other keys.
  std::shared_ptr<CommonAnimationPoint> CreatePointAnimation(Vec2 startPoint, CommonAnimationPoint::CASpace caSpace,
                                                             bool foward, int index);
  std::shared_ptr<CommonAnimationScale> CreateScaleAnimation(Vec3 startScale, bool foward, int index);

  /// Holds every chain until `Continue` or the next play.
  void Pause() { isPause = true; }
  void Continue() { isPause = false; }
  /// Ends every chain where it is, with no end action.
  void Stop();
  /// Drops the tracks and `lastEndAction`, and resets the flags other than the kinds.
  void Clear();
  bool IsPlaying() const { return currentPlayingCount > 0; }

  bool point = false, scale = false, alpha = false, color = false, size = false, angle = false, fillAmount = false;
  bool isLoop = false;
  /// With `isLoop`: each repetition takes the tracks in the opposite order.
  bool isPingPong = false;
  /// The order of the tracks. The way through a track's keys is its own `foward`.
  bool isFoward = true;
  /// Shows a chain's starting key again when it ends.
  bool isBackInit = false;
  /// Plays everything whenever it is enabled.
  bool isAutoPlay = false;
  /// Chains go on while the object is hidden.
  bool isPlayOnDisable = false;
  /// When the last chain ends, the object goes as `disType` says.
  bool isDisappear = false;
  DisappearType disType = DisappearType::Destroy;
  /// Called when the last chain in progress ends by itself.
  EndAction lastEndAction;

  Tracks<CommonAnimationPoint> pointAnimationList;
  Tracks<CommonAnimationAngle> angleAnimationList;
  Tracks<CommonAnimationScale> scaleAnimationList;
  Tracks<CommonAnimationColor> colorAnimationList;
  Tracks<CommonAnimationAlpha> alphaAnimationList;
  Tracks<CommonAnimationSize> sizeAnimationList;
  Tracks<CommonAnimationFillAmount> fillAmountAnimationList;

  bool isPause = false, isStop = false;
  int currentPlayingCount = 0;

 private:
  /// Tracks in the order they play, and the one whose turn it is.
  struct Chain {
    Tracks<CommonAnimationBase> tracks;
    size_t index = 0;
    Ref<RoutineHost> host;
  };

  void OnEnable() override;
  void OnDisable() override;

  template <class Action>
  void ForEachKind(Action action);
  template <class Track>
  Ref<CommonAnimationNew> Play(bool isOn, const Tracks<Track>& list, int index);
  void StartChain(Tracks<CommonAnimationBase> tracks);
  Routine PlayTrack(Chain chain);
  void Count(const Chain& chain, int change);
  void FinishChain(const Chain& chain);

  /// A chain that began under another count has been stopped.
  int stopCount = 0;
  int selfHostedCount = 0;

  REFLECTED(CommonAnimationNew)
};
