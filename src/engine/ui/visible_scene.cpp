#include "engine/ui/visible_scene.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/shapes.h"

namespace {

constexpr float kLeastAlpha = 1.f / 512;
/// A line of so many rows is walked from the first in reach.
constexpr size_t kLongLine = 32;

/// The components of one object that bear on drawing.
struct Roles {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  const CanvasGroup* group = nullptr;
  const RectMask* rectMask = nullptr;
  const Mask* mask = nullptr;
  /// Lines its children up, as a list does its rows.
  bool arranges = false;
  const LinearLayoutGroup* line = nullptr;
};

// Compares types rather than casting, because this runs for every component in every frame.
Roles RolesOf(const SceneObject& object) {
  static const TypeInfo *const kGraphic = &Graphic::StaticType(), *const kCanvas = &Canvas::StaticType(),
                               *const kGroup = &CanvasGroup::StaticType(), *const kRectMask = &RectMask::StaticType(),
                               *const kMask = &Mask::StaticType(), *const kArranging = &LayoutGroup::StaticType(),
                               *const kLine = &LinearLayoutGroup::StaticType();
  Roles roles;
  for (const auto& entry : object.ComponentList()) {
    Component* component = entry.get();
    for (const TypeInfo* type = &component->GetType(); type; type = type->Base()) {
      if (type == kCanvas) roles.canvas = static_cast<Canvas*>(component);
      if (!component->IsEnabled()) continue;
      if (type == kGraphic && !roles.graphic) roles.graphic = static_cast<Graphic*>(component);
      if (type == kGroup) roles.group = static_cast<CanvasGroup*>(component);
      if (type == kRectMask) roles.rectMask = static_cast<RectMask*>(component);
      if (type == kMask) roles.mask = static_cast<Mask*>(component);
      if (type == kArranging) roles.arranges = true;
      if (type == kLine) roles.line = static_cast<LinearLayoutGroup*>(component);
    }
  }
  return roles;
}

void ClipTo(Clip& clip, const SceneObject& object, const Rect& localRect, Vec4 radii) {
  const Mat4& matrix = object.WorldMatrix();
  const Rect area = TransformedBounds(matrix, localRect);
  clip.Narrow(area, RoundedShape(area, radii * glm::length(Vec2(matrix[0]))).radii);
}

/// Whether two rectangles meet, edges and empty ones included.
bool Meet(const Rect& a, const Rect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

Rect Padded(const Rect& rect, const Insets& padding) {
  return Rect::FromCorners(rect.Min() + Vec2(padding.left, padding.bottom),
                           rect.Max() - Vec2(padding.right, padding.top));
}

}  // namespace

void VisibleScene::CollectForDrawing(const SceneObject& root, const Rect& newView, bool isWithDevice) {
  view = newView;
  pointer.reset();
  withDevice = isWithDevice;
  Collect(root);
}

void VisibleScene::CollectAt(const SceneObject& root, Vec2 point) {
  view = root.WorldRect();
  pointer = point;
  withDevice = true;
  Collect(root);
}

void VisibleScene::Collect(const SceneObject& root) {
  reach = std::max(view.height, root.WorldRect().height);
  graphics.clear();
  stencils.clear();
  walked = 0;
  Visit(root, {.clip = {.rect = view}});
  if (!std::ranges::is_sorted(graphics, {}, &PlacedGraphic::sortingOrder)) {
    std::ranges::stable_sort(graphics, {}, &PlacedGraphic::sortingOrder);
  }
}

void VisibleScene::Visit(const SceneObject& object, PlacedGraphic state) {
  ++walked;
  const Roles roles = RolesOf(object);
  if (const Canvas* canvas = roles.canvas) {
    if (!canvas->IsEnabled() || (pointer && !canvas->receivesPointer) || (canvas->isDevice && !withDevice)) return;
    if (canvas->OverridesSorting()) {
      state.sortingOrder = canvas->SortingOrder();
      state.clip = {.rect = view};
      state.stencil = PlacedGraphic::kNoStencil;
    }
  }
  if (const CanvasGroup* group = roles.group) {
    state.alpha = group->Alpha() * (group->ignoreParentGroups ? 1 : state.alpha);
    state.takesPointer = group->blocksRaycasts && (group->ignoreParentGroups || state.takesPointer);
  }

  state.graphic = roles.graphic;
  state.isHidden = roles.mask && !roles.mask->showMaskGraphic;
  if (state.graphic && Wants(state)) graphics.push_back(state);

  if (const RectMask* mask = roles.rectMask) {
    ClipTo(state.clip, object, Padded(object.LocalRect(), mask->padding), mask->clipRadius);
  }
  if (roles.mask && state.graphic) ApplyMask(state);
  if (roles.line && roles.line->FollowsOrder() && static_cast<size_t>(object.ChildCount()) >= kLongLine &&
      IsUpright(object.WorldMatrix()) && object.WorldMatrix()[0].x > 0 && object.WorldMatrix()[1].y > 0) {
    return VisitLine(object, roles.line->Direction(), state);
  }
  for (const auto& child : object.ChildList()) {
    if (child->IsActiveSelf() && !(roles.arranges && IsFarOut(*child, state.clip))) Visit(*child, state);
  }
}

// The rows follow one another along the line, so those in reach are found by halving, and the walk stops at the first
// beyond it: a list of thousands costs what it shows, with no look at the others.
void VisibleScene::VisitLine(const SceneObject& line, int axis, const PlacedGraphic& state) {
  const Rect reached = state.clip.rect.Expanded(reach);
  const auto bounds = [](const SceneObject& row) { return TransformedBounds(row.WorldMatrix(), row.LocalRect()); };
  // Rows run from left to right, or from the top down.
  const auto isBefore = [&](const SceneObject& row) {
    return axis == kHorizontal ? bounds(row).Max().x < reached.Min().x : bounds(row).Min().y > reached.Max().y;
  };
  const auto isBeyond = [&](const SceneObject& row) {
    return axis == kHorizontal ? bounds(row).Min().x > reached.Max().x : bounds(row).Max().y < reached.Min().y;
  };
  const auto rows = line.ChildList();
  const auto shownFrom = [&](size_t index) {
    while (index < rows.size() && !rows[index]->IsActiveSelf()) ++index;
    return index;
  };
  size_t low = 0, high = rows.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2, shown = shownFrom(middle);
    if (shown < high && isBefore(*rows[shown])) {
      low = shown + 1;
    } else {
      high = middle;
    }
  }
  for (size_t index = shownFrom(low); index < rows.size(); index = shownFrom(index + 1)) {
    if (isBeyond(*rows[index])) return;
    if (!IsFarOut(*rows[index], state.clip)) Visit(*rows[index], state);
  }
}

