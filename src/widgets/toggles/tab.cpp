/*
 * Turns toggle state into visible objects: a tab drives its page and background, a list toggle its
 * two lists. Both do this in `ShowState`, after the base's own. A click on a tab also runs
 * `RefreshActive`, which stores the tab and its page in the group and hides the page stored
 * before.
 */
#include "widgets/toggles/tab.h"

REFLECT(Tab, Toggle, targetPage, isChangeActive, RefreshActive)
REFLECT(TabGroup, ToggleGroup, currentActivityPage, currentSelectTab)
REFLECT(ToggleListGraphic, Toggle, normals, selects, SetState)

void Tab::OnStart() {
  controlsPage = true;
  ShowState();
}

void Tab::ShowState() {
  Toggle::ShowState();
  if (controlsPage && targetPage) targetPage->SetActive(IsOn());
  if (isChangeActive && targetGraphic) targetGraphic->SetActive(!IsOn());
}

void Tab::OnPointerClick(const PointerEvent& event) {
  if (!Responds()) return;
  Toggle::OnPointerClick(event);
  RefreshActive();
}

void Tab::RefreshActive() {
  controlsPage = true;
  ShowState();
  const auto tabs = Group().As<TabGroup>();
  if (!tabs) return;
  tabs->currentSelectTab = this;
  const Ref<SceneObject> previous = std::exchange(tabs->currentActivityPage, targetPage);
  // A second click on the current tab finds its own page as `previous`, which must not be hidden.
  if (previous && previous != targetPage && IsOn()) previous->SetActive(false);
}

void ToggleListGraphic::SetState(bool isSelected) {
  for (const auto& object : normals) {
    if (object) object->SetActive(!isSelected);
  }
  for (const auto& object : selects) {
    if (object) object->SetActive(isSelected);
  }
}

void ToggleListGraphic::OnEnable() {
  Toggle::OnEnable();
  ShowState();
}

void ToggleListGraphic::ShowState() {
  Toggle::ShowState();
  SetState(IsOn());
}
