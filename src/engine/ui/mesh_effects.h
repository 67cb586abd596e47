#pragma once

#include "engine/ui/graphic.h"

/// Multiplies a graphic by a colour that changes from its top to its bottom, or from its left to its right.
class Gradient : public MeshEffect {
 public:
  Color TopColor() const { return topColor; }
  Color BottomColor() const { return bottomColor; }
  void SetColors(Color top, Color bottom);

  void ModifyMesh(Mesh& mesh) override;

 private:
  Color topColor, bottomColor;
  /// The top colour is then on the left.
  bool horizontal = false;

  REFLECTED(Gradient)
};

/// Draws a shifted copy of a graphic behind it, in one colour.
class Shadow : public MeshEffect {
 public:
  Color EffectColor() const { return effectColor; }
  void SetEffectColor(Color color);
  Vec2 EffectDistance() const { return effectDistance; }
  void SetEffectDistance(Vec2 distance);

  void ModifyMesh(Mesh& mesh) override;

 protected:
  /// Puts a copy behind the mesh for each direction, which is multiplied by the effect's distance.
  void AddCopies(Mesh& mesh, std::span<const Vec2> directions) const;

 private:
  Color effectColor = Color::Black().WithAlpha(0.5f);
  Vec2 effectDistance{1, -1};
  /// The copies fade with the graphic.
  bool useGraphicAlpha = true;

  REFLECTED(Shadow)
};

/// Draws eight copies of a graphic around it, which read as an outline.
class Outline : public Shadow {
 public:
  void ModifyMesh(Mesh& mesh) override;

  REFLECTED(Outline)
};
