#pragma once

#include "engine/ui/image.h"

/// An image drawn as a rounded rectangle, or as a fan over part of its outline.
class RoundRectangleImage : public Image {
 public:
  std::optional<Shape> Silhouette() const override;

  // Call `MarkDirty` after changing these.
  /// For each corner.
  int segements = 10;
  int roundRectangleRadius = 1;
  float fillPercent = 1;

 protected:
  void BuildMesh(Mesh& mesh) override;

  REFLECTED(RoundRectangleImage)
};

/// An image drawn as a disc, or as part of one, anticlockwise from the right.
class CircleImage : public Image {
 public:
  std::optional<Shape> Silhouette() const override;

  // Call `MarkDirty` after changing these.
  int segements = 40;
  float fillPercent = 1;

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  Rect Square() const;

  REFLECTED(CircleImage)
};

/// An image drawn as a polygon around its centre.
class CustomImage : public Image {
 public:
  std::optional<Shape> Silhouette() const override { return std::nullopt; }

  /// Fractions of the width and height, from the centre. Call `MarkDirty` after changing them.
  std::vector<Vec2> allPoints;

 protected:
  void BuildMesh(Mesh& mesh) override;

  REFLECTED(CustomImage)
};

/// A simple image whose corners are each moved by an offset.
class UISkewImage : public Image {
 public:
  Vec3 OffsetLeftButtom() const { return offsetLeftButtom; }
  Vec3 OffsetRightButtom() const { return offsetRightButtom; }
  Vec3 OffsetLeftTop() const { return offsetLeftTop; }
  Vec3 OffsetRightTop() const { return offsetRightTop; }
  void SetOffsetLeftButtom(Vec3 offset) { Change(offsetLeftButtom, offset); }
  void SetOffsetRightButtom(Vec3 offset) { Change(offsetRightButtom, offset); }
  void SetOffsetLeftTop(Vec3 offset) { Change(offsetLeftTop, offset); }
  void SetOffsetRightTop(Vec3 offset) { Change(offsetRightTop, offset); }

  std::optional<Shape> Silhouette() const override { return std::nullopt; }

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  Vec3 offsetLeftButtom{0}, offsetRightButtom{0}, offsetLeftTop{0}, offsetRightTop{0};

  REFLECTED(UISkewImage)
};