// What a row holds lies within the row, or near it: a whole screen away from what can be seen, none of it shows. So a
// long list costs what it shows, and the rows out of sight are not even placed.
bool VisibleScene::IsFarOut(const SceneObject& row, const Clip& clip) const {
  return !Meet(TransformedBounds(row.WorldMatrix(), row.LocalRect()), clip.rect.Expanded(reach));
}

bool VisibleScene::Wants(const PlacedGraphic& placed) const {
  Graphic& graphic = *placed.graphic;
  const SceneObject& object = *graphic.Host();
  if (pointer) {
    return placed.takesPointer && graphic.IsRaycastTarget() && placed.clip.rect.Contains(*pointer) &&
           TransformedBounds(object.WorldMatrix(), graphic.HitRect()).Contains(*pointer) &&
           graphic.HitRect().Contains(object.ToLocal(*pointer));
  }
  if (placed.isHidden || placed.alpha * graphic.Tint().a < kLeastAlpha || placed.clip.rect.IsEmpty()) return false;
  // What is far out of sight is not even built.
  const Mat4& matrix = object.WorldMatrix();
  return TransformedBounds(matrix, object.LocalRect()).Overlaps(view.Expanded(view.height)) &&
         TransformedBounds(matrix, graphic.DrawnBounds()).Overlaps(placed.clip.rect);
}

void VisibleScene::ApplyMask(PlacedGraphic& state) {
  const SceneObject& object = *state.graphic->Host();
  if (pointer) return ClipTo(state.clip, object, object.LocalRect(), Vec4(0));

  const std::optional<Shape> silhouette = state.graphic->Silhouette();
  if (silhouette && IsUpright(object.WorldMatrix())) {
    return ClipTo(state.clip, object, silhouette->rect, silhouette->radii);
  }
  stencils.push_back(state);
  state.stencil = static_cast<int>(stencils.size()) - 1;
  ClipTo(state.clip, object, state.graphic->DrawnBounds(), Vec4(0));
}
