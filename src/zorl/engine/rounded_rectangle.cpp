/*
 * Draws an image with rounded corners as a fan around an outline. The radii are stored either as
 * lengths or as fractions of the shorter side, and `Fractions` brings both to one form for
 * drawing.
 */
#include "zorl/engine/rounded_rectangle.h"

#include "engine/ui/shapes.h"

REFLECT(Zorl::UnityCoreModule::UI::RoundedRectangle, RawImage, segments, normalized, upperLeftCornerRadius,
        upperRightCornerRadius, lowerLeftCornerRadius, lowerRightCornerRadius)

namespace Zorl::UnityCoreModule::UI {

void RoundedRectangle::SetNormalized(bool isNormalized) {
  // Must be worked out before the flag changes, as `Fractions` reads it. With a shorter side of
  // 100, a radius of 20 becomes 0.2.
  const Vec4 converted = isNormalized ? Fractions() : CornerRadii() * ShorterSide();
  if (Change(normalized, isNormalized)) SetCornerRadii(converted);
}

Vec4 RoundedRectangle::CornerRadii() const {
  return {upperLeftCornerRadius, upperRightCornerRadius, lowerLeftCornerRadius, lowerRightCornerRadius};
}

void RoundedRectangle::SetCornerRadii(Vec4 radii) {
  SetUpperLeftCornerRadius(radii[0]);
  SetUpperRightCornerRadius(radii[1]);
  SetLowerLeftCornerRadius(radii[2]);
  SetLowerRightCornerRadius(radii[3]);
}

void RoundedRectangle::SetNativeSize() {
  Host()->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  RawImage::SetNativeSize();
}

void RoundedRectangle::BuildMesh(Mesh& mesh) {
  if (CornerRadii() == Vec4(0)) return RawImage::BuildMesh(mesh);
  // Lengths are only kept from going negative here; their upper limit applies to the drawing
  // alone.
  SetCornerRadii(normalized ? Fractions() : glm::max(CornerRadii(), 0.f));

  const Rect rect = Host()->LocalRect();
  const Vec4 radii = Fractions() * ShorterSide();
  mesh.Use(GetTexture());
  // The outline takes the corners in order around the rectangle, so the lower two swap places.
  AddFan(mesh, rect, RoundedOutline(rect, {radii[0], radii[1], radii[3], radii[2]}, segments), true, color);
}

Vec4 RoundedRectangle::Fractions() const {
  const float unit = normalized ? 1 : ShorterSide();
  // At most half the shorter side, so two corners never overlap; an empty rectangle gets none.
  return unit > 0 ? glm::clamp(CornerRadii() / unit, 0.f, 0.5f) : Vec4(0);
}

}  // namespace Zorl::UnityCoreModule::UI
