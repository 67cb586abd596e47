/*
 * Marks the scene changed when a canvas or group setting really differs, and decides by a walk up
 * the tree whether controls may answer.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/scene.h"

REFLECT(Canvas, Component, overrideSorting, sortingOrder, receivesPointer, isDevice, SetSortingOrder)
REFLECT(CanvasGroup, Component, alpha, interactable, blocksRaycasts, ignoreParentGroups, SetAlpha)

void Canvas::SetOverrideSorting(bool overrides) {
  if (std::exchange(overrideSorting, overrides) != overrides) Scene::Current().MarkChanged();
}

void Canvas::SetSortingOrder(int order) {
  if (std::exchange(sortingOrder, order) != order) Scene::Current().MarkChanged();
}

void CanvasGroup::SetAlpha(float newAlpha) {
  // Clamped before the comparison, so setting 1.5 on a group at 1 changes nothing.
  newAlpha = Clamp01(newAlpha);
  if (std::exchange(alpha, newAlpha) != newAlpha && Host() && IsActive()) Scene::Current().MarkChanged();
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
  for (const SceneObject* current = &object; current; current = current->RawParent()) {
    const auto* group = current->FindInterface<CanvasGroup>();
    if (!group || !group->IsEnabled()) continue;
    if (!group->interactable) return false;
    // The group's own switch has been checked by now; this only spares the object the groups
    // further up.
    if (group->ignoreParentGroups) break;
  }
  return true;
}
