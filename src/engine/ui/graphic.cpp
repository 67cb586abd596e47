/*
 * Builds a graphic's mesh when it is asked for and keeps it until it is stale. `MarkDirty` only
 * sets a flag and marks the scene changed; `GetMesh` later runs `BuildMesh`, then the enabled
 * effects in component order, then the smoothing of edges.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene.h"
#include "engine/ui/screen.h"

REFLECT(Graphic, Component, color, raycastTarget, hitMargin, material, materialAmount, SetColor, SetAlpha)
REFLECT(MeshEffect, Component, Refresh)

void Graphic::SetTint(Color newTint) {
  if (std::exchange(tint, newTint) != newTint) Scene::Current().MarkChanged();
}

void Graphic::SetMaterial(Material newMaterial, float amount) {
  if (material == newMaterial && materialAmount == amount) return;
  material = newMaterial;
  materialAmount = amount;
  Scene::Current().MarkChanged();
}

void Graphic::MarkDirty() {
  isDirty = true;
  if (Host() && IsActive()) Scene::Current().MarkChanged();
}

const Mesh& Graphic::GetMesh() {
  if (!IsMeshStale()) return builtMesh;
  builtMesh.Clear();
  const bool isBuilt = Guard(GetType().Name(), [this] {
    BuildMesh(builtMesh);
    for (const auto& component : Host()->ComponentList()) {
      if (component->IsEnabled() && component->GetType().Is(MeshEffect::StaticType())) {
        static_cast<MeshEffect&>(*component).ModifyMesh(builtMesh);
      }
    }
    // The feather is one real pixel wide: at a pixel scale of 2 that is half a unit.
    if (builtMesh.wantsSmoothEdges) builtMesh.Feather(1 / Screen::PixelScale());
  });
  // A failed build leaves an empty mesh that still counts as current, so it is not tried again
  // until something changes.
  if (!isBuilt) builtMesh.Clear();
  isDirty = false;
  builtRect = Host()->LocalRect();
  builtPixelScale = Screen::PixelScale();
  builtBounds = builtMesh.Bounds();
  return builtMesh;
}

Rect Graphic::DrawnBounds() {
  // `builtBounds` is only up to date once the mesh is.
  GetMesh();
  return builtBounds;
}

void Graphic::BuildMesh(Mesh& mesh) {
  if (const Rect rect = Host()->LocalRect(); !rect.IsEmpty()) mesh.AddQuad(rect, color);
}

bool Graphic::IsMeshStale() const {
  return isDirty || builtRect != Host()->LocalRect() || builtPixelScale != Screen::PixelScale();
}

void MeshEffect::Refresh() {
  if (const Ref<Graphic> graphic = Host() ? GetComponent<Graphic>() : nullptr) graphic->MarkDirty();
}
