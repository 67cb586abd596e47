/*
 * Scales objects while they are pressed, in two independent components. In both, input sets a
 * direction, `Update` moves a share between 0 and 1 through `Step`, and `Show` turns that share
 * into a scale until the goal is reached.
 */
#include "widgets/animation/press_feedback.h"

#include "core/controls/ugui_event_listener.h"

REFLECT(ClickAnimation, Component, isZoom, isGradient, zoomScale, defaultVt)
REFLECT(UGUIExtend::ClickEffect, Component, targets, fromScale, toScale, handleEnterAndExitEvents)

namespace {

/// Takes `share` a frame's step towards pressed or resting. False once it is there.
bool Step(float& share, bool isDown) {
  // Counted in frames, not seconds: a full change takes seven updates, the last one cut short at
  // the goal.
  constexpr float kStepPerFrame = 0.15f;
  const float goal = isDown ? 1 : 0;
  share = MoveTowards(share, goal, kStepPerFrame);
  return share != goal;
}

}  // namespace

void ClickAnimation::OnStart() {
  const auto listener = UGUIEventListener::Get(Host());
  listener->onDown.Add(this, [this] { SetDown(true); });
  listener->onUp.Add(this, [this] { SetDown(false); });
}

// A gradual press starts at 0 and a gradual release at 1, whatever the share was; without
// `isGradient` a press shows 1 at once and a release 0.
void ClickAnimation::SetDown(bool down) {
  if (!isZoom) return;
  isDown = down;
  isPlaying = isGradient;
  // A gradual change starts from the other end; a sudden one is at its own at once.
  lerpT = down != isGradient ? 1 : 0;
  if (!isGradient) Show();
}

void ClickAnimation::Update() {
  if (!isPlaying) return;
  isPlaying = Step(lerpT, isDown);
  Show();
}

void ClickAnimation::Show() const { Host()->SetLocalScale(Lerp(defaultVt, defaultVt * zoomScale, lerpT)); }

namespace UGUIExtend {

void ClickEffect::SetDown(bool down) {
  // The share is kept, so a release at 0.45 goes back from there.
  isPointerDown = down;
  isPlaying = true;
}

void ClickEffect::Follow(const PointerEvent& event, bool isOver) {
  // Hovering counts only during a press that belongs to this object.
  if (handleEnterAndExitEvents && event.pressed == Host()) SetDown(isOver);
}

void ClickEffect::Rest() {
  std::erase_if(targets, [](const auto& target) { return !target; });
  // Also applies when all the listed targets are gone.
  if (targets.empty()) targets = {Host()};
  isPointerDown = isPlaying = false;
  t = 0;
  Show();
}

void ClickEffect::Update() {
  if (!isPlaying) return;
  isPlaying = Step(t, isPointerDown);
  Show();
}

void ClickEffect::Show() const {
  for (const auto& target : targets) {
    // A target may have gone since `Rest` last removed the dead ones.
    if (target) target->SetLocalScale(Lerp(fromScale, toScale, t));
  }
}

}  // namespace UGUIExtend
