/*
 * Draws glyphs as textured quads and keeps what it has rasterised for the next time. `Place` turns
 * a pen position into a cache key and a whole-pixel origin; `Draw` and `Has` both go through it,
 * so they agree on what is cached. On a miss `Find` has the font face rasterise the glyph, and
 * `Store` copies it into the current page of its kind, coverage or picture. Entries hold their
 * page's texture themselves, so a full page can be replaced while its glyphs stay usable.
 */
#include "engine/text/glyph_atlas.h"

#include <cmath>

#include "engine/text/font_face.h"

namespace {

constexpr int kPageSide = 1024;
// With more pages than this, the atlas begins again; meshes keep the old pages for as long as they need them.
constexpr int kMostPages = 12;
// A clear pixel around each glyph, so that it fades out smoothly when turned or scaled.
constexpr int kMargin = 1;
constexpr int kShelfStep = 4;

// Sizes are kept in quarters of a pixel: 12.3 becomes 49 steps and is rasterised at 12.25.
constexpr float kSizeSteps = 4;
constexpr float kLargestPixelSize = 400;
// Small Latin letters are placed to a third of a pixel, or their spacing would look uneven.
constexpr int kShiftSteps = 3;
constexpr float kLargestShiftedSize = 36;

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  return std::hash<FontFace*>()(key.face) ^ ((size_t{key.index} * 2053 + key.size) * kShiftSteps + key.shift);
}

std::optional<GlyphAtlas::Placing> GlyphAtlas::Place(const Glyph& glyph, Vec2 pen, float fontSize, float pixelScale) {
  // This also turns away a font size of 0 before the division below.
  if (!glyph.face || fontSize * pixelScale < 1) return std::nullopt;
  // Larger glyphs are rasterised at the limit and stretched: a size of 300 at a scale of 2 would
  // need 600 pixels, so the scale drops to 4/3. `Draw` divides by this same scale to get back to
  // canvas units.
  const float scale = std::min(pixelScale, kLargestPixelSize / fontSize);
  const float pixelSize = fontSize * scale;
  const int steps = glyph.advance < 1 && pixelSize <= kLargestShiftedSize ? kShiftSteps : 1;
  // At 10.4 pixels with three steps, x becomes 31/3, which splits into the origin 10 and a shift
  // of 1. With one step x is whole and the shift is 0.
  const float x = std::round((pen.x + glyph.shift * fontSize) * scale * steps) / steps;
  const Vec2 origin(std::floor(x), std::round(pen.y * scale));
  return Placing{
      {glyph.face, glyph.index, RoundToInt(pixelSize * kSizeSteps), RoundToInt((x - origin.x) * kShiftSteps)},
      origin,
      scale};
}

void GlyphAtlas::Draw(Mesh& mesh, const Glyph& glyph, Vec2 pen, float fontSize, Color color, float pixelScale) {
  const std::optional<Placing> placing = Place(glyph, pen, fontSize, pixelScale);
  if (!placing) return;
  const Entry& entry = Find(placing->key);
  if (!entry.texture) return;
  const bool isPicture = entry.texture->GetFormat() == Texture::Format::Rgba;
  const Vec2 origin = placing->origin;
  mesh.Use(entry.texture);
  mesh.AddQuad(
      Rect::FromCorners((origin + entry.quad.Min()) / placing->scale, (origin + entry.quad.Max()) / placing->scale),
      isPicture ? Color::White().WithAlpha(color.a) : color, entry.uv);
}

bool GlyphAtlas::Has(const Glyph& glyph, Vec2 pen, float fontSize, float pixelScale) const {
  const std::optional<Placing> placing = Place(glyph, pen, fontSize, pixelScale);
  return !placing || entries.contains(placing->key);
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const Key& key) {
  if (const auto found = entries.find(key); found != entries.end()) return found->second;
  // Done before the new glyph is stored, as it drops all entries and both pages. The count is
  // carried over, so `Rasterised` never falls back.
  if (pageCount > kMostPages) *this = GlyphAtlas(rasterised);
  const float shift = static_cast<float>(key.shift) / kShiftSteps;
  ++rasterised;
  // Blank and oversized glyphs are stored too, as entries without a texture, so they are not
  // rasterised again. The reference returned lasts until the atlas begins again.
  return entries[key] = Store(key.face->Rasterise(key.index, key.size / kSizeSteps, shift));
}

GlyphAtlas::Entry GlyphAtlas::Store(const GlyphBitmap& bitmap) {
  const glm::ivec2 size = bitmap.size + 2 * kMargin;
  if (bitmap.size.x == 0 || bitmap.size.y == 0 || std::max(size.x, size.y) > kPageSide) return {};
  const bool isPicture = !bitmap.picture.IsEmpty();
  Page& page = isPicture ? picturePage : coveragePage;
  std::optional<PixelRect> area = page.Reserve(size);
  if (!area) {
    StartPage(page, isPicture ? Texture::Format::Rgba : Texture::Format::Alpha);
    // Cannot fail on a new page: neither side exceeds the page's, which is a multiple of the shelf
    // step, so rounding the height up still fits.
    area = page.Reserve(size);
  }

  const PixelRect inside{area->x + kMargin, area->y + kMargin, bitmap.size.x, bitmap.size.y};
  if (isPicture) {
    page.texture->Write(inside.x, inside.y, bitmap.picture);
  } else {
    page.texture->WriteAlpha(inside, bitmap.coverage.data(), bitmap.size.x);
  }
  // The bearing leads to the top left corner, y up: a top of 9 and a height of 12 put the bottom 3
  // pixels below the baseline.
  const Vec2 bottomLeft(bitmap.bearing.x, bitmap.bearing.y - bitmap.size.y);
  return {page.texture, page.texture->UvOf(*area),
          Rect::FromCorners(bottomLeft, bottomLeft + Vec2(bitmap.size)).Expanded(kMargin)};
}

void GlyphAtlas::StartPage(Page& page, Texture::Format format) {
  page = {Texture::CreateBlank(kPageSide, kPageSide, format), {}};
  ++pageCount;
}

std::optional<PixelRect> GlyphAtlas::Page::Reserve(glm::ivec2 size) {
  if (!texture) return std::nullopt;
  // Rounded up to a multiple of 4, so that glyphs of nearly the same height share a shelf: 13 to
  // 16 pixels all go on shelves of 16.
  const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(shelves, [&](const Shelf& candidate) {
    return candidate.height == height && candidate.used + size.x <= kPageSide;
  });
  if (shelf == shelves.end()) {
    const int top = shelves.empty() ? 0 : shelves.back().top + shelves.back().height;
    if (top + height > kPageSide) return std::nullopt;
    shelf = shelves.insert(shelf, {top, height, 0});
  }
  return PixelRect{std::exchange(shelf->used, shelf->used + size.x), shelf->top, size.x, size.y};
}
