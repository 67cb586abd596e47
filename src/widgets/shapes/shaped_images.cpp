/*
 * Replaces or bends the engine's image mesh. The rounded rectangle, the circle and the polygon
 * each make an outline inside or around their rectangle and hand it to a fan; the skewed image
 * keeps the engine's mesh and shifts its corners. The first two also offer an exact silhouette,
 * but only when they have no sprite and are completely filled.
 */
#include "widgets/shapes/shaped_images.h"

#include "engine/ui/shapes.h"

REFLECT(RoundRectangleImage, Image, segements, roundRectangleRadius, fillPercent)
REFLECT(CircleImage, Image, segements, fillPercent)
REFLECT(CustomImage, Image, allPoints)
REFLECT(UISkewImage, Image, offsetLeftButtom, offsetRightButtom, offsetLeftTop, offsetRightTop)

namespace {

// Keeps whole outline points only: of 40 points, a share of 0.5 keeps 20 and 0.99 keeps 39. The
// fan is closed only at a full share.
void AddPartOfFan(Mesh& mesh, const Rect& rect, std::span<const Vec2> outline, float share, Color color) {
  AddFan(mesh, rect, outline.first(FloorToInt(outline.size() * Clamp01(share))), share >= 1, color);
}

}  // namespace

std::optional<Shape> RoundRectangleImage::Silhouette() const {
  if (GetSprite() || fillPercent < 1) return std::nullopt;
  return RoundedShape(Host()->LocalRect(), Vec4(roundRectangleRadius));
}

void RoundRectangleImage::BuildMesh(Mesh& mesh) {
  const Rect rect = Host()->LocalRect();
  mesh.Use(SpriteTexture());
  AddPartOfFan(mesh, rect, RoundedOutline(rect, Vec4(roundRectangleRadius), segements), fillPercent, color);
}

std::optional<Shape> CircleImage::Silhouette() const {
  if (GetSprite() || fillPercent < 1) return std::nullopt;
  return RoundedShape(Square(), Vec4(Square().width));
}

void CircleImage::BuildMesh(Mesh& mesh) {
  mesh.Use(SpriteTexture());
  AddPartOfFan(mesh, Host()->LocalRect(), EllipseOutline(Square(), segements), fillPercent, color);
}

// The largest square that fits the rectangle, about the same centre. A 200 by 100 rectangle gives
// a side of 100, so the disc is never stretched.
Rect CircleImage::Square() const {
  const Rect rect = Host()->LocalRect();
  return Rect::FromCorners(rect.Center(), rect.Center()).Expanded(std::min(rect.width, rect.height) / 2);
}

// Without points the plain image is drawn. In a 200 by 100 rectangle, the point (0.5, 0.5) lies
// 100 right of the centre and 50 above it. A pivot of (0.5, 0.5) leaves the texture unshifted.
void CustomImage::BuildMesh(Mesh& mesh) {
  if (allPoints.empty()) return Image::BuildMesh(mesh);
  const Rect rect = Host()->LocalRect();
  std::vector<Vec2> outline;
  for (const Vec2 point : allPoints) outline.push_back(rect.Center() + point * rect.Size());
  mesh.Use(SpriteTexture());
  AddFan(mesh, rect, outline, true, color);
  // The polygon's centre shows the point of the sprite that the pivot names.
  for (Vertex& vertex : mesh.vertices) vertex.uv += Host()->Pivot() - 0.5f;
}

void UISkewImage::BuildMesh(Mesh& mesh) {
  Image::BuildMesh(mesh);
  // The order must match the engine's vertices: bottom left, top left, top right, bottom right.
  // Vertices after the fourth take the last offset.
  const Vec2 offsets[] = {offsetLeftButtom, offsetLeftTop, offsetRightTop, offsetRightButtom};
  for (int i = 0; i < mesh.VertexCount(); ++i) mesh.vertices[i].position += offsets[std::min(i, 3)];
  mesh.wantsSmoothEdges = true;
}
