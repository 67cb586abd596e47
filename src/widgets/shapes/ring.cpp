/*
 * Builds the ring as two loops of vertices, the hole's edge and the outer edge, joined by a band
 * of triangles. The stored diameter is either a fraction or a length, and `InnerRatio` turns both
 * into the ratio that the mesh needs.
 */
#include "widgets/shapes/ring.h"

#include "engine/ui/shapes.h"

REFLECT(UGUIExtend::Ring, RawImage, segments, normalized, innerCircleDiameter)

namespace UGUIExtend {

void Ring::SetNormalized(bool isNormalized) {
  // Worked out before the flag changes, because `InnerRatio` reads the old unit. With a shorter
  // side of 200, a diameter of 50 becomes 0.25, and 0.25 becomes 50 again.
  const float converted = isNormalized ? InnerRatio() : innerCircleDiameter * ShorterSide();
  if (Change(normalized, isNormalized)) innerCircleDiameter = converted;
}

void Ring::SetNativeSize() {
  Host()->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  RawImage::SetNativeSize();
}

void Ring::BuildMesh(Mesh& mesh) {
  if (segments < 3) return RawImage::BuildMesh(mesh);
  innerCircleDiameter = normalized ? Clamp01(innerCircleDiameter) : std::max(innerCircleDiameter, 0.f);

  const Rect rect = Host()->LocalRect();
  const std::vector<Vec2> outline = EllipseOutline(rect, segments);
  mesh.Use(GetTexture());
  for (const float ratio : {InnerRatio(), 1.f}) {
    for (const Vec2 outer : outline) {
      const Vec2 point = Lerp(rect.Center(), outer, ratio);
      mesh.AddVertex(point, color, UvAt(point, rect));
    }
  }
  // Inner vertices come first, outer ones start at `segments`. With 64 segments the last step
  // joins 63 to 0 and 127 to 64, which closes the ring.
  for (int i = 0; i < segments; ++i) {
    const int next = (i + 1) % segments;
    mesh.AddTriangle(i, next, i + segments);
    mesh.AddTriangle(next, next + segments, i + segments);
  }
  mesh.wantsSmoothEdges = true;
}

float Ring::InnerRatio() const { return InverseLerp(0, normalized ? 1 : ShorterSide(), innerCircleDiameter); }

}  // namespace UGUIExtend
