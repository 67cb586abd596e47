#pragma once

#include "engine/base/math.h"

/// The upright part of the canvas that a graphic may draw on.
struct Clip {
  Rect rect;
  /// The innermost rounded mask; its radii are as a shape's, and zero if there is none.
  Rect roundedRect;
  Vec4 radii{0};

  void Narrow(const Rect& area, Vec4 areaRadii) {
    rect = rect.Intersection(area);
    if (areaRadii == Vec4(0)) return;
    roundedRect = area;
    radii = areaRadii;
  }
};

/// The upright box around a rectangle that a matrix has placed.
inline Rect TransformedBounds(const Mat4& matrix, const Rect& rect) {
  const Vec2 middle = rect.Center(), half = rect.Size() / 2.f;
  const Vec2 xAxis(matrix[0]), yAxis(matrix[1]);
  const Vec2 center = Vec2(matrix[3]) + xAxis * middle.x + yAxis * middle.y;
  const Vec2 reach = glm::abs(xAxis) * half.x + glm::abs(yAxis) * half.y;
  return Rect::FromCorners(center - reach, center + reach);
}

/// Neither turned nor mirrored.
inline bool IsUpright(const Mat4& matrix) {
  return matrix[0].y == 0 && matrix[1].x == 0 && matrix[0].x > 0 && matrix[1].y > 0;
}
