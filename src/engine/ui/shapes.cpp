#include "engine/ui/shapes.h"

#include "engine/ui/screen.h"

Shape RoundedShape(const Rect& rect, Vec4 radii) {
  const float largest = std::max(std::min(rect.width, rect.height) / 2, 0.f);
  return {.rect = rect, .radii = glm::clamp(radii, 0.f, largest)};
}

Rect CoverOf(const Shape& shape) { return shape.rect.Expanded(shape.softness + 1 / Screen::PixelScale()); }

Vec2 UvAt(Vec2 point, const Rect& whole, const Rect& uv) {
  return whole.IsEmpty() ? uv.Center() : uv.Min() + (point - whole.Min()) / whole.Size() * uv.Size();
}

void AddPiece(Mesh& mesh, const Rect& part, const Rect& whole, Color color, const Rect& uv) {
  mesh.AddQuad(part, color, Rect::FromCorners(UvAt(part.Min(), whole, uv), UvAt(part.Max(), whole, uv)));
}

void AddShape(Mesh& mesh, const Shape& shape, Color color) {
  mesh.Use(nullptr, shape);
  mesh.AddQuad(CoverOf(shape), color);
}
