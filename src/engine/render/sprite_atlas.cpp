#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>

namespace {

/// The sheet starts this large, and doubles its height or its width whenever it runs out of room, so that a screen of
/// few pictures pays for few: home fills half of the first, and the courses tab's covers the rest. Growing makes a
/// texture and copies what the sheet holds, a frame of 5 to 10 ms in a software rasteriser.
constexpr glm::ivec2 kFirstSheetSize{512, 1024};
constexpr int kLargestSheetSide = 2048;
constexpr float kLevelsPerHalving = 2;
constexpr float kDeepestLevel = 12;
// A copy a little finer than the screen stays crisp between pixels.
constexpr float kOversampling = 1.15f;
// A screen that overflows the sheet by itself must not have it refilled in every frame.
constexpr int kFewestFramesBetweenRecyclings = 120;

/// The level of shrinking of a picture drawn at `pixelsPerTexel`.
int LevelFor(float pixelsPerTexel) {
  return std::clamp(-std::log2(pixelsPerTexel * kOversampling) * kLevelsPerHalving, 0.f, kDeepestLevel);
}

glm::ivec2 SizeAt(glm::ivec2 size, int level) { return glm::ceil(Vec2(size) * std::exp2(-level / kLevelsPerHalving)); }

}  // namespace

std::optional<glm::ivec2> SpriteAtlas::PackedSize(glm::ivec2 size, float pixelsPerTexel) {
  if (!(pixelsPerTexel > 0)) return std::nullopt;
  const glm::ivec2 packed = SizeAt(size, LevelFor(pixelsPerTexel));
  if (std::max(packed.x, packed.y) > kLargestSide) return std::nullopt;
  return packed;
}

std::optional<PixelRect> SpriteAtlas::Place(const TexturePtr& texture, float pixelsPerTexel) {
  if (texture->IsChanging() || !(pixelsPerTexel > 0)) return std::nullopt;
  const int level = LevelFor(pixelsPerTexel);
  const std::pair<const Texture*, int> key(texture.get(), level);
  if (const auto known = entries.find(key); known != entries.end() && !known->second.source.expired()) {
    return known->second.area;
  }

  const glm::ivec2 size = SizeAt(texture->Size(), level);
  if (std::max(size.x, size.y) > kLargestSide) return std::nullopt;
  const std::optional<PixelRect> area = Allocate(size);
  if (!area) return std::nullopt;
  sheet->Write(area->x, area->y, texture->ShrunkTo(size));
  texture->DropPixels();
  entries[key] = {texture, *area};
  return area;
}

void SpriteAtlas::RecycleIfFull() {
  if (++framesSinceRecycling < kFewestFramesBetweenRecyclings || !isFull) return;
  entries.clear();
  skyline.clear();
  isFull = false;
  framesSinceRecycling = 0;
}

// Each picture goes as high up the sheet as it can, and of two places as high, to the left: pictures of every size
// share the rows, where shelves of one height each left most of their width empty and grew the sheet for the next size.
std::optional<PixelRect> SpriteAtlas::Allocate(glm::ivec2 size) {
  if (!sheet) sheet = Texture::CreateBlank(kFirstSheetSize.x, kFirstSheetSize.y);
  if (skyline.empty()) skyline.push_back({0, sheet->Width(), 0});
  for (;;) {
    if (const std::optional<PixelRect> area = TakeRoom(size)) return area;
    if (!Grow()) {
      isFull = true;
      return std::nullopt;
    }
  }
}

std::optional<PixelRect> SpriteAtlas::TakeRoom(glm::ivec2 size) {
  size_t best = skyline.size();
  int bestTop = sheet->Height();
  for (size_t first = 0; first < skyline.size() && skyline[first].x + size.x <= sheet->Width(); ++first) {
    int top = 0;
    for (size_t under = first; under < skyline.size() && skyline[under].x < skyline[first].x + size.x; ++under) {
      top = std::max(top, skyline[under].bottom);
    }
    if (top < bestTop) {
      bestTop = top;
      best = first;
    }
  }
  if (best == skyline.size() || bestTop + size.y > sheet->Height()) return std::nullopt;

  // The picture's span replaces those that it lies over, and shortens one that it lies partly over.
  const int x = skyline[best].x, right = x + size.x;
  auto covered = skyline.begin() + best, after = covered;
  while (after != skyline.end() && after->x + after->width <= right) ++after;
  if (after != skyline.end() && after->x < right) {
    after->width -= right - after->x;
    after->x = right;
  }
  auto placed = skyline.insert(skyline.erase(covered, after), {x, size.x, bestTop + size.y});
  if (placed + 1 != skyline.end() && (placed + 1)->bottom == placed->bottom) {
    placed->width += (placed + 1)->width;
    skyline.erase(placed + 1);
  }
  if (placed != skyline.begin() && (placed - 1)->bottom == placed->bottom) {
    (placed - 1)->width += placed->width;
    skyline.erase(placed);
  }
  return PixelRect{x, bestTop, size.x, size.y};
}

bool SpriteAtlas::Grow() {
  const glm::ivec2 size = sheet->Size();
  // Twice as tall as wide at most, so that it has room beside what it holds when it widens.
  if (size.y < 2 * size.x && size.y < kLargestSheetSide) {
    sheet->Grow({size.x, size.y * 2});
  } else if (size.x < kLargestSheetSide) {
    sheet->Grow({size.x * 2, size.y});
    // The new columns are empty from the top.
    if (skyline.back().bottom == 0) {
      skyline.back().width += size.x;
    } else {
      skyline.push_back({size.x, size.x, 0});
    }
  } else {
    return false;
  }
  return true;
}
