#pragma once

#include <map>
#include <optional>

#include "engine/render/texture.h"

/// Packs pictures that are small on the screen into one texture, each shrunk to about the size it is drawn at.
/// So they share draw calls, and stay sharp without mipmaps.
class SpriteAtlas {
 public:
  /// Where the texture lies in `Sheet()` when drawn at `pixelsPerTexel`; nothing if it has to be drawn on its own.
  std::optional<PixelRect> Place(const TexturePtr& texture, float pixelsPerTexel);
  const TexturePtr& Sheet() const { return sheet; }
  /// Starts afresh if it ran out of room. Call it between frames.
  void RecycleIfFull();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    PixelRect area;
  };
  struct Shelf {
    int y, height, usedWidth;
  };

  std::optional<PixelRect> Allocate(glm::ivec2 size);
  /// Doubles the sheet's height or its width. False once it is as large as it gets.
  bool Grow();

  TexturePtr sheet;
  /// By texture and level of shrinking.
  std::map<std::pair<const Texture*, int>, Entry> entries;
  std::vector<Shelf> shelves;
  bool isFull = false;
  int framesSinceRecycling = 0;
};
