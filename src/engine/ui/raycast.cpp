#include "engine/ui/raycast.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visible_scene.h"

namespace {

bool PassesFilters(const SceneObject& target, Vec2 point) {
  for (const SceneObject* object = &target; object; object = object->RawParent()) {
    for (const auto& component : object->ComponentList()) {
      const auto* filter = dynamic_cast<const RaycastFilter*>(component.get());
      if (filter && component->IsEnabled() && !filter->AcceptsPoint(point)) return false;
    }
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
