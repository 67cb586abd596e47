#pragma once

#include "engine/ui/image.h"

/// A card, pill, disc or ring that is smooth at any size, with a border, a soft shadow and a gradient.
///
///     <Surface color="white" radius="32" shadow-color="#0000001A" shadow-blur="24" shadow-offset="0 -6"/>
///     <Surface gradient="#3CB560; #1E9478" gradient-angle="135" radius="999"/>
///     <Surface radius="999" thickness="24" round-caps="true" type="filled" fill-method="radial" fill-amount="0.7"/>
///
/// The colour multiplies the gradient and the sprite, and its alpha fades the shadow and the border too. For a border
/// around nothing, use `thickness`. A linear fill shortens the surface and keeps its ends round.
class Surface : public Image {
 public:
  /// Evenly spaced colours; none for a plain surface.
  void SetGradient(std::vector<Color> colors) { Change(gradient, colors); }
  void SetGradientAngle(float degrees) { Change(gradientAngle, degrees); }
  Color BorderColor() const { return borderColor; }
  void SetBorderColor(Color newColor) { Change(borderColor, newColor); }
  void SetBorderWidth(float width) { Change(borderWidth, width); }
  void SetShadowColor(Color newColor) { Change(shadowColor, newColor); }
  void SetThickness(float width) { Change(thickness, width); }

  std::optional<Shape> Silhouette() const override;

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  /// Where the body is one quad of one colour whose shape is whole there, with no corner or edge: all of a plain body,
  /// or empty.
  Rect WholePart(const Shape& body) const;
  /// `body` is where the body, drawn over it, is whole, or empty.
  /// `body` is where the body is whole, and `edges` holds it, where its straight edges are whole.
  void AddShadow(Mesh& mesh, Shape shape, const Rect& body, const Rect& edges) const;
  void AddBody(Mesh& mesh, const Shape& shape) const;

  std::vector<Color> gradient;
  /// Where the gradient runs to, in degrees clockwise from up: 90 is left to right, 180 top to bottom.
  float gradientAngle = 180;
  /// The border lies inside the edge.
  float borderWidth = 0;
  Color borderColor = Color::Black();
  Color shadowColor = Color::Clear();
  float shadowBlur = 0, shadowSpread = 0;
  Vec2 shadowOffset{0};
  /// Above 0, the surface is only a band this wide: a ring or a frame.
  float thickness = 0;
  bool roundCaps = false;

  REFLECTED(Surface)
};
