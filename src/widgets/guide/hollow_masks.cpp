/*
 * Draws a cover with a hole over a target. Each late update brings the target's corners into the
 * mask's space, and `HoleAround` turns their bounds into the hole. `BuildMesh` then draws a plain
 * cover or a frame. For a frame, the subclasses write the hole's ring of vertices first and let
 * `JoinRingToCorners` fill the space outside it.
 */
#include "widgets/guide/hollow_masks.h"

#include "engine/base/log.h"
#include "engine/ui/shapes.h"

REFLECT(HollowMask, Graphic, target, SetTarget)
REFLECT(SelfMaskSet, HollowMask, OnButtonClick)
REFLECT(HollowOutMask, HollowMask, postion, border, outline, segements, roundRectangleRadius)

namespace {

/// Anticlockwise from the top right.
std::array<Vec2, 4> CornersOf(const Rect& rect) {
  return {rect.Max(), Vec2(rect.x, rect.Max().y), rect.Min(), Vec2(rect.Max().x, rect.y)};
}

/// Fills the space between `outer` and the ring that the mesh holds. Each quarter of the ring fans out to its corner.
void JoinRingToCorners(Mesh& mesh, const Rect& outer, Color color) {
  // The ring must be all that the mesh holds, with a vertex count divisible by 4. With 8 vertices
  // a quarter is 2, so 0 and 1 belong to corner 8, and 2 and 3 to corner 9. Between 1 and 2 the
  // corner changes, and the extra triangle (1, 8, 9) closes that gap.
  const int ringSize = mesh.VertexCount(), quarter = ringSize / 4;
  for (const Vec2 corner : CornersOf(outer)) mesh.AddVertex(corner, color);
  for (int i = 0; i < ringSize; ++i) {
    const int next = (i + 1) % ringSize, corner = ringSize + i / quarter, nextCorner = ringSize + next / quarter;
    if (nextCorner != corner) mesh.AddTriangle(i, corner, nextCorner);
    mesh.AddTriangle(i, nextCorner, next);
  }
}

}  // namespace

void HollowMask::SetTarget(const Ref<SceneObject>& newTarget) {
  target = newTarget;
  RefreshView();
}

void HollowMask::RefreshView() {
  if (!target) {
    Change(currentHole, std::nullopt);
    return;
  }
  // Starting from the infinities, the first corner sets both bounds. A rotated target gets the
  // upright box around its corners.
  Vec2 min(INFINITY), max(-INFINITY);
  for (const Vec2 corner : target->WorldCorners()) {
    min = glm::min(min, Host()->ToLocal(corner));
    max = glm::max(max, Host()->ToLocal(corner));
  }
  Change(currentHole, HoleAround(Rect::FromCorners(min, max)));
}

void HollowMask::BuildMesh(Mesh& mesh) {
  // Where the hole reaches past the mask, the frame would fold over and darken twice.
  const Rect hole = currentHole.value_or(Rect{}).Intersection(Host()->LocalRect());
  // A missing target and a hole wholly outside the mask both come out empty here.
  hole.IsEmpty() ? Graphic::BuildMesh(mesh) : BuildFrame(mesh, hole);
}

void SelfMaskSet::OnButtonClick() { EngineLog::Info("测试镂空区域！"); }

Rect SelfMaskSet::HoleAround(const Rect& bounds) const {
  constexpr float kMargin = 10;
  return bounds.Expanded(kMargin);
}

void SelfMaskSet::BuildFrame(Mesh& mesh, const Rect& hole) const {
  for (const Vec2 corner : CornersOf(hole)) mesh.AddVertex(corner, color);
  JoinRingToCorners(mesh, Host()->LocalRect(), color);
}

Rect HollowOutMask::HoleAround(const Rect& bounds) const {
  return Rect::FromCorners(bounds.Min() + postion, bounds.Max() + postion).Expanded(border);
}

void HollowOutMask::BuildFrame(Mesh& mesh, const Rect& hole) const {
  Rangle(mesh, hole);
  const Vec2 size = Host()->Size() + Vec2(outline), pivot = Host()->Pivot();
  // The extra size is shared out by the pivot: an object of 100 with an outline of 20 and pivot
  // 0.5 is drawn from -60 to 60.
  JoinRingToCorners(mesh, Rect::FromCorners(-pivot * size, (1.f - pivot) * size), color);
  mesh.wantsSmoothEdges = true;
}

void HollowOutMask::Rangle(Mesh& mesh, const Rect& hole) const {
  const Vec4 radii = RoundedShape(hole, Vec4(roundRectangleRadius)).radii;
  for (const Vec2 point : RoundedOutline(hole, radii, segements - 1)) mesh.AddVertex(point, color);
}
