#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"

/// Covers everything but a hole that follows a target, and lets the pointer through only inside that target.
class HollowMask : public Graphic, public RaycastFilter {
 public:
  const Ref<SceneObject>& Target() const { return target; }
  /// Null closes the hole.
  void SetTarget(const Ref<SceneObject>& newTarget);

  bool AcceptsPoint(Vec2 world) const override { return !target || !target->ContainsWorldPoint(world); }

 protected:
  /// The hole for a target with these bounds, both in the mask's space.
  virtual Rect HoleAround(const Rect& bounds) const = 0;
  virtual void BuildFrame(Mesh& mesh, const Rect& hole) const = 0;

 private:
  void LateUpdate() override { RefreshView(); }
  void BuildMesh(Mesh& mesh) final;
  void RefreshView();

  OptionalRef<SceneObject> target;
  std::optional<Rect> currentHole;

  REFLECTED(HollowMask)
};

/// A mask with a square-cornered hole a little larger than its target.
class SelfMaskSet : public HollowMask {
 public:
  /// For trying out a button in the hole.
  void OnButtonClick();

 private:
  Rect HoleAround(const Rect& bounds) const override;
  void BuildFrame(Mesh& mesh, const Rect& hole) const override;

  REFLECTED(SelfMaskSet)
};

/// A mask with a round-cornered hole.
class HollowOutMask : public HollowMask {
 public:
  /// The hole's offset from the target, and its margin around it.
  Vec2 postion{0};
  int border = 10;

 private:
  Rect HoleAround(const Rect& bounds) const override;
  void BuildFrame(Mesh& mesh, const Rect& hole) const override;
  /// Adds the hole's ring of vertices, anticlockwise from its right side.
  void Rangle(Mesh& mesh, const Rect& hole) const;

  /// How much wider and higher than its object the mask is drawn.
  int outline = 0;
  /// For each corner.
  int segements = 10;
  int roundRectangleRadius = 1;

  REFLECTED(HollowOutMask)
};
