/*
 * Turns an animation's end signal into a condition a routine can poll: a handler sets a flag when
 * the signal fires, and `IsOver` reads it. The derived waits differ only in the signal they pick.
 */
#include "widgets/animation/wait_for_utils.h"

#include "widgets/animation/common_animation_new.h"
#include "widgets/animation/sequence_animation.h"

namespace CustomYieldInstructions {
namespace {

template <class T>
T& Required(const Ref<T>& animation, const std::string& name) {
  if (!animation) throw std::invalid_argument(name + " is absent");
  return *animation;
}

}  // namespace

WaitUntilAnimationCompleted::WaitUntilAnimationCompleted(Owner animation, Signal<>& endAction)
    : animation(std::move(animation)), endAction(&endAction) {
  // The handler refers to the flag inside the heap-allocated listener, not to this object, so
  // moving the wait leaves the reference valid.
  endAction.Add(listener.get(), [&completed = listener->completed] { completed = true; });
}

bool WaitUntilAnimationCompleted::IsOver() {
  // Checked first, because `endAction` points into the animation and must not be touched once that
  // is gone.
  if (!animation) return true;
  if (listener->completed) endAction->RemoveAll(listener.get());
  return listener->completed;
}

WaitUntilCommonAnimationCompleted::WaitUntilCommonAnimationCompleted(const Ref<CommonAnimationNew>& commonAnimationNew)
    : WaitUntilAnimationCompleted(commonAnimationNew,
                                  Required(commonAnimationNew, "commonAnimationNew").lastEndAction) {}

WaitUntilSequenceAnimationCompleted::WaitUntilSequenceAnimationCompleted(
    const Ref<SequenceAnimation>& sequenceAnimation)
    : WaitUntilAnimationCompleted(sequenceAnimation, Required(sequenceAnimation, "sequenceAnimation").onPlayEndCall) {}

}  // namespace CustomYieldInstructions
