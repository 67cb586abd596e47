#pragma once

#include <string>
#include <variant>

#include "engine/base/math.h"

/// The finger, or the mouse with its left button. Positions are in canvas units and may lie outside the canvas.
struct PointerInput {
  enum class Phase { Down, Move, Up };

  Phase phase = Phase::Move;
  Vec2 position{0};
};

struct WheelInput {
  Vec2 position{0};
  /// In notches; y is positive when the wheel turns away from the user, x to the right.
  Vec2 delta{0};
};

/// The keys that can mean something other than text. Escape is `Back`; from `SelectAll` on they are shortcuts.
enum class Key {
  Back,
  Enter,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  SelectAll,
  Copy,
  Cut,
  Paste,
  Space,
  ControlQ,
  ControlW,
  ControlE
};

/// A key went down, or repeats.
struct KeyInput {
  Key key = Key::Back;
  bool isShiftHeld = false;
  bool isRepeat = false;
};

/// Typed text, or what an input method has committed.
struct TextInput {
  std::string text;
};

/// What an input method is still composing; empty when it is done or cancelled.
struct CompositionInput {
  std::string text;
  /// In characters.
  int caret = 0;
};

/// The app comes in front or is put away: a phone sends it to the background, a desktop takes its window out of sight
/// (minimised or hidden). A window left in sight while the keyboard is at another window is still in front.
struct FocusInput {
  bool hasFocus = true;
};

/// The user closes the window.
struct QuitInput {};

using InputEvent = std::variant<PointerInput, WheelInput, KeyInput, TextInput, CompositionInput, FocusInput, QuitInput>;
