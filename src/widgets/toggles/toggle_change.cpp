/*
 * Runs switches that work alone or under a group. A click on a lone switch flips it, while a
 * grouped one passes the click to `OnChange`, which decides who changes. State is written in
 * `ChangeUI`, and `SetIsOn` adds the report to listeners.
 */
#include "widgets/toggles/toggle_change.h"

#include <algorithm>

#include "core/controls/ugui_event_listener.h"

REFLECT(ToggleChange, HotFixBaseInheritMono, normal, select, isOnAwakeEvent, isOn, group, onValueChanged, ChangeUI,
        SetIsOn, GroupChagne)
REFLECT(ToggleChangeGroup, HotFixBaseInheritMono, toggles, isAwake, isAllowSwitch, isCancelChangeEvt, Add, Init,
        OnChange)

void ToggleChange::ChangeUI(bool on) {
  isOn = on;
  select->SetActive(on);
  normal->SetActive(!on);
}

void ToggleChange::SetIsOn(bool on) {
  ChangeUI(on);
  onValueChanged.Invoke(on);
}

void ToggleChange::GroupChagne() {
  if (group) group->OnChange(this);
}

void ToggleChange::AddGroup() {
  if (group) group->Add(this);
}

void ToggleChange::OnStart() {
  UGUIEventListener::Get(Host())->onClick.Set(this, [this] { group ? GroupChagne() : SetIsOn(!isOn); });
  isOnAwakeEvent ? SetIsOn(isOn) : ChangeUI(isOn);
}

void ToggleChangeGroup::Add(const Ref<ToggleChange>& toggle) {
  if (std::ranges::none_of(toggles, [&](const auto& member) { return member == toggle; })) toggles.push_back(toggle);
}

void ToggleChangeGroup::Init() {
  std::erase_if(toggles, [](const auto& member) { return !member; });
  if (toggles.empty()) toggles = Host()->GetComponentsInChildren<ToggleChange>();
  if (toggles.empty()) return;
  // Walks a copy, so that a switch joining through `Add` during the loop cannot invalidate the
  // iteration. `IsOn` must be read before `ChangeUI(false)` clears the mark.
  for (const auto& member : std::vector(toggles)) {
    if (!curToggle && member->IsOn()) curToggle = member;
    member->ChangeUI(false);
  }
  if (!curToggle) curToggle = toggles.front();
  curToggle->SetIsOn(true);
}

void ToggleChangeGroup::OnChange(const Ref<ToggleChange>& toggle) {
  const Ref<ToggleChange> clicked = toggle;
  lastToggle = std::exchange(curToggle, clicked);
  if (isAllowSwitch) {
    lastToggle = nullptr;
    return clicked->SetIsOn(!clicked->IsOn());
  }
  // A click on the current switch keeps it on and reports nothing.
  if (lastToggle == clicked) return clicked->ChangeUI(true);
  // The old switch goes off first, so listeners of the new one already find it off.
  if (lastToggle) isCancelChangeEvt ? lastToggle->SetIsOn(false) : lastToggle->ChangeUI(false);
  clicked->SetIsOn(true);
}

void ToggleChangeGroup::OnCreate() {
  if (isAwake) Init();
}
