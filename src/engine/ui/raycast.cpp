/*
 * Finds which objects lie under a point of the canvas, and whether one object is hidden behind
 * another. Both questions build a fresh `VisibleScene` from the root of the current scene and rely
 * on its graphics standing in drawing order. `RaycastAll` reads that list backwards, so that the
 * last drawn comes first, and `Raycast` takes its first hit. `IsUnderCover` reads it forwards to
 * find where the object's own graphics end, then looks only at what follows.
 */
#include "engine/ui/raycast.h"

#include <algorithm>
#include <optional>

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visible_scene.h"

namespace {

// Climbs from the target to the root, and one enabled filter that refuses the point is enough to
// lose the hit.
bool PassesFilters(const SceneObject& target, Vec2 point) {
  for (const SceneObject* object = &target; object; object = object->RawParent()) {
    for (const auto& component : object->ComponentList()) {
      const auto* filter = dynamic_cast<const RaycastFilter*>(component.get());
      if (filter && component->IsEnabled() && !filter->AcceptsPoint(point)) return false;
    }
    // Looked for after the object's own filters, so that a filter beside a sorting canvas still
    // counts while those above it do not.
    const auto* canvas = object->FindInterface<Canvas>();
    if (canvas && canvas->OverridesSorting()) break;
  }
  return true;
}

}  // namespace

std::vector<Ref<SceneObject>> RaycastAll(Vec2 point) {
  VisibleScene scene;
  scene.CollectAt(*Scene::Current().Root(), point);
  std::vector<Ref<SceneObject>> hits;
  for (auto placed = scene.Graphics().rbegin(); placed != scene.Graphics().rend(); ++placed) {
    const Ref<SceneObject>& object = placed->graphic->Host();
    if (PassesFilters(*object, point)) hits.push_back(object);
  }
  return hits;
}

Ref<SceneObject> Raycast(Vec2 point) {
  const std::vector<Ref<SceneObject>> hits = RaycastAll(point);
  return hits.empty() ? nullptr : hits.front();
}

bool IsUnderCover(const SceneObject& object) {
  VisibleScene scene;
  scene.CollectForDrawing(*Scene::Current().Root(), TransformedBounds(object.WorldMatrix(), object.LocalRect()));
  const auto isOwn = [&](const PlacedGraphic& placed) {
    for (const SceneObject* host = placed.graphic->Host().Get(); host; host = host->RawParent()) {
      if (host == &object) return true;
    }
    return false;
  };
  // What the object shows, and where in the drawing order it has been drawn.
  std::optional<Rect> shown;
  // One past the object's last graphic: with its own at indices 2 and 5 this ends as 6, and the
  // search for a cover starts there.
  size_t covers = 0;
  const std::span<const PlacedGraphic> graphics = scene.Graphics();
  for (size_t index = 0; index < graphics.size(); ++index) {
    if (!isOwn(graphics[index])) continue;
    Graphic& graphic = *graphics[index].graphic;
    const Rect bounds =
        TransformedBounds(graphic.Host()->WorldMatrix(), graphic.DrawnBounds()).Intersection(graphics[index].clip.rect);
    shown =
        shown ? Rect::FromCorners(glm::min(shown->Min(), bounds.Min()), glm::max(shown->Max(), bounds.Max())) : bounds;
    covers = index + 1;
  }
  if (!shown) return false;
  return std::any_of(graphics.begin() + covers, graphics.end(), [&](const PlacedGraphic& placed) {
    const Graphic& graphic = *placed.graphic;
    if (!placed.takesPointer || !graphic.IsRaycastTarget()) return false;
    const Rect cover =
        TransformedBounds(graphic.Host()->WorldMatrix(), graphic.HitRect()).Intersection(placed.clip.rect);
    // One graphic must hold the whole of `shown` by itself; two that each hide half do not count.
    // `shown` is the bounding box of all the object's graphics, gaps included.
    return cover.Intersection(*shown) == *shown;
  });
}
