#pragma once

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// What all controls share: they can be switched off, which fades them, and they can shrink while pressed.
class Selectable : public Component, public PressHandler, public HoverHandler {
 public:
  /// Its own switch. `Responds` also asks the canvas groups above it.
  bool IsInteractable() const { return interactable; }
  bool Responds() const;
  void SetInteractable(bool isInteractable);
  bool IsPressed() const { return isHeld && isInside && Responds(); }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnFieldChanged() override { ShowInteractable(); }

 protected:
  void OnEnable() override { ShowInteractable(); }
  void OnDisable() override;

  /// Its scale while pressed; 1 for no shrinking.
  float pressedScale = 1;
  /// Its opacity while not interactable; 1 for no fading.
  float disabledAlpha = 0.45f;

 private:
  void ShowInteractable();
  void SetPressState(bool held, bool inside);
  Routine AnimatePress();
  void SetSqueeze(float newSqueeze);

  bool interactable = true;
  bool isHeld = false, isInside = false, isFaded = false;
  /// From 0 at rest to 1 fully pressed.
  float squeeze = 0;
  Vec3 restScale{1}, squeezedScale{1};
  Routine pressAnimation;

  REFLECTED(Selectable)
};
