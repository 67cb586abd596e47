/*
 * Builds the geometry of interface shapes. `AddShape` adds a single quad and leaves the form to
 * the `Shape` it passes along, while the outline functions return points for `AddFan` to fill with
 * triangles. Outlines run counterclockwise and do not repeat their first point, so a full one
 * needs `isClosed` to join its ends.
 */
#include "engine/ui/shapes.h"

#include "engine/ui/screen.h"

namespace {

Vec2 DirectionOf(float turns) { return {std::cos(glm::radians(turns * 360)), std::sin(glm::radians(turns * 360))}; }

}  // namespace

Shape RoundedShape(const Rect& rect, Vec4 radii) {
  // Radii stop at half the shorter side, so a 100 x 40 rectangle allows at most 20; a negative
  // size allows 0.
  const float largest = std::max(std::min(rect.width, rect.height) / 2, 0.f);
  return {.rect = rect, .radii = glm::clamp(radii, 0.f, largest)};
}

// Leaves room for the softness and one real pixel more, which is half a unit at a scale of 2.
Rect CoverOf(const Shape& shape) { return shape.rect.Expanded(shape.softness + 1 / Screen::PixelScale()); }

Vec2 UvAt(Vec2 point, const Rect& whole, const Rect& uv) {
  // An empty rectangle would divide by zero, so it gets the middle of `uv`. Otherwise a point a
  // quarter of the way along maps to a quarter of the way through `uv`: 0.625 between 0.5 and 1.
  return whole.IsEmpty() ? uv.Center() : uv.Min() + (point - whole.Min()) / whole.Size() * uv.Size();
}

void AddPiece(Mesh& mesh, const Rect& part, const Rect& whole, Color color, const Rect& uv) {
  mesh.AddQuad(part, color, Rect::FromCorners(UvAt(part.Min(), whole, uv), UvAt(part.Max(), whole, uv)));
}

void AddShape(Mesh& mesh, const Shape& shape, Color color) {
  mesh.Use(nullptr, shape);
  mesh.AddQuad(CoverOf(shape), color);
}

std::vector<Vec2> EllipseOutline(const Rect& rect, int segments) {
  std::vector<Vec2> outline;
  for (int i = 0; i < segments; ++i) {
    outline.push_back(rect.Center() + rect.Size() / 2.f * DirectionOf(static_cast<float>(i) / segments));
  }
  return outline;
}

std::vector<Vec2> RoundedOutline(const Rect& rect, Vec4 radii, int segments) {
  segments = std::max(segments, 1);
  // Listed counterclockwise from the top right, to match the quarter turns counted below; `radii`
  // itself starts at the top left and runs clockwise.
  const std::pair<Vec2, float> corners[] = {
      {{1, 1}, radii[1]}, {{-1, 1}, radii[0]}, {{-1, -1}, radii[3]}, {{1, -1}, radii[2]}};
  std::vector<Vec2> outline;
  for (float quarters = 0; const auto& [side, radius] : corners) {
    const Vec2 center = rect.Center() + side * (rect.Size() / 2.f - radius);
    // Includes both ends of the arc, so 8 segments make 9 points a corner and 36 in all. The
    // straight sides come from joining one corner's last point to the next one's first.
    for (float i = 0; i <= segments; ++i)
      outline.push_back(center + radius * DirectionOf((quarters + i / segments) / 4));
    ++quarters;
  }
  return outline;
}

void AddFan(Mesh& mesh, const Rect& rect, std::span<const Vec2> outline, bool isClosed, Color color) {
  const int center = mesh.AddVertex(rect.Center(), color, kWholeTexture.Center());
  for (const Vec2 point : outline) {
    const int index = mesh.AddVertex(point, color, UvAt(point, rect));
    // The first outline point has only the centre before it, so triangles start with the second.
    if (index > center + 1) mesh.AddTriangle(index - 1, center, index);
  }
  if (isClosed && !outline.empty()) mesh.AddTriangle(mesh.VertexCount() - 1, center, center + 1);
  mesh.wantsSmoothEdges = true;
}
