/*
 * Keeps an on/off state, shows it by activating one of two objects, and lets a group hold at most
 * one toggle on. Clicks and setters go through Set, which consults the group. The group clears
 * `isOn` on the others directly, so the rule that protects the last one on does not stop it.
 */
#include "engine/ui/toggle.h"

REFLECT(Toggle, Selectable, isOn, group, graphic, offGraphic, targetGraphic, onValueChanged, IsOn, SetIsOn)
REFLECT(ToggleGroup, Component, allowSwitchOff, SetAllTogglesOff)

void Toggle::OnCreate() {
  const Ref<SceneObject> parent = Host()->Parent();
  SetGroup(group ? group : OptionalRef<ToggleGroup>(parent->GetComponent<ToggleGroup>()));
  ShowState();
}

void Toggle::SetGroup(const Ref<ToggleGroup>& newGroup) {
  const Ref<ToggleGroup> joined = newGroup;
  // Leaving first keeps a toggle that rejoins its group from being listed twice.
  if (group) std::erase_if(group->toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle == this; });
  group = joined;
  if (!group) return;
  group->toggles.emplace_back(this);
  if (isOn) group->TurnOffAllBut(this, true);
}

void Toggle::Set(bool on, bool notifies) {
  if (isOn == on) return;
  const bool isGrouped = group && group->IsEnabled();
  if (isGrouped && !on && !group->allowSwitchOff && group->ActiveToggle() == this) return;
  isOn = on;
  if (isGrouped && on) group->TurnOffAllBut(this, notifies);
  ShowState();
  // A listener of another toggle may have switched this one back during TurnOffAllBut; the signal
  // would then be out of date.
  if (notifies && isOn == on) onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
  if (graphic) graphic->SetActive(isOn);
  if (offGraphic) offGraphic->SetActive(!isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (Responds()) SetIsOn(!isOn);
}

void Toggle::OnFieldChanged() {
  Selectable::OnFieldChanged();
  ShowState();
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
  for (const auto& toggle : toggles) {
    if (toggle && toggle->isOn) return toggle;
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() { TurnOffAllBut(nullptr, true); }

void ToggleGroup::TurnOffAllBut(const Toggle* kept, bool notifies) {
  // Walks a copy, because a listener may call SetGroup and change the list.
  for (const auto& toggle : std::vector(toggles)) {
    if (!toggle || toggle == kept || !std::exchange(toggle->isOn, false)) continue;
    toggle->ShowState();
    if (notifies) toggle->onValueChanged.Invoke(false);
  }
}
