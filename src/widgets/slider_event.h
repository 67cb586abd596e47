#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// Reports the reading speed each time the speed slider on its object is let go after a drag.
class SliderEvent : public Component, public DragHandler {
 public:
  void OnEndDrag(const PointerEvent& event) override;

  /// In characters a minute.
  Signal<double> onSpeedChosen;

  REFLECTED(SliderEvent)
};
