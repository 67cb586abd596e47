#include "engine/text/font_face.h"

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>
#include <harfbuzz/hb.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/io/files.h"
#include "engine/platform/shared_library.h"

namespace {

/// The shaper, with the libraries that it needs in turn. Only scripts whose letters join or reorder, such as Arabic,
/// are shaped, so it is loaded with the first text that needs it.
class ShaperLibrary {
  SharedLibrary library{"libharfbuzz.so.0"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, hb_blob_create);
  VELORIN_LIBRARY_FUNCTION(library, hb_blob_destroy);
  VELORIN_LIBRARY_FUNCTION(library, hb_face_create);
  VELORIN_LIBRARY_FUNCTION(library, hb_face_destroy);
  VELORIN_LIBRARY_FUNCTION(library, hb_face_get_upem);
  VELORIN_LIBRARY_FUNCTION(library, hb_font_create);
  VELORIN_LIBRARY_FUNCTION(library, hb_font_destroy);
  VELORIN_LIBRARY_FUNCTION(library, hb_font_get_face);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_create);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_destroy);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_add_utf32);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_guess_segment_properties);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_set_direction);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_get_glyph_infos);
  VELORIN_LIBRARY_FUNCTION(library, hb_buffer_get_glyph_positions);
  VELORIN_LIBRARY_FUNCTION(library, hb_shape);
};

/// Loads the library on first use; throws if it cannot be. It belongs to the process.
const ShaperLibrary& Hb() { return LoadedOnce<ShaperLibrary>(); }

constexpr int kUnitsPerPixel = 64;
/// A glyph's outline lies apart from most others' in a large font, and the pages read for it, with the neighbours that
/// the system maps along, would be kept for good. Letting them go after each glyph would read the parts that all
/// glyphs share again each time, so it is done after a few, and at the end of a frame.
constexpr int kGlyphsBetweenLettingGo = 8;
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
  if (shaper) Hb().hb_font_destroy(shaper);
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
    hb_blob_t* blob = Hb().hb_blob_create(bytes.data(), bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shaperFace = Hb().hb_face_create(blob, index);
    shaper = Hb().hb_font_create(shaperFace);  // In font units, which are turned into ems below.
    Hb().hb_face_destroy(shaperFace);
    Hb().hb_blob_destroy(blob);
  }
  const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(Hb().hb_buffer_create(),
                                                                          Hb().hb_buffer_destroy);
  Hb().hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                           start, length);
  Hb().hb_buffer_guess_segment_properties(buffer.get());
  Hb().hb_buffer_set_direction(buffer.get(), isRightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  Hb().hb_shape(shaper, buffer.get(), nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = Hb().hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = Hb().hb_buffer_get_glyph_positions(buffer.get(), &count);
  const float em = static_cast<float>(Hb().hb_face_get_upem(Hb().hb_font_get_face(shaper)));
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
  CountGlyphRead();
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

void FontFace::LetPagesGo() {
  if (std::exchange(glyphsRead, 0) > 0) mapped->LetPagesGo();
}

void FontFace::CountGlyphRead() {
  if (++glyphsRead == kGlyphsBetweenLettingGo) LetPagesGo();
}

GlyphBitmap FontFace::ScalePicture(unsigned glyph, float pixelSize) {
  const bool isLoaded = FT_Select_Size(face, 0) == 0 && FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) == 0;
  CountGlyphRead();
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
