#include "engine/render/sprite_atlas.h"

#include <cmath>

namespace {

/// The sheet starts this large, and doubles its height or its width whenever it runs out of room, so that a screen of
/// few pictures pays for few: home fills most of the first. Growing copies what the sheet holds, a frame of about
/// 10 ms in a software rasteriser.
constexpr glm::ivec2 kFirstSheetSize{512, 512};
constexpr int kLargestSheetSide = 2048;
constexpr int kLargestSide = 384;
constexpr int kShelfStep = 16;
constexpr float kLevelsPerHalving = 2;
constexpr float kDeepestLevel = 12;
// A copy a little finer than the screen stays crisp between pixels.
constexpr float kOversampling = 1.15f;
// A screen that overflows the sheet by itself must not have it refilled in every frame.
constexpr int kFewestFramesBetweenRecyclings = 120;

}  // namespace

std::optional<PixelRect> SpriteAtlas::Place(const TexturePtr& texture, float pixelsPerTexel) {
  if (texture->IsChanging() || !(pixelsPerTexel > 0)) return std::nullopt;
  const int level = std::clamp(-std::log2(pixelsPerTexel * kOversampling) * kLevelsPerHalving, 0.f, kDeepestLevel);
  const std::pair<const Texture*, int> key(texture.get(), level);
  if (const auto known = entries.find(key); known != entries.end() && !known->second.source.expired()) {
    return known->second.area;
  }

  const glm::ivec2 size = glm::ceil(Vec2(texture->Size()) * std::exp2(-level / kLevelsPerHalving));
  if (std::max(size.x, size.y) > kLargestSide) return std::nullopt;
  const std::optional<PixelRect> area = Allocate(size);
  if (!area) return std::nullopt;
  sheet->Write(area->x, area->y, texture->GetPicture().Scaled(size.x, size.y));
  texture->DropPixels();
  entries[key] = {texture, *area};
  return area;
}

void SpriteAtlas::RecycleIfFull() {
  if (++framesSinceRecycling < kFewestFramesBetweenRecyclings || !isFull) return;
  entries.clear();
  shelves.clear();
  isFull = false;
  framesSinceRecycling = 0;
}

std::optional<PixelRect> SpriteAtlas::Allocate(glm::ivec2 size) {
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  if (!sheet) sheet = Texture::CreateBlank(kFirstSheetSize.x, kFirstSheetSize.y);
  for (;;) {
    const auto shelf = std::ranges::find_if(
        shelves, [&](const Shelf& each) { return each.height == height && each.usedWidth + size.x <= sheet->Width(); });
    if (shelf != shelves.end()) {
      return PixelRect{std::exchange(shelf->usedWidth, shelf->usedWidth + size.x), shelf->y, size.x, size.y};
    }
    const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (y + height <= sheet->Height()) {
      shelves.push_back({y, height, 0});
    } else if (!Grow()) {
      isFull = true;
      return std::nullopt;
    }
  }
}

bool SpriteAtlas::Grow() {
  const glm::ivec2 size = sheet->Size();
  // Twice as tall as wide at most, so that the shelves it has can take more when it widens.
  if (size.y < 2 * size.x && size.y < kLargestSheetSide) {
    sheet->Grow({size.x, size.y * 2});
  } else if (size.x < kLargestSheetSide) {
    sheet->Grow({size.x * 2, size.y});
  } else {
    return false;
  }
  return true;
}
