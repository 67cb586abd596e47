/*
 * Finds where items lie against the frame by adding local positions, so item, strip and frame must
 * be direct parent and child. The measurements need a settled layout, which the rotation sees to
 * itself and the other functions leave to the caller.
 */
#include "widgets/scroll/strip.h"

#include "engine/base/service.h"
#include "engine/ui/layout.h"

namespace {

Vec2 CenterInStrip(const SceneObject& item) { return item.LocalPosition() + item.LocalRect().Center(); }

}  // namespace

Vec2 Strip::OffsetFromCenter(const SceneObject& item) {
  const SceneObject& strip = *item.Parent();
  return strip.LocalPosition() + CenterInStrip(item) - strip.Parent()->LocalRect().Center();
}

// Solves `OffsetFromCenter` for zero on one axis and keeps the other coordinate. With the frame's
// centre at 0 and the item's centre at 35 in the strip, the strip goes to -35.
Vec2 Strip::CenteringPosition(const SceneObject& item, int axis) {
  const SceneObject& strip = *item.Parent();
  Vec2 position = strip.LocalPosition();
  position[axis] = (strip.Parent()->LocalRect().Center() - CenterInStrip(item))[axis];
  return position;
}

Ref<SceneObject> Strip::NearestToCenter(const SceneObject& strip, int axis) {
  const auto distance = [axis](const SceneObject& item) { return std::abs(OffsetFromCenter(item)[axis]); };
  SceneObject* nearest = nullptr;
  for (const auto& item : strip.ChildList()) {
    if (item->IsActive() && (!nearest || distance(*item) < distance(*nearest))) nearest = item.get();
  }
  return nearest;
}

void Strip::Rotate(SceneObject& strip, bool movesFirst) {
  if (strip.ChildCount() < 2) return;
  const Ref<SceneObject> moved = strip.Child(movesFirst ? 0 : strip.ChildCount() - 1);
  Ref<SceneObject> witness;
  for (const auto& item : strip.ChildList()) {
    if (moved != item.get() && item->IsActiveSelf()) witness = item.get();
  }
  // Settles any pending layout first, so that the witness's shift comes from the reordering alone.
  // If it then goes from 0 to -100, the strip moves by 100.
  Layout::Rebuild();
  const Vec2 before = witness ? OffsetFromCenter(*witness) : Vec2(0);
  movesFirst ? moved->SetAsLastSibling() : moved->SetAsFirstSibling();
  Layout::Rebuild();
  if (witness) strip.SetLocalPosition(strip.LocalPosition() + before - OffsetFromCenter(*witness));
}

RoutineHost& Strip::LastingHost() { return Service<RoutineHost>(); }
