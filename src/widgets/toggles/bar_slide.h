#pragma once

#include "util/hot_fix.h"

/// Slides a tab bar's indicator to the tab that is clicked.
class BarSlide : public HotFixBaseInheritMono {
 public:
  /// Only the tabs that are listed when the bar starts have their clicks followed.
  void AddTargetItem(const Ref<SceneObject>& target);
  void SetTargetItemList(std::vector<Ref<SceneObject>> targetList);
  /// Slides to a tab; for a missing one, hides the indicator.
  void PlaySlide(const Ref<SceneObject>& go);

 private:
  void OnStart() override;
  Routine SlideToActiveTab();

  Ref<SceneObject> slider;
  bool horizontal = false, vertical = false;
  /// Starts under the tab whose toggle is on.
  bool isSetDefaultPos = true;
  float slideTime = 0.3f;
  std::vector<Ref<SceneObject>> targetItems;

  REFLECTED(BarSlide)
};
