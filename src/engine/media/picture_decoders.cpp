#include "engine/media/picture_decoders.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <bit>
#include <csetjmp>
#include <stdexcept>

#include "engine/platform/shared_library.h"

namespace picture_decoders {
namespace {

/// Loaded by the first picture of each format, on the thread that decodes it, rather than by every launch.
class JpegLibrary {
  SharedLibrary library{"libjpeg.so.62"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, jpeg_std_error);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_CreateDecompress);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_destroy_decompress);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_mem_src);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_read_header);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_start_decompress);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_read_scanlines);
  VELORIN_LIBRARY_FUNCTION(library, jpeg_finish_decompress);
};

class PngLibrary {
  SharedLibrary library{"libpng16.so.16"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, png_create_read_struct);
  VELORIN_LIBRARY_FUNCTION(library, png_create_info_struct);
  VELORIN_LIBRARY_FUNCTION(library, png_destroy_read_struct);
  VELORIN_LIBRARY_FUNCTION(library, png_set_longjmp_fn);
  VELORIN_LIBRARY_FUNCTION(library, png_set_read_fn);
  VELORIN_LIBRARY_FUNCTION(library, png_get_io_ptr);
  VELORIN_LIBRARY_FUNCTION(library, png_error);
  VELORIN_LIBRARY_FUNCTION(library, png_get_error_ptr);
  VELORIN_LIBRARY_FUNCTION(library, png_longjmp);
  VELORIN_LIBRARY_FUNCTION(library, png_set_user_limits);
  VELORIN_LIBRARY_FUNCTION(library, png_set_chunk_malloc_max);
  VELORIN_LIBRARY_FUNCTION(library, png_read_info);
  VELORIN_LIBRARY_FUNCTION(library, png_get_image_width);
  VELORIN_LIBRARY_FUNCTION(library, png_get_image_height);
  VELORIN_LIBRARY_FUNCTION(library, png_get_interlace_type);
  VELORIN_LIBRARY_FUNCTION(library, png_set_expand);
  VELORIN_LIBRARY_FUNCTION(library, png_set_strip_16);
  VELORIN_LIBRARY_FUNCTION(library, png_set_gray_to_rgb);
  VELORIN_LIBRARY_FUNCTION(library, png_set_add_alpha);
  VELORIN_LIBRARY_FUNCTION(library, png_set_interlace_handling);
  VELORIN_LIBRARY_FUNCTION(library, png_read_update_info);
  VELORIN_LIBRARY_FUNCTION(library, png_get_rowbytes);
  VELORIN_LIBRARY_FUNCTION(library, png_read_row);
  VELORIN_LIBRARY_FUNCTION(library, png_read_end);
};

const JpegLibrary& Jpeg() { return LoadedOnce<JpegLibrary>(); }
const PngLibrary& Png() { return LoadedOnce<PngLibrary>(); }

void CheckSides(uint64_t width, uint64_t height, const Limits& limits) {
  if (width == 0 || height == 0) throw std::runtime_error("it has no pixels");
  if (std::max(width, height) > static_cast<uint64_t>(limits.longestSide) || width * height > kMostPixels)
    throw std::runtime_error("it is too large");
}

/// How many times smaller, in whole steps, the picture may be decoded and still cover what is drawn.
int ReductionFor(uint32_t width, uint32_t height, const Limits& limits) {
  if (limits.drawnSide <= 0) return 1;
  return std::max<int>(1, static_cast<int>(std::min(width, height) / static_cast<uint32_t>(limits.drawnSide)));
}

/// The libraries report a fault by a jump out of their call, back to the frame that set it; what must outlive the
/// jump is made before it is set.
struct JpegErrors {
  jpeg_error_mgr library{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void JumpOut(j_common_ptr info) {
  auto& errors = *reinterpret_cast<JpegErrors*>(info->err);
  errors.library.format_message(info, errors.message);
  std::longjmp(errors.jump, 1);
}

/// One frame header at most, and no stray bytes before a marker, which another reader would take another way.
void WarningIsFatal(j_common_ptr info, int level) {
  if (level < 0) JumpOut(info);
}

}  // namespace

Picture DecodeJpeg(std::string_view bytes, Limits limits) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  Picture picture;
  std::vector<JSAMPLE> row;
  info.err = Jpeg().jpeg_std_error(&errors.library);
  errors.library.error_exit = JumpOut;
  errors.library.emit_message = WarningIsFatal;
  if (setjmp(errors.jump) != 0) {
    Jpeg().jpeg_destroy_decompress(&info);
    throw std::runtime_error(errors.message);
  }
  Jpeg().jpeg_CreateDecompress(&info, JPEG_LIB_VERSION, sizeof info);
  // Beyond this, a progressive picture's coefficients would need a file to spill into, which there is none of.
  info.mem->max_memory_to_use = kMostJpegWorkingBytes;
  Jpeg().jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned long>(bytes.size()));
  Jpeg().jpeg_read_header(&info, TRUE);
  const auto refuse = [&](const char* why) {
    Jpeg().jpeg_destroy_decompress(&info);
    throw std::runtime_error(why);
  };
  if (std::max(info.image_width, info.image_height) > static_cast<unsigned>(limits.longestSide))
    refuse("it is too large");
  // The library scales by eighths while it decodes.
  info.scale_num = 1;
  const auto reduction = static_cast<unsigned>(ReductionFor(info.image_width, info.image_height, limits));
  info.scale_denom = std::min(8u, std::bit_floor(reduction));
  info.out_color_space = JCS_EXT_RGBA;
  Jpeg().jpeg_start_decompress(&info);
  if (uint64_t{info.output_width} * info.output_height > kMostPixels) refuse("it is too large");
  picture = Picture(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW target = reinterpret_cast<JSAMPROW>(&picture.At(0, static_cast<int>(info.output_scanline)));
    Jpeg().jpeg_read_scanlines(&info, &target, 1);
  }
  Jpeg().jpeg_finish_decompress(&info);
  Jpeg().jpeg_destroy_decompress(&info);
  return picture;
}

