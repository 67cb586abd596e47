#pragma once

#include "engine/ui/selectable.h"

class ToggleGroup;

/// A control that a click turns on and off.
class Toggle : public Selectable, public ClickHandler {
 public:
  bool IsOn() const { return isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  const Ref<ToggleGroup>& Group() const { return group; }
  void SetGroup(const Ref<ToggleGroup>& newGroup);

  void OnPointerClick(const PointerEvent& event) override;
  void OnFieldChanged() override;

  Signal<bool> onValueChanged;

 protected:
  void OnCreate() override;
  /// Makes the look follow the state.
  virtual void ShowState();

  /// The check mark, shown while on; and what is shown instead while off.
  OptionalRef<SceneObject> graphic, offGraphic;
  /// The background, for subclasses that hide it.
  OptionalRef<SceneObject> targetGraphic;

 private:
  friend class ToggleGroup;

  void Set(bool on, bool notifies);

  bool isOn = false;
  /// By default, the group on its parent, if there is one.
  OptionalRef<ToggleGroup> group;

  REFLECTED(Toggle)
};

/// Keeps at most one of its toggles on; the last one on cannot be turned off unless `allowSwitchOff` is set.
class ToggleGroup : public Component {
 public:
  /// The toggle that is on, if any.
  Ref<Toggle> ActiveToggle() const;
  void SetAllTogglesOff();
  void SetAllowSwitchOff(bool allows) { allowSwitchOff = allows; }

 private:
  friend class Toggle;

  void TurnOffAllBut(const Toggle* kept, bool notifies);

  bool allowSwitchOff = false;
  std::vector<Ref<Toggle>> toggles;

  REFLECTED(ToggleGroup)
};
