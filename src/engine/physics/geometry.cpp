/*
 * Reduces every test to distances or crossings between straight edges. A figure is broken into
 * edges, a lone point becoming one without length, so that discs, open lines and polygons go
 * through the same loops. The distance between two figures is that of their nearest edges less
 * both radii, after a separate check for one lying wholly inside the other. Point tests and the
 * start of a ray test are built on that distance.
 */
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Geometry {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
bool IsOnSegment(std::optional<float> share) { return share && *share >= 0 && *share <= 1; }

float Distance(Vec2 point, Segment segment) {
  const Vec2 along = segment.to - segment.from;
  // The share is clamped so that a point beyond an end is measured to that end. A segment without
  // length would give 0 / 0, so it takes its start.
  const float share = along == Vec2(0) ? 0 : Clamp01(glm::dot(point - segment.from, along) / glm::dot(along, along));
  return glm::distance(point, segment.from + along * share);
}

float Distance(Segment a, Segment b) {
  if (SegmentCrossing(a, b)) return 0;
  // Segments that do not cross are nearest at an end of one of them. This also gives 0 for
  // parallel ones that overlap, which have no crossing.
  return std::min({Distance(a.from, b), Distance(a.to, b), Distance(b.from, a), Distance(b.to, a)});
}

/// A lone point counts as an edge without length.
std::vector<Segment> EdgesOf(const Figure& figure) {
  const auto& points = figure.points;
  std::vector<Segment> edges;
  for (size_t i = 1; i < points.size(); ++i) edges.push_back({points[i - 1], points[i]});
  if (figure.isClosed ? !points.empty() : points.size() == 1) edges.push_back({points.back(), points.front()});
  return edges;
}

bool Encloses(const Figure& outer, const Figure& inner) {
  // One point is enough: if the rest of `inner` leaves `outer`, their edges cross and the edge
  // distances give 0.
  return outer.isClosed && !inner.points.empty() && PolygonContains(outer.points, inner.points.front());
}

std::optional<float> RayToDisc(Vec2 origin, Vec2 direction, Vec2 centre, float radius) {
  const float ahead = glm::dot(centre - origin, direction), aside = Cross(direction, centre - origin);
  if (ahead < 0 || std::abs(aside) > radius) return std::nullopt;
  // With the origin at 0 0, direction 1 0, centre 10 3 and radius 5, `ahead` is 10 and `aside` 3,
  // so the ray enters at 10 - 4 = 6.
  return ahead - std::sqrt(radius * radius - aside * aside);
}

/// Judged by the sides that the ends lie on, so that no ray slips between two edges where they join.
std::optional<float> RayToEdge(Vec2 origin, Vec2 direction, Segment edge) {
  const float fromSide = Cross(direction, edge.from - origin), toSide = Cross(direction, edge.to - origin);
  // Both sides are 0 for an edge that lies along the ray, where the share below would be 0 / 0.
  if (fromSide * toSide > 0 || fromSide == toSide) return std::nullopt;
  const float ahead = glm::dot(Lerp(edge.from, edge.to, fromSide / (fromSide - toSide)) - origin, direction);
  return ahead >= 0 ? std::optional(ahead) : std::nullopt;
}

}  // namespace

std::optional<float> LineCrossing(Segment a, Segment b) {
  const float determinant = Cross(a.to - a.from, b.to - b.from);
  if (determinant == 0) return std::nullopt;
  return Cross(b.from - a.from, b.to - b.from) / determinant;
}

std::optional<float> SegmentCrossing(Segment a, Segment b) {
  const auto share = LineCrossing(a, b);
  return IsOnSegment(share) && IsOnSegment(LineCrossing(b, a)) ? share : std::nullopt;
}

bool PolygonContains(std::span<const Vec2> vertices, Vec2 point) {
  bool isInside = false;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
    // Half-open, so that a vertex level with the point is not counted twice, and a level edge
    // never reaches the division by `b.y - a.y`.
    const bool spansPoint = (a.y <= point.y) != (b.y <= point.y);
    if (spansPoint && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) isInside = !isInside;
  }
  return isInside;
}

Rect Figure::Bounds() const {
  if (points.empty()) return {};
  Vec2 min = points.front(), max = min;
  for (const Vec2 point : points) {
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max).Expanded(radius);
}

bool Figure::Contains(Vec2 point) const { return DistanceTo({{point}}) == 0; }

float Figure::DistanceTo(const Figure& other) const {
  if (Encloses(*this, other) || Encloses(other, *this)) return 0;
  float nearest = std::numeric_limits<float>::infinity();
  const std::vector<Segment> otherEdges = EdgesOf(other);
  for (const Segment edge : EdgesOf(*this)) {
    for (const Segment otherEdge : otherEdges) nearest = std::min(nearest, Distance(edge, otherEdge));
  }
  return std::max(nearest - radius - other.radius, 0.f);
}

std::optional<float> Figure::RayDistance(Vec2 origin, Vec2 direction) const {
  // Must come first: the edge tests below measure to the outline, not from inside it.
  if (Contains(origin)) return 0;
  std::optional<float> nearest;
  for (const Segment edge : EdgesOf(*this)) {
    const auto hit = radius > 0 ? RayToDisc(origin, direction, edge.from, radius) : RayToEdge(origin, direction, edge);
    if (hit && (!nearest || *hit < *nearest)) nearest = hit;
  }
  return nearest;
}

}  // namespace Geometry
