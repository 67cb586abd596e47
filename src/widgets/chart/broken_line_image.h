#pragma once

#include "engine/ui/image.h"

/// The filled area under a line. Without points it is a plain image.
class BrokenLineImage : public Image {
 public:
  std::optional<Shape> Silhouette() const override { return std::nullopt; }

  // Call `MarkDirty` after changing these.
  /// The extent of the values, which is stretched over the rectangle.
  float height = 0, width = 0;
  /// A point on the baseline, the line from left to right, and another point on the baseline.
  std::vector<Vec2> allPoints;

 protected:
  void BuildMesh(Mesh& mesh) override;
  void OnEnable() override { MarkDirty(); }

  REFLECTED(BrokenLineImage)
};

/// Traces the line of the `BrokenLineImage` on its object.
class BrokenLineStroke : public MeshEffect {
 public:
  void ModifyMesh(Mesh& mesh) override;

 private:
  Color lineColor = Color::Black();
  float lineWidth = 6;

  REFLECTED(BrokenLineStroke)
};
