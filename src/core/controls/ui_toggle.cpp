/*
 * Keeps the selected state of toggles, alone or under the rules of a group. For a toggle in a
 * group, a click or `SetSelected` goes to `HandleToggleChange`, which decides and writes the
 * result back through `SetSelectedNo`; a toggle without a group changes itself. The group knows
 * its toggles by their index in `ownedToggles` and keeps a list of selected indices beside each
 * toggle's own flag.
 */
#include "core/controls/ui_toggle.h"

#include "engine/ui/image.h"

REFLECT(UIFramework::UIToggleBase, Selectable, selected, locked, onChanged, SetSelected, SetToggleLockState)
REFLECT(UIFramework::UIToggle, UIFramework::UIToggleBase, graphicState, selectedGraphicState)
REFLECT(UIFramework::UIToggleGroup, Component, allowMultiselection, requiredSelection, defaultSelected, ownedToggles,
        onChanged, onClick, Select, Unselect)

namespace UIFramework {
namespace {

void ShowActiveTarget(const GraphicState& look, bool isUsed) {
  if (look.requriedActiveObject && look.activeTarget) look.activeTarget->SetActive(isUsed);
}

}  // namespace

void UIToggleBase::OnEnable() {
  Selectable::OnEnable();
  // `locked` can be loaded with the toggle, without a call of `SetToggleLockState`, so the lock is
  // applied here as well.
  if (locked) SetInteractable(false);
  UpdateViewState();
}

void UIToggleBase::SetGroup(const Ref<UIToggleGroup>& value) {
  group = value;
  UpdateViewState();
}

void UIToggleBase::SetSelected(bool value) {
  if (!group) return SetSelectedNo(value);
  // The group is not told the value, it flips the toggle. That sets the wanted state because only
  // a differing value gets this far.
  if (value != selected && !locked) group->HandleToggleChange(group->ToggleIndexOf(this), true);
}

void UIToggleBase::SetSelectedNo(bool value) {
  if (value == selected || locked) return;
  selected = value;
  UpdateViewState();
  onChanged.Invoke(value);
}

void UIToggleBase::SetToggleLockState(bool isLock) {
  // `std::exchange` stores the new lock and returns the old one, so a repeated call stops here.
  if (std::exchange(locked, isLock) == isLock) return;
  SetInteractable(!isLock);
  UpdateViewState();
}

void UIToggleBase::OnPointerClick(const PointerEvent&) {
  SetSelected(!selected);
  // `selected` is read after the change, so a refused click reports the old state: clicking the
  // only selected toggle of a group that requires one sends true.
  if (group) group->onClick.Invoke(group->ToggleIndexOf(this), selected);
}

void UIToggle::UpdateViewState() {
  const GraphicState& look = Selected() ? selectedGraphicState : graphicState;
  // The unused look is hidden first. If both looks share one `activeTarget`, it therefore ends up
  // shown.
  ShowActiveTarget(Selected() ? graphicState : selectedGraphicState, false);
  ShowActiveTarget(look, true);
  if (!look.targetGraphic) return;
  look.targetGraphic->SetColor(look.color);
  if (const auto image = look.targetGraphic->GetComponent<Image>(); image && look.sprite) image->SetSprite(look.sprite);
}

void UIToggleGroup::OnStart() {
  for (const auto& toggle : ownedToggles) {
    if (toggle) toggle->SetGroup(this);
  }
  // An index outside the list, such as `kNone`, leaves nothing selected at the start.
  HandleToggleChange(defaultSelected, false);
}

int UIToggleGroup::ToggleIndexOf(const Ref<UIToggleBase>& toggle) const {
  const auto found = std::ranges::find(ownedToggles, toggle);
  return found == ownedToggles.end() ? kNone : static_cast<int>(found - ownedToggles.begin());
}

void UIToggleGroup::Select(int index) {
  if (!IsSelected(index)) HandleToggleChange(index, true);
}

void UIToggleGroup::Unselect(int index) {
  if (IsSelected(index)) HandleToggleChange(index, true);
}

// With single, required selection and toggle 0 selected, a call for 2 clears 0 and selects 2. A
// second call for 2 changes nothing, as it is the last one, yet `onChanged` still sends 2. With
// several allowed and 0 and 2 selected, a call for 0 leaves 2.
void UIToggleGroup::HandleToggleChange(int toggleIdx, bool notifyOnChanged) {
  if (!ToggleAt(toggleIdx)) return;
  if (!IsSelected(toggleIdx)) {
    // With nothing selected this passes `kNone`, for which `SetToggle` finds neither an entry nor
    // a toggle.
    if (!allowMultiselection) SetToggle(SelectedIndex(), false);
    SetToggle(toggleIdx, true);
  } else if (!requiredSelection || selectedIndices.size() > 1) {
    SetToggle(toggleIdx, false);
  }
  if (notifyOnChanged) onChanged.Invoke(SelectedIndex());
}

Ref<UIToggleBase> UIToggleGroup::ToggleAt(int index) const {
  return index >= 0 && index < std::ssize(ownedToggles) ? ownedToggles[index] : nullptr;
}

bool UIToggleGroup::IsSelected(int index) const { return std::ranges::count(selectedIndices, index) > 0; }

void UIToggleGroup::SetToggle(int index, bool selected) {
  // Erasing first keeps an index from being listed twice. The list is also up to date before the
  // toggle's own `onChanged` runs.
  std::erase(selectedIndices, index);
  if (selected) selectedIndices.push_back(index);
  if (const auto toggle = ToggleAt(index)) toggle->SetSelectedNo(selected);
}

}  // namespace UIFramework
