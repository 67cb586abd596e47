#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/picture.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

/// The pixels of one glyph: its coverage, or for an emoji its picture.
struct GlyphBitmap {
  glm::ivec2 size{0};
  /// From the pen to the top left corner, y up.
  glm::ivec2 bearing{0};
  std::vector<uint8_t> coverage;
  Picture picture;
};

/// One glyph of a shaped run. Lengths are in ems, y up.
struct ShapedGlyph {
  unsigned index = 0;
  /// The first character of the cluster that it belongs to, as an index into the text that was shaped.
  int cluster = 0;
  float advance = 0;
  Vec2 offset{0};
};

class MappedFile;

/// One open font.
class FontFace {
 public:
  /// Throws if the file is not a font.
  FontFace(FT_LibraryRec_* library, const std::string& file, int index);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;
  ~FontFace();

  /// 0 if it lacks the character.
  unsigned GlyphIndex(char32_t character) const;
  /// In ems.
  float Advance(unsigned glyph) const;
  float WidestDigit() const;
  /// Shapes `length` characters from `start`, seeing those around them, so that letters join and marks find their
  /// places. The glyphs come in the order in which they are seen, left to right.
  std::vector<ShapedGlyph> Shape(std::u32string_view text, int start, int length, bool isRightToLeft);
  /// Draws a glyph with an em of `pixelSize`, moved right by a fraction of a pixel.
  GlyphBitmap Rasterise(unsigned glyph, float pixelSize, float subpixelShift);

 private:
  bool IsPictures() const;
  GlyphBitmap ScalePicture(unsigned glyph, float pixelSize);

  /// Read by both the rasteriser and the shaper, and outlives them.
  std::unique_ptr<const MappedFile> mapped;
  FT_FaceRec_* face = nullptr;
  /// The same font for the shaper, opened when first needed.
  hb_font_t* shaper = nullptr;
  int index = 0;
  float currentPixelSize = 0;
};
