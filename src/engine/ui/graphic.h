#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

/// Something that is drawn in its object's rectangle, and that the pointer can hit there.
class Graphic : public Component {
 public:
  Color GetColor() const { return color; }
  virtual void SetColor(Color newColor) { Change(color, newColor); }
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { SetColor(color.WithAlpha(alpha)); }
  /// Multiplies the finished mesh and leaves the colour alone: for the pressed and disabled looks of controls.
  Color Tint() const { return tint; }
  void SetTint(Color newTint);

  bool IsRaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool isTarget) { raycastTarget = isTarget; }
  /// Where the pointer hits it, in the object's space.
  Rect HitRect() const { return Host()->LocalRect().Expanded(hitMargin); }

  Material GetMaterial() const { return material; }
  float MaterialAmount() const { return materialAmount; }
  void SetMaterial(Material newMaterial, float amount = 0);

  /// The mesh with its effects. It is built again after `MarkDirty`, and when the rectangle or the pixel scale changed.
  const Mesh& GetMesh();
  void MarkDirty();
  /// A box in the object's space that holds all it draws; what is out of sight by this box is not even built.
  virtual Rect DrawnBounds();
  /// How many glyphs building its mesh would rasterise, at most: none while the mesh that it has is current.
  int NewGlyphs() const { return IsMeshStale() ? GlyphsToMake() : 0; }
  /// The rounded rectangle that it fills, if it is one. A `Mask` then clips smoothly, and without the stencil.
  virtual std::optional<Shape> Silhouette() const { return std::nullopt; }

  void OnFieldChanged() override { MarkDirty(); }

 protected:
  /// Fills an empty mesh, colour included; by default with the rectangle. It must not change the scene.
  virtual void BuildMesh(Mesh& mesh);
  /// The glyphs not yet rasterised that `BuildMesh` would draw, counted as often as they are drawn.
  virtual int GlyphsToMake() const { return 0; }

  /// Sets a field that the mesh depends on. True if it changed.
  template <class T>
  bool Change(T& field, const std::type_identity_t<T>& value) {
    if (field == value) return false;
    field = value;
    MarkDirty();
    return true;
  }

  Color color;
  bool raycastTarget = true;

 private:
  bool IsMeshStale() const;

  float hitMargin = 0;
  Material material = Material::Normal;
  float materialAmount = 0;
  Color tint;

  Mesh builtMesh;
  Rect builtRect, builtBounds;
  float builtPixelScale = 0;
  bool isDirty = true;

  REFLECTED(Graphic)
};

/// Alters the mesh of the graphic on its object. Several apply in their order on the object.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(Mesh& mesh) = 0;

  /// Has the graphic built again.
  void Refresh();
  void OnFieldChanged() override { Refresh(); }

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override { Refresh(); }

  REFLECTED(MeshEffect)
};
