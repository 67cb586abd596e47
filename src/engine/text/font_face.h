#pragma once

#include <string>
#include <vector>

#include "engine/media/picture.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

/// The pixels of one glyph: its coverage, or for an emoji its picture.
struct GlyphBitmap {
  glm::ivec2 size{0};
  /// From the pen to the top left corner, y up.
  glm::ivec2 bearing{0};
  std::vector<uint8_t> coverage;
  Picture picture;
};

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
  /// Draws a glyph with an em of `pixelSize`, moved right by a fraction of a pixel.
  GlyphBitmap Rasterise(unsigned glyph, float pixelSize, float subpixelShift);

 private:
  bool IsPictures() const;
  GlyphBitmap ScalePicture(unsigned glyph, float pixelSize);

  FT_FaceRec_* face = nullptr;
  float currentPixelSize = 0;
};
