#include "engine/render/sprite_atlas.h"

#include <cmath>

namespace {

constexpr int kSheetSide = 2048;
/// The sheet starts this tall and doubles when it runs out of rows, so that a screen of few pictures pays for few: home
/// fills most of it. Growing copies what the sheet holds, a frame of about 10 ms in a software rasteriser.
constexpr int kFirstSheetHeight = 512;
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
  auto shelf = std::ranges::find_if(
      shelves, [&](const Shelf& each) { return each.height == height && each.usedWidth + size.x <= kSheetSide; });
  if (shelf == shelves.end()) {
    const int y = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
    if (y + height > kSheetSide) {
      isFull = true;
      return std::nullopt;
    }
    MakeRoomFor(y + height);
    shelf = shelves.insert(shelves.end(), {y, height, 0});
  }
  return PixelRect{std::exchange(shelf->usedWidth, shelf->usedWidth + size.x), shelf->y, size.x, size.y};
}

void SpriteAtlas::MakeRoomFor(int rows) {
  int height = sheet ? sheet->Height() : kFirstSheetHeight;
  while (height < rows) height *= 2;
  if (!sheet) {
    sheet = Texture::CreateBlank(kSheetSide, height);
  } else if (height > sheet->Height()) {
    sheet->Grow({kSheetSide, height});
  }
}
