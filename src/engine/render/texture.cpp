/*
 * Keeps a texture's pixels in memory, whether given, loaded on demand or written in parts to a
 * blank one, and records which area has changed. A lazy texture is filled by GetPicture on the
 * spot, or by LoadAside, whose result comes back through Adopt; the first to finish wins. While
 * `load` is set, pixels can be dropped and fetched again; SetPicture and a failed load clear it.
 * Write and WriteAlpha queue parts in `written`, and MarkChanged gathers the area that
 * TakeChangedArea hands over.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/guard.h"
#include "engine/base/math.h"
#include "engine/base/service.h"
#include "engine/media/picture_thread.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"

// `to` must be at least as long as `from`, and may be the same span, as in Premultiply. Adding 127
// rounds to the nearest: 201 at alpha 128 gives 25855 / 255 = 101.
void PremultiplyInto(std::span<const Pixel> from, std::span<Pixel> to) {
  for (size_t i = 0; i < from.size(); ++i) {
    const Pixel pixel = from[i];
    const auto scaled = [&](uint8_t channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    to[i] = pixel.a == 255 ? pixel : Pixel{scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
  }
}

namespace {

bool IsAllOpaque(const Picture& picture) {
  // all_of is true for no pixels, so an empty picture is ruled out first.
  return !picture.IsEmpty() && std::ranges::all_of(picture.Pixels(), [](const Pixel& pixel) { return pixel.a == 255; });
}

}  // namespace

void Premultiply(Picture& picture) { PremultiplyInto(picture.Pixels(), picture.Pixels()); }

std::vector<Picture> SmallerLevels(const Picture& picture) {
  const auto halved = [](const Picture& larger) -> std::optional<Picture> {
    if (larger.Width() <= 1 && larger.Height() <= 1) return std::nullopt;
    return larger.Scaled(std::max(larger.Width() / 2, 1), std::max(larger.Height() / 2, 1));
  };
  std::vector<Picture> levels;
  for (std::optional<Picture> level = halved(picture); level; level = halved(levels.back())) {
    // A level is premultiplied only after the next has been scaled from it, so scaling works on
    // straight alpha throughout. A 5 by 2 picture gives 2 by 1, then 1 by 1; the full size is not
    // among the levels.
    if (!levels.empty()) Premultiply(levels.back());
    levels.push_back(std::move(*level));
  }
  if (!levels.empty()) Premultiply(levels.back());
  return levels;
}

TexturePtr Texture::Create(Picture picture) {
  TexturePtr texture(new Texture());
  texture->picture = std::move(picture);
  return texture;
}

TexturePtr Texture::CreateBlank(int width, int height, Format format) {
  const TexturePtr texture = Create({});
  texture->format = format;
  texture->isChanging = true;
  texture->blankSize = {width, height};
  return texture;
}

TexturePtr Texture::CreateLazy(std::function<Picture()> load) {
  const TexturePtr texture = Create({});
  texture->load = std::move(load);
  return texture;
}

TexturePtr Texture::CreateMadeAside(Picture picture) {
  const glm::ivec2 size = picture.Size();
  // The picture lives in the loader, so DropPixels can free the texture's copy and GetPicture can
  // make another. Sharing it keeps copies of the loader from copying the pixels.
  const TexturePtr texture = CreateLazy([made = std::make_shared<const Picture>(std::move(picture))] { return *made; });
  texture->loadedSize = size;
  return texture;
}

glm::ivec2 Texture::Size() const {
  if (IsBlank()) return blankSize;
  // `loadedSize` outlives DropPixels, so asking for the size does not load the pixels again.
  return !isLoaded && loadedSize ? *loadedSize : GetPicture().Size();
}

const Picture& Texture::GetPicture() const {
  if (!load || std::exchange(isLoaded, true)) return picture;
  // One that fails is not tried again.
  if (!Guard("picture", [this] { picture = load(); })) load = nullptr;
  loadedSize = picture.Size();
  return picture;
}

bool Texture::LoadAside(Vec2 drawnSize) {
  if (IsInMemory()) return true;
  if (std::exchange(isLoadingAside, true)) return false;
  // The job holds a copy of `load` and no strong reference to the texture, which may therefore go
  // away before the result arrives.
  const std::weak_ptr<Texture> self = weak_from_this();
  auto ahead = std::make_shared<MadeAhead>();
  const auto loadAhead = [load = load, drawnSize, ahead] {
    Picture loaded = load();
    ahead->isOpaque = IsAllOpaque(loaded);
    const Vec2 size = loaded.Size();
    // A picture of 1000 by 500 drawn at 200 by 100 gives 0.2, for which PackedSize answers 250 by
    // 125. An empty picture gives 0, which packs nothing.
    const float pixelsPerTexel = size.x > 0 && size.y > 0 ? std::max(drawnSize.x / size.x, drawnSize.y / size.y) : 0;
    if (const auto packed = SpriteAtlas::PackedSize(loaded.Size(), pixelsPerTexel)) {
      // The sheet takes the shrunk copy alone, so the whole picture goes here rather than wait with it for its turn.
      ahead->packed = loaded.Scaled(packed->x, packed->y);
      ahead->size = loaded.Size();
      return Picture();
    } else if (pixelsPerTexel > 0 || std::max(loaded.Width(), loaded.Height()) > SpriteAtlas::kLargestSide) {
      // Drawn on its own, or too large for the sheet however it is drawn.
      ahead->levels = SmallerLevels(loaded);
    }
    return loaded;
  };
  Service<PictureThread>().Make(loadAhead, [self, ahead](Picture loaded, const std::string& error) {
    if (const TexturePtr texture = self.lock()) texture->Adopt(std::move(loaded), std::move(*ahead), error);
  });
  return false;
}

Picture Texture::ShrunkTo(glm::ivec2 size) {
  // The copy is handed over once, and only at the exact size. If the drawn scale has moved to
  // another level since, the whole picture is loaded here.
  if (!packedCopy.IsEmpty() && packedCopy.Size() == size) return std::exchange(packedCopy, {});
  return GetPicture().Scaled(size.x, size.y);
}

void Texture::Adopt(Picture loaded, MadeAhead ahead, const std::string& error) {
  isLoadingAside = false;
  // SetPicture or GetPicture got there first, so the late result is discarded.
  if (!load || isLoaded) return;
  if (!ahead.packed.IsEmpty() && error.empty()) {
    // `isLoaded` stays false, because the whole picture is not here: GetPicture would still load
    // it.
    packedCopy = std::move(ahead.packed);
    loadedSize = ahead.size;
    isOpaque = ahead.isOpaque;
    Scene::Current().MarkChanged();
    return;
  }
  isLoaded = true;
  if (!error.empty()) {
    // Thrown inside Guard so that a failure elsewhere is handled like one in GetPicture.
    Guard("picture", [&] { throw std::runtime_error(error); });
    load = nullptr;
  }
  picture = std::move(loaded);
  isOpaque = ahead.isOpaque;
  smallerLevels = std::move(ahead.levels);
  packedCopy = std::move(ahead.packed);
  loadedSize = picture.Size();
  Scene::Current().MarkChanged();
}

int Texture::HalvingsToSend(float pixelsPerTexel) const {
  // At exactly the scale between two levels, the larger one is kept, despite rounding.
  constexpr float kRoundingError = 0.01f;
  if (IsChanging() || !(pixelsPerTexel > 0)) return 0;
  const float levelOfDetail = -std::log2(pixelsPerTexel);
  // Rounds to the nearest level: 0.2 has a level of detail of 2.32, and ceil(2.81) - 1 skips 2.
  // The cap keeps the shorter side at a pixel or more, so 1000 by 30 skips 4 at most.
  const int skipped = std::max(CeilToInt(levelOfDetail + 0.5f - kRoundingError) - 1, 0);
  return std::min(skipped, static_cast<int>(std::log2(std::min(Width(), Height()))));
}

void Texture::DropPixels() {
  if (!load || isChanging) return;
  // Called for its side effect: it remembers the answer while the pixels are still there to look
  // at.
  IsOpaque();
  picture = {};
  smallerLevels.clear();
  packedCopy = {};
  isLoaded = false;
}

bool Texture::IsOpaque() const {
  // One that changes would be looked over again and again.
  if (isChanging) return false;
  // A lazy picture that is not loaded counts as not opaque for now, and that answer is not kept.
  if (!isOpaque && (!load || isLoaded)) isOpaque = IsAllOpaque(picture);
  return isOpaque.value_or(false);
}

Rect Texture::UvOf(PixelRect area) const {
  const Vec2 size = Size();
  // Areas count rows from the top and v runs from the bottom: in 100 by 100, {10, 20, 30, 40}
  // gives {0.1, 0.4, 0.3, 0.4}.
  return {area.x / size.x, 1 - (area.y + area.height) / size.y, area.width / size.x, area.height / size.y};
}

void Texture::SetPicture(Picture newPicture) {
  load = nullptr;
  blankSize = {0, 0};
  written.clear();
  loadedSize.reset();
  smallerLevels.clear();
  packedCopy = {};
  format = Format::Rgba;
  picture = std::move(newPicture);
  isOpaque.reset();
  // The old area belonged to the old size. It goes before MarkChanged, which would merge it with
  // the new one.
  changedArea = {};
  MarkChanged({0, 0, picture.Width(), picture.Height()});
}

void Texture::Grow(glm::ivec2 size) {
  if (!IsBlank() || size.x < blankSize.x || size.y < blankSize.y) {
    throw std::invalid_argument("Only a blank texture grows, and only larger");
  }
  blankSize = size;
  Scene::Current().MarkChanged();
}

void Texture::Write(int x, int y, Picture part) {
  const PixelRect area{x, y, part.Width(), part.Height()};
  if (area.IsEmpty()) return;
  CheckFits(area, Format::Rgba);
  written.push_back({area, std::move(part), {}});
  MarkChanged(area);
}

void Texture::WriteAlpha(PixelRect area, const uint8_t* rows, int pitch) {
  if (area.IsEmpty()) return;
  CheckFits(area, Format::Alpha);
  std::vector<uint8_t> bytes(static_cast<size_t>(area.width) * area.height);
  for (int row = 0; row < area.height; ++row) {
    // `pitch` may exceed the width, and the copy is packed tight: with width 5 and pitch 8, row 2
    // moves from byte 16 to byte 10.
    std::copy_n(rows + row * pitch, area.width, &bytes[static_cast<size_t>(row) * area.width]);
  }
  written.push_back({area, {}, std::move(bytes)});
  MarkChanged(area);
}

void Texture::CheckFits(PixelRect area, Format written) const {
  if (!IsBlank() || written != format || area.x < 0 || area.y < 0 || area.x + area.width > blankSize.x ||
      area.y + area.height > blankSize.y) {
    throw std::out_of_range("The area does not fit the blank texture");
  }
}

PixelRect Texture::TakeChangedArea() { return std::exchange(changedArea, {}); }

void Texture::MarkChanged(PixelRect area) {
  // Without this, an empty area at the origin would stretch the union to the corner. {0, 0, 10,
  // 10} and {20, 5, 10, 10} become {0, 0, 30, 15}, then cut to the texture.
  if (changedArea.IsEmpty()) changedArea = area;
  const glm::ivec2 min(std::min(area.x, changedArea.x), std::min(area.y, changedArea.y));
  const glm::ivec2 max(std::max(area.x + area.width, changedArea.x + changedArea.width),
                       std::max(area.y + area.height, changedArea.y + changedArea.height));
  const glm::ivec2 corner = glm::max(min, 0), size = glm::min(max, Size()) - corner;
  changedArea = {corner.x, corner.y, size.x, size.y};
  isChanging = true;
  Scene::Current().MarkChanged();
}
