#include "engine/text/font_face.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <harfbuzz/hb.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/io/files.h"

namespace {

constexpr int kUnitsPerPixel = 64;
// An emoji takes one em, like the characters around it; its own margins hang over.
constexpr float kEmojiWidth = 1.08f;
constexpr float kEmojiMiddle = 0.38f;

Picture ReadPremultipliedBgra(const FT_Bitmap& bitmap) {
  Picture picture(bitmap.width, bitmap.rows);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const uint8_t* bgra = bitmap.buffer + y * bitmap.pitch + x * 4;
      const auto straight = [&](int channel) -> uint8_t { return std::min(255, bgra[channel] * 255 / bgra[3]); };
      if (bgra[3]) picture.At(x, y) = {straight(2), straight(1), straight(0), bgra[3]};
    }
  }
  return picture;
}

}  // namespace

FontFace::FontFace(FT_Library library, const std::string& file, int index)
    : mapped(std::make_unique<const MappedFile>(file)), index(index) {
  const std::string_view bytes = mapped->Bytes();
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                         index, &face)) {
    throw std::runtime_error("Cannot open the font " + file);
  }
}

FontFace::~FontFace() {
  hb_font_destroy(shaper);
  FT_Done_Face(face);
}

bool FontFace::IsPictures() const { return !FT_IS_SCALABLE(face); }

unsigned FontFace::GlyphIndex(char32_t character) const { return FT_Get_Char_Index(face, character); }

float FontFace::Advance(unsigned glyph) const {
  FT_Fixed advance = 0;
  if (IsPictures() || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance)) return 1;
  return static_cast<float>(advance) / face->units_per_EM;
}

float FontFace::WidestDigit() const {
  float widest = 0;
  for (char32_t digit = '0'; digit <= '9'; ++digit) widest = std::max(widest, Advance(GlyphIndex(digit)));
  return widest;
}

std::vector<ShapedGlyph> FontFace::Shape(std::u32string_view text, int start, int length, bool isRightToLeft) {
  if (!shaper) {
    const std::string_view bytes = mapped->Bytes();
    hb_blob_t* blob = hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shaperFace = hb_face_create(blob, index);
    shaper = hb_font_create(shaperFace);  // In font units, which are turned into ems below.
    hb_face_destroy(shaperFace);
    hb_blob_destroy(blob);
  }
  const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
  hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      start, length);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_buffer_set_direction(buffer.get(), isRightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_shape(shaper, buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  const float em = static_cast<float>(hb_face_get_upem(hb_font_get_face(shaper)));
  std::vector<ShapedGlyph> glyphs(count);
  for (unsigned i = 0; i < count; ++i) {
    glyphs[i] = {.index = infos[i].codepoint,
                 .cluster = static_cast<int>(infos[i].cluster),
                 .advance = positions[i].x_advance / em,
                 .offset = {positions[i].x_offset / em, positions[i].y_offset / em}};
  }
  return glyphs;
}

GlyphBitmap FontFace::Rasterise(unsigned glyph, float pixelSize, float subpixelShift) {
  if (IsPictures()) return ScalePicture(glyph, pixelSize);
  if (std::exchange(currentPixelSize, pixelSize) != pixelSize) {
    FT_Set_Char_Size(face, 0, RoundToInt(pixelSize * kUnitsPerPixel), 0, 0);
  }
  // Light hinting sharpens the horizontal strokes and leaves the widths alone.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) return {};
  FT_Outline_Translate(&face->glyph->outline, RoundToInt(subpixelShift * kUnitsPerPixel), 0);
  const bool isRendered = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0;
  // A glyph's outline lies apart from most others' in a large font, and the pages read for it would be kept.
  mapped->LetPagesGo();
  if (!isRendered) return {};

  const FT_Bitmap& bitmap = face->glyph->bitmap;
  GlyphBitmap result;
  result.size = {bitmap.width, bitmap.rows};
  result.bearing = {face->glyph->bitmap_left, face->glyph->bitmap_top};
  for (int y = 0; y < result.size.y; ++y) {
    const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
    result.coverage.insert(result.coverage.end(), row, row + bitmap.width);
  }
  return result;
}

GlyphBitmap FontFace::ScalePicture(unsigned glyph, float pixelSize) {
  const bool isLoaded = FT_Select_Size(face, 0) == 0 && FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) == 0;
  mapped->LetPagesGo();
  if (!isLoaded) return {};
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || bitmap.width == 0) return {};

  const float width = pixelSize * kEmojiWidth;
  GlyphBitmap result;
  result.size = {CeilToInt(width), CeilToInt(width * bitmap.rows / bitmap.width)};
  result.bearing = {RoundToInt((pixelSize - result.size.x) / 2),
                    RoundToInt(pixelSize * kEmojiMiddle + result.size.y / 2.f)};
  result.picture = ReadPremultipliedBgra(bitmap).Scaled(result.size.x, result.size.y);
  return result;
}
