#pragma once

#include <map>
#include <optional>

#include "engine/render/texture.h"

/// Packs pictures that are small on the screen into one texture, each shrunk to about the size it is drawn at.
/// So they share draw calls, and stay sharp without mipmaps.
class SpriteAtlas {
 public:
  /// No picture is packed larger than this on a side.
  static constexpr int kLargestSide = 384;

  /// The size that a picture of `size` is packed at when drawn at `pixelsPerTexel`; nothing if it is drawn on its own.
  static std::optional<glm::ivec2> PackedSize(glm::ivec2 size, float pixelsPerTexel);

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
  /// A stretch of the sheet's columns that is used from the top down to `bottom`, its first free row.
  struct Span {
    int x, width, bottom;
  };

  std::optional<PixelRect> Allocate(glm::ivec2 size);
  /// The highest place of the sheet as it is that takes `size`, taken; nothing if none does.
  std::optional<PixelRect> TakeRoom(glm::ivec2 size);
  /// Doubles the sheet's height or its width. False once it is as large as it gets.
  bool Grow();

  TexturePtr sheet;
  /// By texture and level of shrinking.
  std::map<std::pair<const Texture*, int>, Entry> entries;
  /// What is used of the sheet, as seen from below: spans side by side, left to right, across its whole width.
  std::vector<Span> skyline;
  bool isFull = false;
  int framesSinceRecycling = 0;
};
