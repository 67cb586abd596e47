#pragma once

#include <map>
#include <optional>

#include "engine/render/texture.h"

/// Packs pictures that are small on the screen into a few pages of one size, each picture shrunk to about the size it
/// is drawn at. So they share draw calls, and stay sharp without mipmaps.
class SpriteAtlas {
 public:
  struct Spot {
    TexturePtr page;
    PixelRect area;
  };

  /// Where the texture lies when drawn at `pixelsPerTexel`; nothing if it has to be drawn on its own.
  std::optional<Spot> Place(const TexturePtr& texture, float pixelsPerTexel);
  /// Starts afresh if it ran out of room. Call it between frames.
  void RecycleIfFull();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    Spot spot;
  };
  struct Shelf {
    size_t page;
    int y, height, usedWidth;
  };

  std::optional<Spot> Allocate(glm::ivec2 size);

  /// Made as they are first needed, and kept when the atlas starts afresh.
  std::vector<TexturePtr> pages;
  /// By texture and level of shrinking.
  std::map<std::pair<const Texture*, int>, Entry> entries;
  std::vector<Shelf> shelves;
  bool isFull = false;
  int framesSinceRecycling = 0;
};
