#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace Geometry {

struct Segment {
  Vec2 from, to;
};

/// The share of the way along `a` at which the endless lines through the two meet. Parallels never do.
std::optional<float> LineCrossing(Segment a, Segment b);
/// Likewise, if that is on both segments, ends included.
std::optional<float> SegmentCrossing(Segment a, Segment b);
/// By the even-odd rule. The left and bottom edges are inside, the right and top ones are not.
bool PolygonContains(std::span<const Vec2> vertices, Vec2 point);

/// A filled polygon or an open line, or with one point and a radius a disc.
struct Figure {
  Rect Bounds() const;
  bool Contains(Vec2 point) const;
  /// Zero when they touch or overlap, and infinite when either has no points.
  float DistanceTo(const Figure& other) const;
  /// How far a ray goes before it meets the figure; zero from inside. `direction` has length 1.
  std::optional<float> RayDistance(Vec2 origin, Vec2 direction) const;

  std::vector<Vec2> points;
  bool isClosed = false;
  float radius = 0;
};

}  // namespace Geometry
