/*
 * Picks random points in a polygon by drawing from its bounds until one falls inside, and resizes
 * polygons point by point.
 */
#include "zorl/engine/collider_extension.h"

#include "zorl/engine/transform_extension.h"

namespace Zorl::UnityCoreModule::Collider2DExtension {

Vec2 RandomInside(const Ref<PolygonCollider2D>& collider, Random& random) {
  constexpr int kMostDraws = 1000;
  const Geometry::Figure figure = collider->WorldFigure();
  const Rect bounds = figure.Bounds();
  for (int draw = 0; draw < kMostDraws; ++draw) {
    const Vec2 point = RectTransformExtension::RandomInside(bounds, random);
    if (ContainmentHelper::Contains(point, figure.points)) return point;
  }
  // Reached when every draw missed, as with a sliver; this point may lie outside the polygon.
  return bounds.Center();
}

// Scales about the points' own origin, so an off-centre polygon also shifts.
void Scale(const Ref<PolygonCollider2D>& collider, float scale) {
  for (Vec2& point : collider->points) point *= scale;
}

}  // namespace Zorl::UnityCoreModule::Collider2DExtension
