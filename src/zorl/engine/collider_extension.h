#pragma once

#include "engine/base/random.h"
#include "engine/physics/collider.h"

namespace Zorl::UnityCoreModule {

namespace ContainmentHelper {
inline bool Contains(Vec2 localPoint, std::span<const Vec2> vertices) {
  return Geometry::PolygonContains(vertices, localPoint);
}
}  // namespace ContainmentHelper

namespace Collider2DExtension {

/// A point of the world inside the polygon; the middle of its bounds if it has next to no area.
Vec2 RandomInside(const Ref<PolygonCollider2D>& collider, Random& random = Random::Shared());
void Scale(const Ref<PolygonCollider2D>& collider, float scale);

}  // namespace Collider2DExtension
}  // namespace Zorl::UnityCoreModule
