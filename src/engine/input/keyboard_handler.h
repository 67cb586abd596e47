#pragma once

#include "engine/input/input_event.h"

/// A component that can hold the keyboard: see `Input::SetKeyboardFocus`.
class KeyboardHandler {
 public:
  /// True if it used the key, which then does not count as pressed for anything else.
  virtual bool OnKey(const KeyInput& input) = 0;
  virtual void OnText(const TextInput& input) = 0;
  virtual void OnComposition(const CompositionInput&) {}
  /// Something else took the keyboard, there was a press outside its object, or it was hidden.
  virtual void OnKeyboardLost() {}

 protected:
  ~KeyboardHandler() = default;
};
