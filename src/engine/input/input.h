#pragma once

#include <deque>

#include "engine/base/service.h"
#include "engine/input/input_event.h"
#include "engine/input/pointer_router.h"
#include "engine/scene/component.h"

/// The pointer and the keys: `Service<Input>()`. Events are posted to it, and delivered at the start of the next frame.
class Input {
 public:
  void Post(InputEvent event) { waiting.push_back(std::move(event)); }
  /// Delivers what was posted. Only the engine calls this.
  void Update();

  // The pointer as of this frame, whatever it is over.

  bool PointerPressed() const { return wasPressed; }
  bool PointerHeld() const { return isHeld; }
  bool PointerReleased() const { return wasReleased; }
  Vec2 PointerPosition() const { return pointer.position; }
  /// How far it has moved in this frame while held.
  Vec2 PointerDelta() const { return frameDelta; }
  int TouchCount() const { return isHeld; }

  /// Whether the key went down in this frame, and the holder of the keyboard left it alone.
  bool WasPressed(Key key) const;
  bool BackPressed() const { return WasPressed(Key::Back); }

  /// Gives the keyboard to a component that is a `KeyboardHandler`, or to none.
  void SetKeyboardFocus(const Ref<Component>& handler);
  const Ref<Component>& KeyboardFocus() const { return keyboardFocus; }
  bool HasKeyboardFocus() const { return static_cast<bool>(keyboardFocus); }
  /// The last that held the keyboard, whether or not it still does: what the user was typing into.
  const Ref<Component>& LastKeyboardFocus() const { return lastKeyboardFocus; }

  /// Whether the app is in front.
  bool HasFocus() const { return hasFocus; }

  /// The object that a tap at `point` would go to: the nearest one that takes presses or clicks, else what is hit.
  static Ref<SceneObject> PressTargetAt(Vec2 point);

  /// Every press, move while held, and release, before any object hears of it: for gestures over a whole screen.
  Signal<const PointerEvent&> pointerDown, pointerMoved, pointerUp;
  Signal<bool> focusChanged;

 private:
  struct Sample {
    double time;
    Vec2 position;
  };

  void Handle(const PointerInput& input);
  void Handle(const WheelInput& input);
  void Handle(const KeyInput& input);
  void Handle(const TextInput& input);
  void Handle(const CompositionInput& input);
  void Handle(const FocusInput& input);
  void Handle(const QuitInput& input);
  void Press(Vec2 position);
  void MoveTo(Vec2 position);
  void Release(bool isCancelled);
  void Hold();

  std::vector<InputEvent> waiting;
  PointerRouter router;
  PointerEvent pointer;
  Vec2 frameDelta{0};
  bool isHeld = false, wasPressed = false, wasReleased = false;
  /// Where the held pointer was in the last few frames.
  std::deque<Sample> trail;
  double lastMoveTime = 0;

  std::vector<Key> pressedKeys;
  Ref<Component> keyboardFocus, lastKeyboardFocus;
  bool hasFocus = true;
};
