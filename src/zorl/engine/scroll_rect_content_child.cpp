#include "zorl/engine/scroll_rect_content_child.h"

using Zorl::UnityCoreModule::UI::ScrollRectContentChild;

REFLECT(ScrollRectContentChild, Component, scrollRect, isInChanged, IsIn)

namespace {

// Edges that only touch do not overlap, even after scrolling has rounded them.
constexpr float kRounding = 0.01f;

/// Where the object would be if it were not turned.
Rect UprightRect(const SceneObject& object) {
  const Vec2 position = object.Position(), scale = object.WorldScale();
  return Rect::FromCorners(position + object.LocalRect().Min() * scale, position + object.LocalRect().Max() * scale);
}

}  // namespace

void ScrollRectContentChild::OnEnable() {
  if (scrollRect.IsEmpty()) scrollRect = GetComponentInParent<ScrollView>();
  if (scrollRect) scrollRect->onValueChanged.Add(this, [this](Vec2) { Check(); });
  StartRoutine(CheckAfterLayout());
}

void ScrollRectContentChild::OnDisable() {
  if (scrollRect) scrollRect->onValueChanged.RemoveAll(this);
  StopAllRoutines();
  isIn = false;
}

Routine ScrollRectContentChild::CheckAfterLayout() {
  co_await EndOfFrame();
  Check();
}

void ScrollRectContentChild::Check() {
  if (!scrollRect) return;
  const bool overlaps = UprightRect(*Host()).Overlaps(UprightRect(*scrollRect->Host()).Expanded(-kRounding));
  if (std::exchange(isIn, overlaps) != overlaps) isInChanged.Invoke(this, {overlaps});
}
