#pragma once

#include "util/hot_fix.h"

class ToggleChangeGroup;

/// A switch between two looks that takes its clicks through a pointer listener.
class ToggleChange : public HotFixBaseInheritMono {
 public:
  bool IsOn() const { return isOn; }
  /// Sets the state silently.
  void ChangeUI(bool on);
  /// Sets the state and reports it, changed or not.
  void SetIsOn(bool on);
  /// Acts as a click on a member of the group.
  void GroupChagne();
  void AddGroup();

  Signal<bool> onValueChanged;

 private:
  void OnCreate() override { AddGroup(); }
  void OnStart() override;

  Ref<SceneObject> normal, select;
  /// Reports the starting state.
  bool isOnAwakeEvent = false;
  bool isOn = false;
  OptionalRef<ToggleChangeGroup> group;

  REFLECTED(ToggleChange)
};

/// Keeps exactly one of its switches on, or lets each switch freely.
class ToggleChangeGroup : public HotFixBaseInheritMono {
 public:
  void Add(const Ref<ToggleChange>& toggle);
  /// Turns on the first member that is marked on, or else the first member, and the others off.
  void Init();
  void OnChange(const Ref<ToggleChange>& toggle);

 private:
  void OnCreate() override;

  std::vector<Ref<ToggleChange>> toggles;
  /// Runs `Init` when it is created.
  bool isAwake = false;
  bool isAllowSwitch = false;
  /// The member that another's click turns off reports that too.
  bool isCancelChangeEvt = false;
  Ref<ToggleChange> curToggle, lastToggle;

  REFLECTED(ToggleChangeGroup)
};
