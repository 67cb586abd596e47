#pragma once

#include "engine/ui/layout_group.h"

class RectMask;

namespace Zorl::UnityCoreModule::UI {

/// Lines its children up at equal steps, with the one at a fractional index in the place of a lone child. Animating
/// that index rolls them past like a drum.
class ScrollLayoutGroup : public LayoutGroup {
 public:
  float CenterIndex() const { return centerIndex; }
  void SetCenterIndex(float index) { Set(centerIndex, index); }
  void SetHorizontal(bool isHorizontal) { Set(horizontal, isHorizontal); }
  void SetLayoutChildToCenter(const Ref<SceneObject>& child);
  /// Throws for anything that the group does not lay out.
  int GetLayoutChildIndex(const Ref<SceneObject>& child) const;
  int LayoutChildrenCount() const { return static_cast<int>(LayoutChildren().size()); }
  Ref<RectMask> RectMask2D() const;

 private:
  LayoutSize MeasureChildren(int axis) const override;
  void PlaceChildren(int axis) override;

  bool horizontal = false;
  float centerIndex = 0;

  REFLECTED(ScrollLayoutGroup)
};

}  // namespace Zorl::UnityCoreModule::UI
