#pragma once

#include "engine/ui/toggle.h"

/// A toggle that shows its own page while it is on.
class Tab : public Toggle {
 public:
  const Ref<SceneObject>& TargetPage() const { return targetPage; }
  void SetTargetPage(const Ref<SceneObject>& page) { targetPage = page; }
  /// Shows the state, and makes this the tab that its group remembers.
  void RefreshActive();

  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnStart() override;
  void ShowState() override;

 private:
  OptionalRef<SceneObject> targetPage;
  /// Hides the background while the tab is on.
  bool isChangeActive = false;
  /// Pages are left alone until the start, so that their screen is ready for them.
  bool controlsPage = false;

  REFLECTED(Tab)
};

/// A toggle group that remembers the tab last clicked, and its page. Code that turns a tab on changes neither.
class TabGroup : public ToggleGroup {
 public:
  OptionalRef<SceneObject> currentActivityPage;
  OptionalRef<Tab> currentSelectTab;

  REFLECTED(TabGroup)
};

/// A toggle that swaps two lists of objects.
class ToggleListGraphic : public Toggle {
 public:
  /// Shows the look of a state without taking that state.
  void SetState(bool isSelected);

 protected:
  void OnEnable() override;
  void ShowState() override;

 private:
  std::vector<Ref<SceneObject>> normals, selects;

  REFLECTED(ToggleListGraphic)
};
