/*
 * Turns pointer events into a held and an inside flag, and eases the host's scale towards the
 * state they give. Every event goes through `SetPressState`, which starts the animation if none is
 * running. Fading is separate and goes through the host's `CanvasGroup`.
 */
#include "engine/ui/selectable.h"

#include "engine/base/clock.h"
#include "engine/ui/canvas.h"

REFLECT(Selectable, Component, interactable, pressedScale, disabledAlpha, IsInteractable, SetInteractable)

namespace {

constexpr float kSqueezeSeconds = 0.08f;

}  // namespace

bool Selectable::Responds() const { return interactable && CanvasGroup::AllowsInteraction(*Host()); }

void Selectable::SetInteractable(bool isInteractable) {
  interactable = isInteractable;
  ShowInteractable();
}

void Selectable::OnPointerDown(const PointerEvent&) { SetPressState(true, true); }
void Selectable::OnPointerUp(const PointerEvent&) { SetPressState(false, isInside); }
void Selectable::OnPointerEnter(const PointerEvent&) { SetPressState(isHeld, true); }
void Selectable::OnPointerExit(const PointerEvent&) { SetPressState(isHeld, false); }

void Selectable::OnDisable() {
  isHeld = isInside = false;
  pressAnimation.Stop();
  // Returns to the resting scale at once, as the routine that would have eased it back has just
  // been stopped.
  SetSqueeze(0);
}

void Selectable::ShowInteractable() {
  const bool fades = !interactable && disabledAlpha < 1;
  // Acts only when the fade changes, so a control that never fades is given no `CanvasGroup` here.
  if (std::exchange(isFaded, fades) != fades)
    Host()->GetOrAddComponent<CanvasGroup>()->SetAlpha(fades ? disabledAlpha : 1);
}

void Selectable::SetPressState(bool held, bool inside) {
  isHeld = held;
  isInside = inside;
  // A running routine needs no restart: it asks `IsPressed` again each frame and turns round
  // midway.
  if (pressedScale != 1 && !pressAnimation.IsRunning()) pressAnimation = StartRoutine(AnimatePress());
}

Routine Selectable::AnimatePress() {
  while (squeeze != static_cast<float>(IsPressed())) {
    // A full squeeze takes 0.08 seconds, about five frames at 60 a second.
    SetSqueeze(MoveTowards(squeeze, IsPressed(), Clock::RealDeltaTime() / kSqueezeSeconds));
    co_await NextFrame();
  }
}

void Selectable::SetSqueeze(float newSqueeze) {
  if (squeeze == newSqueeze) return;
  // A scale that something else has set meanwhile is the one to return to.
  if (squeeze == 0 || Host()->LocalScale() != squeezedScale) restScale = Host()->LocalScale();
  squeeze = newSqueeze;
  // With a `pressedScale` of 0.9, half a squeeze shows 0.95 of the resting scale.
  squeezedScale = restScale * Lerp(1.f, pressedScale, squeeze);
  Host()->SetLocalScale(squeezedScale);
}
