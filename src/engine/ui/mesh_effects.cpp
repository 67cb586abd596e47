/*
 * Changes a graphic's mesh in `ModifyMesh`, either by tinting its vertices or by putting copies
 * behind it. `Shadow` and `Outline` differ only in the directions they pass to `AddCopies`. That
 * method holds the original in a shared scratch mesh, which each call overwrites.
 */
#include "engine/ui/mesh_effects.h"

#include <numbers>

#include "engine/base/service.h"

REFLECT(Gradient, MeshEffect, topColor, bottomColor, horizontal, SetColors)
REFLECT(Shadow, MeshEffect, effectColor, effectDistance, useGraphicAlpha, SetEffectColor)
REFLECT(Outline, Shadow)

namespace {

/// Kept between rebuilds, so that they allocate nothing.
struct Scratch {
  Mesh original;
};

}  // namespace

void Gradient::SetColors(Color top, Color bottom) {
  topColor = top;
  bottomColor = bottom;
  Refresh();
}

void Gradient::ModifyMesh(Mesh& mesh) {
  const Rect bounds = mesh.Bounds();
  for (Vertex& vertex : mesh.vertices) {
    // The share is 0 at the top, where `y` is largest, and 1 at the bottom.
    const float share = horizontal ? InverseLerp(bounds.x, bounds.Max().x, vertex.position.x)
                                   : InverseLerp(bounds.Max().y, bounds.y, vertex.position.y);
    vertex.color = vertex.color * Lerp(topColor, bottomColor, share);
  }
}

void Shadow::SetEffectColor(Color color) {
  if (std::exchange(effectColor, color) != color) Refresh();
}

void Shadow::SetEffectDistance(Vec2 distance) {
  if (std::exchange(effectDistance, distance) != distance) Refresh();
}

void Shadow::ModifyMesh(Mesh& mesh) { AddCopies(mesh, std::array{Vec2(1)}); }

void Shadow::AddCopies(Mesh& mesh, std::span<const Vec2> directions) const {
  Mesh& original = Service<Scratch>().original;
  original = mesh;
  mesh.Clear();
  for (const Vec2 direction : directions) mesh.Append(original, direction * effectDistance);
  // Runs while the mesh holds the copies alone, so the original appended afterwards keeps its own
  // colours and lies over them.
  for (Vertex& vertex : mesh.vertices) {
    vertex.color = effectColor.WithAlpha(effectColor.a * (useGraphicAlpha ? vertex.color.a : 1));
  }
  mesh.Append(original);
  mesh.snapsToPixels = original.snapsToPixels;
  mesh.wantsSmoothEdges = original.wantsSmoothEdges;
}

void Outline::ModifyMesh(Mesh& mesh) {
  // Gives the slanted directions a length of 1, like the straight ones, so equal distances put all
  // eight copies on a circle.
  constexpr float kSlant = std::numbers::sqrt2_v<float> / 2;
  constexpr Vec2 kAround[] = {{kSlant, kSlant},  {1, 0},  {kSlant, -kSlant},  {0, 1},
                              {-kSlant, kSlant}, {-1, 0}, {-kSlant, -kSlant}, {0, -1}};
  AddCopies(mesh, kAround);
}
