#pragma once

#include <optional>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/text/font.h"

struct GlyphBitmap;

/// Rasterises each glyph once for each real size, into textures that all texts share: `Service<GlyphAtlas>()`.
class GlyphAtlas {
 public:
  /// Adds the glyph's quad, on whole pixels. `pen` is on the baseline; it and `fontSize` are in canvas units.
  void Draw(Mesh& mesh, const Glyph& glyph, Vec2 pen, float fontSize, Color color, float pixelScale);
  /// Whether `Draw` would find the glyph rasterised already, or draws nothing for it.
  bool Has(const Glyph& glyph, Vec2 pen, float fontSize, float pixelScale) const;
  GlyphAtlas() = default;

  /// The glyphs that a frame rasterises before what needs more waits for the next: some 40 µs each, and a card of
  /// titles in Chinese brings dozens.
  static constexpr int kNewGlyphsAFrame = 24;
  /// How many glyphs have been rasterised so far, for spreading new texts over frames.
  int64_t Rasterised() const { return rasterised; }

 private:
  struct Key {
    FontFace* face;
    unsigned index;
    /// In steps of a fraction of a pixel.
    int size, shift;

    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    /// Null for a blank glyph.
    TexturePtr texture;
    Rect uv;
    /// In pixels from the pen.
    Rect quad;
  };
  /// A texture that fills up in rows.
  struct Page {
    struct Shelf {
      int top, height, used;
    };

    std::optional<PixelRect> Reserve(glm::ivec2 size);

    TexturePtr texture;
    std::vector<Shelf> shelves;
  };

  /// Where `Draw` puts a glyph: its entry, and its origin in pixels at the scale that it is rasterised for.
  struct Placing {
    Key key;
    Vec2 origin;
    float scale;
  };

  /// None for a glyph that draws nothing.
  static std::optional<Placing> Place(const Glyph& glyph, Vec2 pen, float fontSize, float pixelScale);
  explicit GlyphAtlas(int64_t rasterised) : rasterised(rasterised) {}
  const Entry& Find(const Key& key);
  Entry Store(const GlyphBitmap& bitmap);
  void StartPage(Page& page, Texture::Format format);

  std::unordered_map<Key, Entry, KeyHash> entries;
  Page coveragePage, picturePage;
  int pageCount = 0;
  int64_t rasterised = 0;
};
