/*
 * Lays children out in a row or column of equal steps, shifted so that the child at `centerIndex`
 * takes the resting place. Indices count the laid-out children, the same list that `PlaceChildren`
 * walks.
 */
#include "zorl/engine/scroll_layout_group.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ui/mask.h"

using Zorl::UnityCoreModule::UI::ScrollLayoutGroup;

REFLECT(ScrollLayoutGroup, LayoutGroup, horizontal, centerIndex, SetCenterIndex, SetLayoutChildToCenter)

void ScrollLayoutGroup::SetLayoutChildToCenter(const Ref<SceneObject>& child) {
  SetCenterIndex(static_cast<float>(GetLayoutChildIndex(child)));
}

int ScrollLayoutGroup::GetLayoutChildIndex(const Ref<SceneObject>& child) const {
  if (!child) throw std::invalid_argument("child is null");
  const auto children = LayoutChildren();
  const auto found = std::ranges::find(children, child.Get());
  // Without this, the end position would pass for an index.
  if (found == children.end()) throw std::invalid_argument("child is not laid out by this group");
  return static_cast<int>(found - children.begin());
}

Ref<RectMask> ScrollLayoutGroup::RectMask2D() const { return GetComponent<RectMask>(); }

// Takes the largest child rather than the sum, because children sit one step apart and the group
// is sized for one.
LayoutSize ScrollLayoutGroup::MeasureChildren(int axis) const {
  LayoutSize largest;
  for (const SceneObject* child : LayoutChildren()) {
    const LayoutSize size = MeasureChild(*child, axis);
    largest = {std::max(largest.min, size.min), std::max(largest.preferred, size.preferred),
               std::max(largest.flexible, size.flexible)};
  }
  return largest;
}

void ScrollLayoutGroup::PlaceChildren(int axis) {
  // True for the horizontal axis of a row and for the vertical axis of a column.
  const bool isMainAxis = horizontal == (axis == kHorizontal);
  const float step = isMainAxis ? MeasureChildren(axis).preferred + PaddingAlong(axis) : 0;
  const float share = isMainAxis ? JustifyShare() : AlignShare();
  for (float index = 0; SceneObject * child : LayoutChildren()) {
    const float length = MeasureChild(*child, axis).preferred;
    // With a step of 120 and `centerIndex` 1.5, the first three children shift by -180, -60 and
    // 60. Across the main axis the step is 0, so only the alignment counts.
    Place(*child, axis, (Room(axis) - length) * share + step * (index++ - centerIndex), length);
  }
}
