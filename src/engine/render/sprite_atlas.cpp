#include "engine/render/sprite_atlas.h"

#include <cmath>

namespace {

/// A screen of few pictures needs one page, and the home screen fills most of one. A new page is only made and
/// cleared: nothing is copied, so one opening in the middle of a game's round does not hold up its frame.
constexpr int kPageWidth = 2048, kPageHeight = 512;
constexpr size_t kMostPages = 4;
constexpr int kLargestSide = 384;
constexpr int kShelfStep = 16;
constexpr float kLevelsPerHalving = 2;
constexpr float kDeepestLevel = 12;
// A copy a little finer than the screen stays crisp between pixels.
constexpr float kOversampling = 1.15f;
// A screen that overflows the sheet by itself must not have it refilled in every frame.
constexpr int kFewestFramesBetweenRecyclings = 120;

}  // namespace

std::optional<SpriteAtlas::Spot> SpriteAtlas::Place(const TexturePtr& texture, float pixelsPerTexel) {
  if (texture->IsChanging() || !(pixelsPerTexel > 0)) return std::nullopt;
  const int level = std::clamp(-std::log2(pixelsPerTexel * kOversampling) * kLevelsPerHalving, 0.f, kDeepestLevel);
  const std::pair<const Texture*, int> key(texture.get(), level);
  if (const auto known = entries.find(key); known != entries.end() && !known->second.source.expired()) {
    return known->second.spot;
  }

  const glm::ivec2 size = glm::ceil(Vec2(texture->Size()) * std::exp2(-level / kLevelsPerHalving));
  if (std::max(size.x, size.y) > kLargestSide) return std::nullopt;
  const std::optional<Spot> spot = Allocate(size);
  if (!spot) return std::nullopt;
  spot->page->Write(spot->area.x, spot->area.y, texture->GetPicture().Scaled(size.x, size.y));
  texture->DropPixels();
  entries[key] = {texture, *spot};
  return spot;
}

void SpriteAtlas::RecycleIfFull() {
  if (++framesSinceRecycling < kFewestFramesBetweenRecyclings || !isFull) return;
  entries.clear();
  shelves.clear();
  isFull = false;
  framesSinceRecycling = 0;
}

std::optional<SpriteAtlas::Spot> SpriteAtlas::Allocate(glm::ivec2 size) {
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(
      shelves, [&](const Shelf& each) { return each.height == height && each.usedWidth + size.x <= kPageWidth; });
  if (shelf == shelves.end()) {
    Shelf added{0, 0, height, 0};
    if (!shelves.empty()) {
      const Shelf& last = shelves.back();
      const int y = last.y + last.height;
      added = y + height <= kPageHeight ? Shelf{last.page, y, height, 0} : Shelf{last.page + 1, 0, height, 0};
    }
    if (added.page == kMostPages) {
      isFull = true;
      return std::nullopt;
    }
    if (added.page == pages.size()) pages.push_back(Texture::CreateBlank(kPageWidth, kPageHeight));
    shelf = shelves.insert(shelves.end(), added);
  }
  return Spot{pages[shelf->page],
              {std::exchange(shelf->usedWidth, shelf->usedWidth + size.x), shelf->y, size.x, size.y}};
}
