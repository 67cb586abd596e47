#pragma once

#include <vector>

#include "engine/input/pointer_event.h"

/// Turns the pointer's presses, moves and releases into events for the objects under it.
class PointerRouter {
 public:
  void Press(const PointerEvent& raw);
  void Move(const PointerEvent& raw);
  /// A cancelled press neither clicks nor drops.
  void Release(const PointerEvent& raw, bool isCancelled);
  /// Once a frame while pressed: objects may move under a resting finger, and a press may become a long one.
  void Hold();
  static void TurnWheel(PointerEvent wheelEvent);
  /// Clicks `object` as a tap on it would, as the back key does the screen's back control.
  static void Click(const Ref<SceneObject>& object);

 private:
  void Follow(const PointerEvent& raw);
  void SetHovered(const Ref<SceneObject>& object);
  void TryBeginDrag();

  PointerEvent event;
  Ref<SceneObject> clickTarget, longPressTarget;
  /// Innermost first: the objects that the pointer is in, and those that could take this press as a drag.
  std::vector<Ref<SceneObject>> entered, dragCandidates;
  double pressTime = 0;
};
