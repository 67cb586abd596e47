#pragma once

#include <cmath>

#include "engine/base/math.h"
#include "engine/base/object.h"

class SceneObject;

/// The finger, or the mouse standing in for it. Positions are in canvas units, y up.
struct PointerEvent {
  Vec2 position{0};
  /// The movement since the last event. A drag's first step counts from the press.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// Units a second over the last moments; zero once the finger has come to rest.
  Vec2 velocity{0};
  /// Notches of the wheel; positive is away from the user, or to the right.
  Vec2 wheel{0};
  /// What is under the pointer now, what took the press, and what is being dragged.
  Ref<SceneObject> hovered, pressed, dragged;

  /// Whether it has gone at least as far sideways as up or down since the press.
  bool IsMostlyHorizontal() const {
    return std::abs(position.x - pressPosition.x) >= std::abs(position.y - pressPosition.y);
  }
};

// A component takes pointer events by also deriving from these. An event starts at the topmost graphic under the
// pointer and climbs to the first object that has an enabled handler of its kind; all that object's handlers get it.

/// A click is a press and a release on the same object, with no drag between them.
class ClickHandler {
 public:
  virtual void OnPointerClick(const PointerEvent& event) = 0;

 protected:
  ~ClickHandler() = default;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Follows every press: on release, wherever the pointer is, or as soon as another object's drag takes over.
  virtual void OnPointerUp(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

/// Goes to the object under the pointer and to all its ancestors. As with a finger, there is no hover without a press.
class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~HoverHandler() = default;
};

/// Hears once of a press that stays on its object for more than `kSeconds` of real time. The click still follows.
class LongPressHandler {
 public:
  static constexpr double kSeconds = 0.8;

  virtual void OnLongPress(const PointerEvent& event) = 0;

 protected:
  ~LongPressHandler() = default;
};

class DragHandler {
 public:
  /// On a press anywhere inside the object, before it is known whether a drag will follow.
  virtual void OnPotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  /// Refusing offers the drag to the enclosing objects; if they all refuse too, it comes here after all.
  virtual bool WantsDrag(const PointerEvent&) const { return true; }
  /// How far the pointer must go before the drag begins.
  virtual float DragThreshold() const { return 20; }
  /// True while the object moves so fast that a press is meant to catch it, and not to click what is on it.
  virtual bool IsFlying() const { return false; }

 protected:
  ~DragHandler() = default;
};

/// Hears of a drag that ends over its object, before the dragged object does.
class DropHandler {
 public:
  virtual void OnDrop(const PointerEvent& event) = 0;

 protected:
  ~DropHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent& event) = 0;
  /// Refusing works as it does for a drag.
  virtual bool WantsWheel(const PointerEvent&) const { return true; }

 protected:
  ~WheelHandler() = default;
};
