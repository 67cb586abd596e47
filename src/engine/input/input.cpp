/*
 * Turns the events posted since the last frame into pointer state, signals and keyboard calls.
 * Update clears the per-frame state, passes each waiting event to its Handle overload, and then
 * lets a pointer that is still held tick once through Hold. Press, MoveTo and Release share one
 * pointer record: they change it first, then invoke the signal, then tell the router.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/engine.h"
#include "engine/input/keyboard_handler.h"
#include "engine/ui/raycast.h"

namespace {

// The pointer's speed is taken over this long, and a pointer that has not moved for as long is at rest.
constexpr double kSpeedWindow = 0.08;

KeyboardHandler* AsKeyboardHandler(const Ref<Component>& component) {
  return dynamic_cast<KeyboardHandler*>(component.Get());
}

}  // namespace

void Input::Update() {
  wasPressed = wasReleased = false;
  frameDelta = Vec2(0);
  pressedKeys.clear();
  if (keyboardFocus && !keyboardFocus->IsActiveAndEnabled()) SetKeyboardFocus(nullptr);
  // The queue is swapped out first, so an event posted during handling waits for the next frame
  // and cannot disturb this loop.
  for (const InputEvent& event : std::exchange(waiting, {})) {
    Guard("input", [&] { std::visit([this](const auto& input) { Handle(input); }, event); });
  }
  if (isHeld) Guard("input", [this] { Hold(); });
}

bool Input::WasPressed(Key key) const { return std::ranges::count(pressedKeys, key) > 0; }

void Input::SetKeyboardFocus(const Ref<Component>& handler) {
  if (keyboardFocus == handler) return;
  if (handler) lastKeyboardFocus = handler;
  // The new holder is in place before the old one hears of its loss.
  KeyboardHandler* previous = AsKeyboardHandler(std::exchange(keyboardFocus, handler));
  if (previous) Guard("keyboard focus", [&] { previous->OnKeyboardLost(); });
}

Ref<SceneObject> Input::PressTargetAt(Vec2 point) {
  const Ref<SceneObject> hit = Raycast(point);
  for (Ref<SceneObject> object = hit; object; object = object->Parent()) {
    if (object->FindInterface<ClickHandler>() || object->FindInterface<PressHandler>()) return object;
  }
  return hit;
}

void Input::Handle(const PointerInput& input) {
  if (input.phase == PointerInput::Phase::Down) return Press(input.position);
  MoveTo(input.position);
  if (input.phase == PointerInput::Phase::Up) Release(false);
}

void Input::Handle(const WheelInput& input) {
  PointerRouter::TurnWheel({.position = input.position, .wheel = input.delta});
}

void Input::Handle(const KeyInput& input) {
  KeyboardHandler* handler = AsKeyboardHandler(keyboardFocus);
  // A key that the holder takes, or a repeat, is not recorded for WasPressed.
  if (!(handler && handler->OnKey(input)) && !input.isRepeat) pressedKeys.push_back(input.key);
}

void Input::Handle(const TextInput& input) {
  if (KeyboardHandler* handler = AsKeyboardHandler(keyboardFocus)) handler->OnText(input);
}

void Input::Handle(const CompositionInput& input) {
  if (KeyboardHandler* handler = AsKeyboardHandler(keyboardFocus)) handler->OnComposition(input);
}

void Input::Handle(const FocusInput& input) {
  if (std::exchange(hasFocus, input.hasFocus) == input.hasFocus) return;
  if (!hasFocus) Release(true);
  focusChanged.Invoke(hasFocus);
}

void Input::Handle(const QuitInput&) { Engine::Quit(); }

void Input::Press(Vec2 position) {
  // A press that comes while another is held cancels that one first, so the router is told of its
  // end.
  Release(true);
  isHeld = wasPressed = true;
  pointer = {.position = position, .pressPosition = position};
  trail.clear();
  if (keyboardFocus) {
    const Ref<SceneObject> hit = Raycast(position);
    if (!hit || !hit->IsInside(keyboardFocus->Host())) SetKeyboardFocus(nullptr);
  }
  pointerDown.Invoke(pointer);
  router.Press(pointer);
}

void Input::MoveTo(Vec2 position) {
  pointer.delta = position - std::exchange(pointer.position, position);
  if (!isHeld || pointer.delta == Vec2(0)) return;
  frameDelta += pointer.delta;
  lastMoveTime = Clock::RealTime();
  // Speed runs from the oldest kept sample: x from 100 to 120 in 0.05 seconds gives 400 a second.
  // The time check avoids dividing by zero.
  if (!trail.empty() && trail.front().time < lastMoveTime) {
    pointer.velocity = (position - trail.front().position) / static_cast<float>(lastMoveTime - trail.front().time);
  }
  pointerMoved.Invoke(pointer);
  router.Move(pointer);
}

void Input::Release(bool isCancelled) {
  if (!std::exchange(isHeld, false)) return;
  wasReleased = true;
  if (isCancelled) pointer.velocity = Vec2(0);
  pointerUp.Invoke(pointer);
  router.Release(pointer, isCancelled);
}

void Input::Hold() {
  const double now = Clock::RealTime();
  // Adding first keeps the loop below from emptying the trail, as the newest sample has age zero.
  trail.push_back({now, pointer.position});
  while (now - trail.front().time > kSpeedWindow) trail.pop_front();
  // MoveTo leaves the speed alone when nothing moved, so a pointer at rest would otherwise be
  // released with its old speed.
  if (now - lastMoveTime > kSpeedWindow) pointer.velocity = Vec2(0);
  router.Hold();
}
