#pragma once

#include "engine/base/signal.h"
#include "engine/routine/routine.h"

class CommonAnimationNew;
class SequenceAnimation;

/// The common waits. Each is a value in its routine's own frame, so waiting allocates nothing and none is shared.
namespace WaitForUtils {

inline constexpr EndOfFrame WaitFrame;
inline WaitSeconds WaitForSecond(double time) { return WaitSeconds(time); }
inline WaitRealSeconds WaitForSecondsRealtime(double time) { return WaitRealSeconds(time); }

}  // namespace WaitForUtils

namespace CustomYieldInstructions {

/// Waits for the next end of an animation after the wait was made, or until the animation is gone.
class WaitUntilAnimationCompleted {
 public:
  bool IsOver();

 protected:
  /// `endAction` belongs to `animation`.
  WaitUntilAnimationCompleted(Owner animation, Signal<>& endAction);

 private:
  /// Owns the handler, which therefore goes with a wait that is abandoned.
  struct Listener : Object {
    bool completed = false;
  };

  Owner animation;
  Signal<>* endAction;
  std::unique_ptr<Listener> listener = std::make_unique<Listener>();
};

/// Waits for a keyframe animation's `lastEndAction`. Throws if there is no animation.
struct WaitUntilCommonAnimationCompleted : WaitUntilAnimationCompleted {
  explicit WaitUntilCommonAnimationCompleted(const Ref<CommonAnimationNew>& commonAnimationNew);
};

/// Waits for a sequence's `onPlayEndCall`. Throws if there is no animation.
struct WaitUntilSequenceAnimationCompleted : WaitUntilAnimationCompleted {
  explicit WaitUntilSequenceAnimationCompleted(const Ref<SequenceAnimation>& sequenceAnimation);
};

}  // namespace CustomYieldInstructions
