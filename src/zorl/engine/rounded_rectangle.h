#pragma once

#include "engine/ui/image.h"

namespace Zorl::UnityCoreModule::UI {

/// A rectangle whose four corners are rounded each by itself, in a texture or in plain colour.
class RoundedRectangle : public RawImage {
 public:
  /// For each corner.
  int Segments() const { return segments; }
  void SetSegments(int count) { Change(segments, count); }
  /// Whether the radii are fractions of the shorter side. Changing it converts them.
  bool Normalized() const { return normalized; }
  void SetNormalized(bool isNormalized);

  float UpperLeftCornerRadius() const { return upperLeftCornerRadius; }
  float UpperRightCornerRadius() const { return upperRightCornerRadius; }
  float LowerLeftCornerRadius() const { return lowerLeftCornerRadius; }
  float LowerRightCornerRadius() const { return lowerRightCornerRadius; }
  void SetUpperLeftCornerRadius(float value) { Change(upperLeftCornerRadius, value); }
  void SetUpperRightCornerRadius(float value) { Change(upperRightCornerRadius, value); }
  void SetLowerLeftCornerRadius(float value) { Change(lowerLeftCornerRadius, value); }
  void SetLowerRightCornerRadius(float value) { Change(lowerRightCornerRadius, value); }
  /// Upper left, upper right, lower left, lower right.
  Vec4 CornerRadii() const;
  void SetCornerRadii(Vec4 radii);

  void SetNativeSize() override;

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  float ShorterSide() const { return std::min(Host()->Size().x, Host()->Size().y); }
  /// The radii as fractions of the shorter side.
  Vec4 Fractions() const;

  int segments = 16;
  bool normalized = true;
  float upperLeftCornerRadius = 0, upperRightCornerRadius = 0, lowerLeftCornerRadius = 0, lowerRightCornerRadius = 0;

  REFLECTED(RoundedRectangle)
};

}  // namespace Zorl::UnityCoreModule::UI
