/*
 * Moves a panel by posing it each frame between an away position and its rest position. The enter
 * and exit calls and `PlayAnimMoveHalf` all go through `Play`, which refuses a second movement
 * while one runs and otherwise starts the `Move` routine. `Move` turns elapsed time into a shown
 * share, and `Pose` applies that share to position, scale and backdrop.
 */
#include "core/screens/ui_switch_animation.h"

#include "core/constants/constant_utils.h"
#include "core/screens/page_manager.h"
#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

REFLECT(UISwitchAnimation, Component, enterAnimationType, enterAnimationTime, exitAnimationType, exitAnimationTime,
        elasticAnimation, backdrop, PlayEnterAnimation, PlayExitAnimation)

namespace {

using enum NodeSwitchAnimationType;

constexpr float kSmallestZoom = 0.001f;
constexpr float kZoomOvershoot = 0.1f, kMoveOvershoot = 0.03f;
// The share of an elastic movement that is spent coming back from the overshoot.
constexpr float kSettling = 0.35f;

/// Where the panel is while it is away, in canvas sizes.
Vec2 AwayDirection(NodeSwitchAnimationType type) {
  switch (type) {
    case MoveFromLeft: return {-1, 0};
    case MoveFromDown: return {0, -1};
    case MoveFromRight: return {1, 0};
    case MoveFromLeftHalf: return {-ConstantUtils::MoveScreeCoe, 0};
    case MoveFromRightHalf: return {ConstantUtils::MoveScreeCoe, 0};
    // `Zoom` lands here: it changes scale and stays in place.
    default: return {0, 0};
  }
}

// Halfway through the time, three quarters of the way is done.
float SlowAtEnd(float t) { return 1 - (1 - t) * (1 - t); }

float WithOvershoot(float t, float overshoot) {
  const float turn = 1 - kSettling;
  // With an overshoot of 0.1 the value climbs to 1.1 at t = 0.65, then falls evenly to 1 at t = 1.
  return t < turn ? SlowAtEnd(t / turn) * (1 + overshoot) : Lerp(1 + overshoot, 1.f, (t - turn) / kSettling);
}

bool LeavesSideways(const UISwitchAnimation& animation) {
  const auto type = animation.exitAnimationType;
  // `None` passes as sideways too.
  return type != MoveFromDown && type != Zoom && type != MoveFromUp;
}

}  // namespace

bool UISwitchAnimation::PlayEnterAnimation(Action finished) {
  // A missing type or a time of zero becomes `None`, for which `Play` runs `finished` at once and
  // returns true.
  return Play(ValidEnterAnimation() ? enterAnimationType : None, true, std::move(finished));
}

bool UISwitchAnimation::PlayExitAnimation(Action finished) {
  return Play(ValidExitAnimation() ? exitAnimationType : None, false, std::move(finished));
}

bool UISwitchAnimation::ValidEnterAnimation() const { return enterAnimationType != None && enterAnimationTime > 0; }
bool UISwitchAnimation::ValidExitAnimation() const { return exitAnimationType != None && exitAnimationTime > 0; }

void UISwitchAnimation::PlayAnimMoveHalf(bool isOpen, const Ref<UISwitchAnimation>& curAnim,
                                         const Ref<UISwitchAnimation>& lastAnim) {
  if (!curAnim || !lastAnim || curAnim->enterAnimationType == None) return;
  // Opening above sends this panel left over its own exit time; closing brings it back over its
  // own enter time. Both panels must leave sideways.
  if (LeavesSideways(*curAnim) && LeavesSideways(*lastAnim)) Play(MoveFromLeftHalf, !isOpen, {});
}

bool UISwitchAnimation::Play(NodeSwitchAnimationType type, bool isEnter, Action finished) {
  if (isSwitchAnimPlaying) return false;
  // `MoveFromUp` is treated as no movement.
  if (type == None || type == MoveFromUp) {
    if (finished) finished();
    return true;
  }
  // Run by the page manager, so the movement does not depend on the panel being active.
  PageManager::Instance()->StartRoutine(
      Move(type, isEnter, isEnter ? enterAnimationTime : exitAnimationTime, finished));
  return true;
}

Routine UISwitchAnimation::Move(NodeSwitchAnimationType type, bool isEnter, float seconds, Action finished) {
  isSwitchAnimPlaying = true;
  // Taken once, before the first displacement. Later movements start from this value, so a
  // position set from outside afterwards is overwritten.
  if (!restPosition) restPosition = Host()->AnchoredPosition();
  // Real time, so the game's time scale does not stretch the movement.
  for (float elapsed = 0; elapsed < seconds; elapsed += Clock::RealDeltaTime()) {
    const float t = elapsed / seconds;
    if (elasticAnimation) {
      // The exit runs the entry curve backwards: the panel first swells past its place, then
      // leaves.
      Pose(type, WithOvershoot(isEnter ? t : 1 - t, type == Zoom ? kZoomOvershoot : kMoveOvershoot));
    } else {
      // Not the entry reversed: an exit starts fast as well, and halfway through its time only
      // 0.25 is still shown.
      Pose(type, isEnter ? SlowAtEnd(t) : 1 - SlowAtEnd(t));
    }
    co_await NextFrame();
  }
  // The loop stops short of t = 1, so the end pose is set exactly here.
  Pose(type, isEnter ? 1 : 0);
  // Cleared before `finished` runs, which may then start another movement.
  isSwitchAnimPlaying = false;
  if (finished) finished();
}

void UISwitchAnimation::Pose(NodeSwitchAnimationType type, float shown) {
  if (type == Zoom) Host()->SetScale(Lerp(kSmallestZoom, 1.f, shown));
  // On a canvas 1000 wide, `MoveFromRight` at 0.25 shown stands 750 right of rest; at 1.03 it is
  // 30 left of it.
  Host()->SetAnchoredPosition(*restPosition + AwayDirection(type) * Scene::Current().Root()->Size() * (1 - shown));
  // An overshoot takes `shown` above 1, which is no valid alpha.
  if (backdrop) backdrop->GetOrAddComponent<CanvasGroup>()->SetAlpha(Clamp01(shown));
}
