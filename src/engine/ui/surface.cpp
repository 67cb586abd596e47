#include "engine/ui/surface.h"

#include "engine/ui/screen.h"
#include "engine/ui/shapes.h"

REFLECT(Surface, Image, gradient, gradientAngle, borderWidth, borderColor, shadowColor, shadowBlur, shadowSpread,
        shadowOffset, thickness, roundCaps, SetBorderColor)

namespace {

using Polygon = std::vector<Vec2>;

/// The part of a convex polygon that lies at least `least` along `direction`.
Polygon Beyond(const Polygon& polygon, Vec2 direction, float least) {
  Polygon kept;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
    const float fromDepth = glm::dot(from, direction) - least, toDepth = glm::dot(to, direction) - least;
    if (fromDepth >= 0) kept.push_back(from);
    if (fromDepth * toDepth < 0) kept.push_back(Lerp(from, to, fromDepth / (fromDepth - toDepth)));
  }
  return kept;
}

Shape Grown(Shape shape, float margin) {
  shape.rect = shape.rect.Expanded(margin);
  shape.radii = RoundedShape(shape.rect, shape.radii + margin * glm::sign(shape.radii)).radii;
  return shape;
}

/// Square corners need no shape; they are cheaper without, and neighbours meet with no seam.
bool IsPlain(const Shape& shape) { return shape.radii == Vec4(0) && shape.thickness <= 0 && shape.arcSweep >= 1; }

}  // namespace

std::optional<Shape> Surface::Silhouette() const { return thickness > 0 ? std::nullopt : Image::Silhouette(); }

void Surface::BuildMesh(Mesh& mesh) {
  Shape shape = ShapeOf(FilledPart(DrawnRect()));
  shape.thickness = thickness;
  shape.hasRoundCaps = roundCaps;
  if (shape.rect.IsEmpty() || shape.arcSweep <= 0) return;

  // The body stops under a solid border, or its colour would show as a halo around it.
  const bool hasBorder = borderWidth > 0 && borderColor.a > 0;
  const Shape body = hasBorder && borderColor.a == 1 && thickness <= 0 ? Grown(shape, -borderWidth / 2) : shape;
  if (shadowColor.a > 0) {
    // Its straight edges are whole too, but for their smoothed pixel.
    const Rect middle = WholePart(body);
    AddShadow(mesh, shape, middle,
              middle.IsEmpty() || IsPlain(body) ? middle : body.rect.Expanded(-1 / Screen::PixelScale()));
  }
  AddBody(mesh, body);
  if (hasBorder) {
    shape.thickness = borderWidth;
    AddShape(mesh, shape, borderColor.WithAlpha(borderColor.a * color.a));
  }
}

Rect Surface::WholePart(const Shape& body) const {
  if (body.thickness > 0 || body.arcSweep < 1 || gradient.size() >= 2 || SpriteTexture()) return {};
  if (IsPlain(body)) return body.rect;
  // Inside its corners, and a pixel in from its smoothed edge.
  const float radius = std::max({body.radii.x, body.radii.y, body.radii.z, body.radii.w});
  return body.rect.Expanded(-radius - 1 / Screen::PixelScale());
}

void Surface::AddShadow(Mesh& mesh, Shape shape, const Rect& body, const Rect& edges) const {
  shape.rect = Rect::FromCorners(shape.rect.Min() + shadowOffset, shape.rect.Max() + shadowOffset);
  shape = Grown(shape, shadowSpread);
  // Blurring rounds even a sharp corner.
  shape.radii = RoundedShape(shape.rect, glm::max(shape.radii, shadowBlur)).radii;
  shape.softness = shadowBlur;
  const Color shade = shadowColor.WithAlpha(shadowColor.a * color.a);
  const Rect cover = CoverOf(shape);
  const Vec2 from = cover.Min(), to = cover.Max(), low = body.Min(), high = body.Max();
  const auto isInCover = [&](const Rect& part) {
    return !part.IsEmpty() && !glm::any(glm::lessThan(part.Min(), from)) && !glm::any(glm::greaterThan(part.Max(), to));
  };
  if (!isInCover(body)) return AddShape(mesh, shape, shade);
  const Rect whole = isInCover(edges) ? edges : body;
  const Vec2 edgeLow = whole.Min(), edgeHigh = whole.Max();
  // A software rasteriser shades every pixel of a triangle, and a page's shadow is a page: the bands around the body,
  // its corners and what lies within its edges between them go apart, so that this is left out wherever the body hides
  // it. The pieces meet on each other's corners, and together they draw each pixel once, as the whole did.
  const auto addPiece = [&](Vec2 min, Vec2 max) {
    if (min.x >= max.x || min.y >= max.y) return;
    const int first = mesh.VertexCount();
    for (const Vec2 corner : {min, Vec2(min.x, max.y), max, Vec2(max.x, min.y)}) {
      mesh.AddVertex(corner, shade, UvAt(corner, cover));
    }
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
  };
  mesh.Use(nullptr, shape);
  addPiece(from, {to.x, edgeLow.y});
  addPiece({from.x, edgeHigh.y}, to);
  addPiece({from.x, edgeLow.y}, {edgeLow.x, edgeHigh.y});
  addPiece({edgeHigh.x, edgeLow.y}, {to.x, edgeHigh.y});
  addPiece(edgeLow, low);
  addPiece({high.x, edgeLow.y}, {edgeHigh.x, low.y});
  addPiece({edgeLow.x, high.y}, {low.x, edgeHigh.y});
  addPiece(high, edgeHigh);
  mesh.Use(nullptr, shape);
  addPiece({low.x, edgeLow.y}, {high.x, edgeHigh.y});
  addPiece({edgeLow.x, low.y}, {low.x, high.y});
  addPiece({high.x, low.y}, {edgeHigh.x, high.y});
  mesh.parts.back().isUnderNext = true;
}

void Surface::AddBody(Mesh& mesh, const Shape& shape) const {
  const Rect whole = DrawnRect(), cover = CoverOf(shape);
  const bool isPlain = IsPlain(shape);
  const Rect area = isPlain ? shape.rect : cover;
  mesh.Use(SpriteTexture(), isPlain ? std::nullopt : std::optional(shape));
  if (gradient.size() < 2) return AddPiece(mesh, area, whole, gradient.empty() ? color : color * gradient.front());

  // A band of triangles between each two colours; the outermost corners get the first and the last.
  const Vec2 direction(std::sin(glm::radians(gradientAngle)), std::cos(glm::radians(gradientAngle)));
  const float length = glm::dot(whole.Size(), glm::abs(direction));
  const float start = glm::dot(whole.Center(), direction) - length / 2, step = length / (gradient.size() - 1);
  for (size_t i = 0; i + 1 < gradient.size(); ++i) {
    const float from = start + i * step, to = start + (i + 1) * step;
    Polygon band = {area.Min(), {area.x, area.Max().y}, area.Max(), {area.Max().x, area.y}};
    if (i > 0) band = Beyond(band, direction, from);
    if (i + 2 < gradient.size()) band = Beyond(band, -direction, -to);
    const int first = mesh.VertexCount();
    for (const Vec2 point : band) {
      const Color shade = Lerp(gradient[i], gradient[i + 1], InverseLerp(from, to, glm::dot(point, direction)));
      const int index = mesh.AddVertex(point, color * shade, UvAt(point, whole));
      if (index >= first + 2) mesh.AddTriangle(first, index - 1, index);
    }
  }
}
