#pragma once

#include <vector>

#include "engine/render/clip.h"
#include "engine/ui/graphic.h"

/// A graphic, with what its ancestors do to it.
struct PlacedGraphic {
  static constexpr int kNoStencil = -1;

  Graphic* graphic = nullptr;
  Clip clip;
  float alpha = 1;
  int sortingOrder = 0;
  /// The innermost mask that needs the stencil, among the `Stencils`.
  int stencil = kNoStencil;
  bool takesPointer = true;
  /// A mask that only lends its shape.
  bool isHidden = false;
};

/// The graphics of a tree in drawing order, for the painter and for the hit test. Valid until the scene changes.
class VisibleScene {
 public:
  /// Leaves out what is faded away, clipped away or outside `view`, and the device's canvases unless `withDevice`.
  void CollectForDrawing(const SceneObject& root, const Rect& view, bool withDevice = true);
  /// Keeps what takes the pointer at `point`, filters aside.
  void CollectAt(const SceneObject& root, Vec2 point);

  std::span<const PlacedGraphic> Graphics() const { return graphics; }
  std::span<const PlacedGraphic> Stencils() const { return stencils; }
  /// How many objects the last collection looked into: a long list's rows out of reach are not.
  size_t Walked() const { return walked; }

 private:
  void Collect(const SceneObject& root);
  void Visit(const SceneObject& object, PlacedGraphic state);
  /// The rows of a list that lines them up in their order.
  void VisitLine(const SceneObject& line, int axis, const PlacedGraphic& state);
  bool Wants(const PlacedGraphic& placed) const;
  bool IsFarOut(const SceneObject& row, const Clip& clip) const;
  void ApplyMask(PlacedGraphic& state);

  Rect view;
  /// How far from what can be seen a list's rows are still looked into: the larger of the view and the screen.
  float reach = 0;
  std::optional<Vec2> pointer;
  bool withDevice = true;
  size_t walked = 0;
  std::vector<PlacedGraphic> graphics, stencils;
};
