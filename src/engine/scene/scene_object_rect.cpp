// The geometry of SceneObject: its rectangle, and its place in the world.

#include <glm/gtx/euler_angles.hpp>

#include "engine/base/service.h"
#include "engine/scene/placing.h"
#include "engine/scene/scene.h"

namespace {

// Below this a plane is seen edge on, or is scaled to nothing.
constexpr float kLeastVisibleArea = 1e-10f;

// WorldMatrix adds one for each matrix it computes; a read that finds a fresh one adds nothing.
struct WorldMatrixCount {
  size_t workedOut = 0;
};

}  // namespace

size_t Placing::WorldMatricesWorkedOut() { return Service<WorldMatrixCount>().workedOut; }

Vec2 SceneObject::OffsetMin() const { return AnchoredPosition() - SizeDelta() * Pivot(); }
Vec2 SceneObject::OffsetMax() const { return AnchoredPosition() + SizeDelta() * (1.f - Pivot()); }

void SceneObject::SetAnchors(Vec2 min, Vec2 max) {
  if (min == AnchorMin() && max == AnchorMax()) return;
  placement.anchorMin = min;
  placement.anchorMax = max;
  Moved();
  Resize();
}

// A new pivot shifts LocalRect and the children's anchor references even at the same size, so
// Resize is told not to stop early.
void SceneObject::SetPivot(Vec2 pivot) {
  if (std::exchange(placement.pivot, pivot) == pivot) return;
  Resize(true);
  if (parent) parent->Notify(&Component::OnChildResized);
}

void SceneObject::SetAnchoredPosition(Vec2 position) {
  if (std::exchange(placement.anchoredPosition, position) != position) Moved();
}

void SceneObject::SetSizeDelta(Vec2 sizeDelta) {
  if (std::exchange(placement.sizeDelta, sizeDelta) == sizeDelta) return;
  Resize();
  // Sent after Resize, so the parent reads the new size. A resize that comes down from the parent
  // does not send it.
  if (parent) parent->Notify(&Component::OnChildResized);
}

void SceneObject::SetOffsets(Vec2 min, Vec2 max) {
  SetAnchoredPosition(min + (max - min) * Pivot());
  SetSizeDelta(max - min);
}

void SceneObject::FillParent() {
  SetAnchors(Vec2(0), Vec2(1));
  SetOffsets(Vec2(0), Vec2(0));
}

void SceneObject::SetHints(const LayoutHints& newHints) {
  if (std::exchange(hints, newHints) != newHints && parent) parent->Notify(&Component::OnChildrenChanged);
}

// The point between the anchors at the pivot's fraction, measured from the parent's pivot. With a
// parent 200 wide and pivot 0.5, anchors 0 and 1 and own pivot 0.25 give 200 * (0.25 - 0.5) = -50.
Vec2 SceneObject::AnchorReference() const {
  return parent ? parent->size * (glm::mix(AnchorMin(), AnchorMax(), Pivot()) - parent->Pivot()) : Vec2(0);
}

Vec2 SceneObject::LocalPosition() const { return AnchorReference() + AnchoredPosition(); }
void SceneObject::SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorReference()); }
void SceneObject::SetPosition(Vec2 position) { SetLocalPosition(parent ? parent->ToLocal(position) : position); }

void SceneObject::SetLocalEulerAngles(Vec3 degrees) {
  if (std::exchange(placement.eulerAngles, degrees) != degrees) Moved();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  if (std::exchange(placement.scale, scale) != scale) Moved();
}

Vec3 SceneObject::WorldEulerAngles() const {
  return LocalEulerAngles() + (parent ? parent->WorldEulerAngles() : Vec3(0));
}
Vec3 SceneObject::WorldScale() const { return LocalScale() * (parent ? parent->WorldScale() : Vec3(1)); }

const Mat4& SceneObject::WorldMatrix() const {
  if (!isMatrixStale) return worldMatrix;
  ++Service<WorldMatrixCount>().workedOut;
  // Refreshing the parent first keeps the rule Moved relies on: no fresh matrix lies below a stale
  // one.
  const Mat4 outer = parent ? parent->WorldMatrix() : Mat4(1);
  const Vec2 position = LocalPosition();
  worldMatrix = outer;
  if (placement.eulerAngles != Vec3(0)) {
    const Vec3 radians = glm::radians(placement.eulerAngles);
    worldMatrix *= glm::eulerAngleYXZ(radians.y, radians.x, radians.z);
  }
  for (int axis = 0; axis < 3; ++axis) worldMatrix[axis] *= placement.scale[axis];
  // Uses the parent's columns, because the object's own are already turned and scaled and must not
  // affect its position.
  worldMatrix[3] = outer[3] + outer[0] * position.x + outer[1] * position.y;
  isMatrixStale = false;
  return worldMatrix;
}

Vec2 SceneObject::ToLocal(Vec2 world) const {
  const glm::mat2 projected(WorldMatrix());
  // The determinant is the factor by which areas grow on the screen; near zero the inverse would
  // blow up.
  if (std::abs(glm::determinant(projected)) < kLeastVisibleArea) return Vec2(0);
  return glm::inverse(projected) * (world - Position());
}

std::array<Vec2, 4> SceneObject::WorldCorners() const {
  const Vec2 min = LocalRect().Min(), max = LocalRect().Max();
  return {ToWorld(min), ToWorld({min.x, max.y}), ToWorld(max), ToWorld({max.x, min.y})};
}

Rect SceneObject::WorldRect() const {
  const auto [a, b, c, d] = WorldCorners();
  return Rect::FromCorners(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
}

bool SceneObject::ContainsWorldPoint(Vec2 world) const {
  // Tested before ToLocal, whose fallback is the pivot, a point that often lies inside the
  // rectangle.
  return std::abs(glm::determinant(glm::mat2(WorldMatrix()))) >= kLeastVisibleArea &&
         LocalRect().Contains(ToLocal(world));
}

void SceneObject::Resize(bool pivotMoved) {
  // With a parent 200 wide, anchors 0.25 and 0.75 and a size delta of 10 give 200 * 0.5 + 10 =
  // 110.
  const Vec2 newSize = SizeDelta() + (parent ? parent->size * (AnchorMax() - AnchorMin()) : Vec2(0));
  if (std::exchange(size, newSize) == newSize && !pivotMoved) return;
  Moved();
  // Children's components are notified inside this loop; indexing stays valid if one of them adds
  // a child, where iterators might not.
  for (size_t i = 0; i < children.size(); ++i) children[i]->Resize();
  Notify(&Component::OnRectChanged);
}

// A stale matrix has only stale matrices below it, so the walk can stop there.
void SceneObject::Moved() {
  // Stands before the early return, so a change is reported even when the matrix was already
  // stale.
  if (isActive) Scene::Current().MarkChanged();
  if (std::exchange(isMatrixStale, true)) return;
  for (const auto& child : children) child->Moved();
}
