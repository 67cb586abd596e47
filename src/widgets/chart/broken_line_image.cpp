/*
 * Builds the filled area from the points, then traces the line over it. The stroke reads its
 * positions back from the mesh, so the image must have written its vertices first.
 */
#include "widgets/chart/broken_line_image.h"

#include "engine/ui/shapes.h"

REFLECT(BrokenLineImage, Image, height, width, allPoints)
REFLECT(BrokenLineStroke, MeshEffect, lineColor, lineWidth)

void BrokenLineImage::BuildMesh(Mesh& mesh) {
  if (allPoints.empty()) return Image::BuildMesh(mesh);
  const Rect rect = Host()->LocalRect();
  const auto add = [&](Vec2 point) {
    // With width 4 and height 50, the point (1, 20) becomes (0.25, 0.4), which serves as both
    // position in the rectangle and texture coordinate.
    const Vec2 share(width == 0 ? 0 : point.x / width, height == 0 ? 0 : point.y / height);
    return mesh.AddVertex(rect.Min() + share * rect.Size(), color, share);
  };
  mesh.Use(SpriteTexture());
  // Vertex i is point i, which the loop below and `BrokenLineStroke` both count on.
  for (const Vec2 point : allPoints) add(point);

  const int last = static_cast<int>(allPoints.size()) - 1;
  for (int left = 1, leftFoot = 0; left + 1 < last; ++left) {
    const int right = left + 1;
    // Each step needs a foot below its right point. With five points, the first step adds vertex 5
    // and the second, being the last, reuses vertex 4.
    const int rightFoot = right + 1 == last ? last : add({allPoints[right].x, 0});
    // The line's own triangle stands on the taller side, so that it is never flat and its edge can be smoothed.
    const bool rises = allPoints[right].y > allPoints[left].y;
    mesh.AddTriangle(left, right, rises ? rightFoot : leftFoot);
    mesh.AddTriangle(leftFoot, rises ? left : right, rightFoot);
    leftFoot = rightFoot;
  }
  mesh.wantsSmoothEdges = true;
}

void BrokenLineStroke::ModifyMesh(Mesh& mesh) {
  std::vector<Vec2> line;
  const size_t count = GetComponent<BrokenLineImage>()->allPoints.size();
  for (size_t i = 1; i + 1 < count; ++i) line.push_back(mesh.vertices.at(i).position);

  const float radius = lineWidth / 2;
  for (const Vec2 joint : line) {
    // A disc on each point rounds the joints and both ends.
    AddShape(mesh, RoundedShape(Rect::FromCorners(joint - radius, joint + radius), Vec4(radius)), lineColor);
  }
  mesh.Use(nullptr);
  for (size_t i = 1; i < line.size(); ++i) {
    const Vec2 from = line[i - 1], to = line[i];
    // Equal points have no direction, and normalizing a zero vector would give NaN.
    if (from == to) continue;
    const Vec2 side = glm::normalize(Vec2(from.y - to.y, to.x - from.x)) * radius;
    const int first = mesh.VertexCount();
    for (const Vec2 corner : {from - side, from + side, to + side, to - side}) mesh.AddVertex(corner, lineColor);
    mesh.AddTriangle(first, first + 1, first + 2);
    mesh.AddTriangle(first + 2, first + 3, first);
  }
}
