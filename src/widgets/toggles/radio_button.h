#pragma once

#include "engine/ui/selectable.h"

/// A two-state switch that any click flips, interactable or not. Every set is reported, changed or not.
class RadioButton : public Selectable, public ClickHandler {
 public:
  bool IsTrue() const { return isTrue; }
  void SetValue(bool value);
  void RefreshActive();

  void OnPointerClick(const PointerEvent&) override { SetValue(!isTrue); }

  Signal<bool> onValueChanged;

 protected:
  void OnCreate() override { RefreshActive(); }

 private:
  bool isTrue = false;
  OptionalRef<SceneObject> trueOption, falseOption;

  REFLECTED(RadioButton)
};
