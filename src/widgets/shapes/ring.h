#pragma once

#include "engine/ui/image.h"

namespace UGUIExtend {

/// An ellipse with a hole, in a texture or in plain colour.
class Ring : public RawImage {
 public:
  int Segments() const { return segments; }
  void SetSegments(int count) { Change(segments, count); }
  /// Whether the inner diameter is a fraction of the shorter side. Changing it converts the diameter.
  bool Normalized() const { return normalized; }
  void SetNormalized(bool isNormalized);
  float InnerCircleDiameter() const { return innerCircleDiameter; }
  void SetInnerCircleDiameter(float diameter) { Change(innerCircleDiameter, diameter); }

  void SetNativeSize() override;

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  float ShorterSide() const { return std::min(Host()->Size().x, Host()->Size().y); }
  float InnerRatio() const;

  int segments = 64;
  bool normalized = true;
  float innerCircleDiameter = 0;

  REFLECTED(Ring)
};

}  // namespace UGUIExtend
