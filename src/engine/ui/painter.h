#pragma once

#include "engine/render/draw_list.h"
#include "engine/ui/visible_scene.h"

/// Turns a tree of objects into a draw list. It is a service, so that its buffers and its atlas are kept.
class Painter {
 public:
  /// What a target of `size` pixels shows of `view`. Valid until the next call.
  const DrawList& Paint(const SceneObject& root, const Rect& view, glm::ivec2 size);
  /// The whole canvas, in real pixels. Pictures never drawn before are loaded on the picture threads once they come
  /// into sight, and drawn once loaded, a few a frame, so that a screen full of new ones comes in over a few frames
  /// rather than stalling one on them; `isWhole` waits for none. Texts whose glyphs are new come a few dozen glyphs a
  /// frame in the same way, unless `hasEveryText`, as a screen that opens has, or `isWhole`.
  const DrawList& PaintScreen(bool isWhole = false, bool hasEveryText = false);
  /// The whole canvas without what the device draws over the app: the app's picture of itself.
  const DrawList& PaintApp();
  /// Whether the last screen left out a new picture in sight: the screen needs drawing again.
  bool IsPartial() const { return isPartial; }
  /// Whether the last screen left out a picture in sight, loaded or not: it is not yet all there.
  bool HasLeftOut() const { return hasLeftOut; }
  /// Whether the last screen left out a picture in sight that has yet to load.
  bool AwaitsLoading() const { return awaitsLoading; }
  /// The last list painted.
  const DrawList& LastList() const { return list; }
  /// What the last list was painted from.
  const VisibleScene& LastScene() const { return scene; }

 private:
  const DrawList& Paint(const SceneObject& root, const Rect& view, glm::ivec2 size, bool spreadsPictures,
                        bool spreadsGlyphs, bool withDevice = true);
  /// Whether the graphic's new picture waits: out of sight until it comes into sight, in sight until it has loaded and
  /// then for the next frame if this one would draw more than its share. If not, it is counted in that share.
  bool Postpones(const PlacedGraphic& placed, const Rect& view);
  /// Whether the graphic waits for the next frame to rasterise its new glyphs, this one having made its share, or is
  /// out of sight. If not, they are counted in the share.
  bool PostponesGlyphs(const PlacedGraphic& placed, const Rect& view);
  DrawState StateOf(const PlacedGraphic& placed, StencilUse use) const;
  /// For each graphic, the opaque quads drawn after it that hide what lies under them: `hiddenBy[i]` is a range of
  /// `hidingBoxes`.
  void FindHiding(std::span<const PlacedGraphic> graphics, bool spreadsPictures);
  void Add(const PlacedGraphic& placed, StencilUse use, std::span<const PixelBox> hiddenBy = {});
  /// Pops and pushes masks until `stencil` is the innermost.
  void EnterStencil(int stencil);

  VisibleScene scene;
  DrawList list;
  std::vector<int> pushedStencils;
  std::vector<PixelBox> hidingBoxes;
  std::vector<std::pair<size_t, size_t>> hiddenBy;
  /// Of the target being painted.
  Vec2 pixelsPerUnit{1};
  int newPictures = 0, newGlyphs = 0;
  /// New pictures in sight that this frame leaves waiting, loading or loaded.
  int picturesWaiting = 0;
  bool isPartial = false;
  bool hasLeftOut = false;
  bool awaitsLoading = false;
};