namespace {

struct PngSource {
  std::string_view bytes;
  size_t at = 0;
};

struct PngErrors {
  std::string message;
  /// The library warns that a side exceeds its limit, then refuses the header as invalid.
  bool isTooLarge = false;
};

/// Sums of pixels, weighted by their alpha, for one row of a picture reduced by a whole factor.
struct ReducedRow {
  std::vector<uint64_t> sums;

  explicit ReducedRow(int width) : sums(static_cast<size_t>(width) * 4) {}

  void Add(const Pixel* pixels, int sourceWidth, int factor) {
    for (int x = 0; x < sourceWidth; ++x) {
      const size_t at = static_cast<size_t>(x / factor) * 4;
      const Pixel pixel = pixels[x];
      sums[at] += uint64_t{pixel.r} * pixel.a;
      sums[at + 1] += uint64_t{pixel.g} * pixel.a;
      sums[at + 2] += uint64_t{pixel.b} * pixel.a;
      sums[at + 3] += pixel.a;
    }
  }

  void Write(Picture& picture, int y, uint64_t pixelsEach) {
    for (int x = 0; x < picture.Width(); ++x) {
      const uint64_t* sum = &sums[static_cast<size_t>(x) * 4];
      const uint64_t alpha = sum[3];
      const auto channel = [&](uint64_t weighted) {
        return static_cast<uint8_t>((2 * weighted + alpha) / (2 * alpha));
      };
      picture.At(x, y) = alpha == 0 ? Pixel{}
                                    : Pixel{channel(sum[0]), channel(sum[1]), channel(sum[2]),
                                            static_cast<uint8_t>((2 * alpha + pixelsEach) / (2 * pixelsEach))};
    }
    std::ranges::fill(sums, 0);
  }
};

}  // namespace

Picture DecodePng(std::string_view bytes, Limits limits) {
  PngErrors errors;
  PngSource source{bytes};
  Picture picture;
  std::vector<Pixel> row;
  std::optional<ReducedRow> reduced;
  png_structp png = Png().png_create_read_struct(
      PNG_LIBPNG_VER_STRING, &errors,
      [](png_structp png, png_const_charp message) {
        auto& errors = *static_cast<PngErrors*>(Png().png_get_error_ptr(png));
        errors.message = errors.isTooLarge ? "it is too large" : message;
        Png().png_longjmp(png, 1);
      },
      [](png_structp png, png_const_charp message) {
        if (std::string_view(message).find("exceeds user limit") != std::string_view::npos)
          static_cast<PngErrors*>(Png().png_get_error_ptr(png))->isTooLarge = true;
      });
  if (!png) throw std::runtime_error("the PNG library cannot start");
  png_infop info = Png().png_create_info_struct(png);
  if (!info || setjmp(*Png().png_set_longjmp_fn(png, longjmp, sizeof(jmp_buf))) != 0) {
    Png().png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error(errors.message.empty() ? "it cannot be read" : errors.message);
  }
  // The library refuses by the header chunk what exceeds them, and any chunk that would take more.
  Png().png_set_user_limits(png, static_cast<uint32_t>(limits.longestSide), static_cast<uint32_t>(limits.longestSide));
  Png().png_set_chunk_malloc_max(png, 8 << 20);
  Png().png_set_read_fn(png, &source, [](png_structp png, png_bytep data, size_t size) {
    auto& source = *static_cast<PngSource*>(Png().png_get_io_ptr(png));
    if (source.bytes.size() - source.at < size) Png().png_error(png, "the file ends early");
    std::copy_n(source.bytes.data() + source.at, size, data);
    source.at += size;
  });
  Png().png_read_info(png, info);
  const uint32_t width = Png().png_get_image_width(png, info), height = Png().png_get_image_height(png, info);
  CheckSides(width, height, limits);
  // Every kind of pixel becomes eight bits of red, green, blue and alpha, a colour named transparent among them.
  Png().png_set_expand(png);
  Png().png_set_strip_16(png);
  Png().png_set_gray_to_rgb(png);
  Png().png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  // An interlaced picture is read in passes over the whole, so it is not reduced row by row.
  const bool isInterlaced = Png().png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
  const int passes = Png().png_set_interlace_handling(png);
  Png().png_read_update_info(png, info);
  if (Png().png_get_rowbytes(png, info) != width * sizeof(Pixel)) Png().png_error(png, "its pixels do not convert");
  const int factor = isInterlaced ? 1 : ReductionFor(width, height, limits);
  picture = Picture(static_cast<int>(width) / factor, static_cast<int>(height) / factor);
  if (factor == 1) {
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < picture.Height(); ++y)
        Png().png_read_row(png, reinterpret_cast<png_bytep>(&picture.At(0, y)), nullptr);
    }
  } else {
    // Each row is summed into the reduced one as it is read, so that the whole picture is never in memory.
    row.resize(width);
    reduced.emplace(picture.Width());
    const uint64_t pixelsEach = uint64_t(factor) * factor;
    for (uint32_t y = 0; y < height; ++y) {
      Png().png_read_row(png, reinterpret_cast<png_bytep>(row.data()), nullptr);
      const int target = static_cast<int>(y) / factor;
      if (target >= picture.Height()) continue;
      reduced->Add(row.data(), picture.Width() * factor, factor);
      if ((static_cast<int>(y) + 1) % factor == 0) reduced->Write(picture, target, pixelsEach);
    }
  }
  Png().png_read_end(png, nullptr);
  Png().png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

}  // namespace picture_decoders
