#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/visible_scene.h"

/// Turns a tree of objects into a draw list. It is a service, so that its buffers and its atlas are kept.
class Painter {
 public:
  /// What a target of `size` pixels shows of `view`. Valid until the next call.
  const DrawList& Paint(const SceneObject& root, const Rect& view, glm::ivec2 size);
  /// The whole canvas, in real pixels.
  const DrawList& PaintScreen();

 private:
  void Add(const PlacedGraphic& placed, StencilUse use);
  /// Pops and pushes masks until `stencil` is the innermost.
  void EnterStencil(int stencil);

  VisibleScene scene;
  DrawList list;
  std::vector<int> pushedStencils;
};
