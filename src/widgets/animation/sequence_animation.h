#pragma once

#include <map>

#include "engine/ui/image.h"
#include "widgets/animation/keyframes.h"

/// Shows pictures one after another on its object's image:
/// `<SequenceAnimation sprite-frames="emoji:new-moon; emoji:full-moon" fps="8" loop="true" auto-play="true"/>`.
class SequenceAnimation : public Component {
 public:
  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }

  /// From the first picture. With `isReset` it starts another routine, beside any that is running; without, it goes on
  /// with the stored one, which does not run again once it has ended.
  void Play(bool isReset = false);
  /// Likewise, and after `duration` scaled seconds stops and calls `onPlayEndCall`.
  void Play(float duration, bool isReset);
  /// Goes backwards from where it is.
  void PlayReverse();
  void Pause() { IsPlaying = false; }
  void Continue() { IsPlaying = true; }
  /// Holds the first picture.
  void Stop();
  void Rewind();
  /// Throws if that picture has an action already.
  void AddActionAtFrame(int frame, Callback<> action);

  float FPS = 5;
  std::vector<SpritePtr> SpriteFrames;
  bool IsPlaying = false, Foward = true, AutoPlay = false, PingPong = false, Loop = false;
  /// Hides the object when a play ends.
  bool isAutoDisable = false;
  /// Sizes the object to each picture.
  bool isSetNativeSize = true;
  /// Real seconds before a routine's first picture.
  float delayTime = 0;
  /// Cleared once a forward play has called it.
  EndAction onPlayEndCall;

 private:
  void OnCreate() override;
  void OnEnable() override;

  Routine PlayFrames();
  Routine PlayFor(float duration, bool isReset);
  bool Tick();
  void Finish(bool wasForward);
  void Show(int frame) const;

  Ref<Image> ImageSource;
  /// The next picture; one past either end for the tick on which a pass ends.
  int mCurFrame = 0;
  float mDelta = 0;
  std::map<int, Callback<>> frameActions;
  Routine mPlayAnim, durationPlay;

  REFLECTED(SequenceAnimation)
};
