#pragma once

#include "engine/ui/selectable.h"

/// A control that reports clicks and shrinks while pressed.
class Button : public Selectable, public ClickHandler {
 public:
  Button();

  void OnPointerClick(const PointerEvent& event) override;

  Signal<> onClick;

  REFLECTED(Button)
};
