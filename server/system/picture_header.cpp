#include "server/system/picture_header.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/media/picture_decoders.h"

namespace server {
namespace {

/// Both libraries report a fault by a jump out of their call; their objects hold nothing that needs a destructor.
struct JpegErrors {
  jpeg_error_mgr library{};
  std::jmp_buf jump{};
};

[[noreturn]] void JumpOut(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void JumpOnFaultsAndWarnings(jpeg_decompress_struct& info, JpegErrors& errors) {
  info.err = jpeg_std_error(&errors.library);
  errors.library.error_exit = JumpOut;
  errors.library.emit_message = [](j_common_ptr info, int level) {
    if (level < 0) JumpOut(info);
  };
}

/// Whether another frame header follows in what comes after the first scan's header: an app's decoder would refuse
/// it halfway, after it had spent the memory of the first frame.
bool HasAnotherFrame(std::string_view rest) {
  const auto byte = [&](size_t at) { return static_cast<unsigned char>(rest[at]); };
  for (size_t at = 0; at + 1 < rest.size(); ++at) {
    if (byte(at) != 0xFF) continue;
    const unsigned marker = byte(at + 1);
    if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7)) continue;  // stuffing, fill, restarts
    if (marker == 0xD9) return false;
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) return true;
    // A table or the next scan's header: its length counts its own two bytes.
    if (at + 4 > rest.size()) return false;
    at += 1 + (byte(at + 2) << 8 | byte(at + 3));
  }
  return false;
}

std::optional<PictureHeader> JpegHeader(std::string_view bytes) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  // A warning, such as bytes that stand where a marker should, makes the size a matter of which reader is asked.
  JumpOnFaultsAndWarnings(info, errors);
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  const size_t scanStart = reinterpret_cast<const char*>(info.src->next_input_byte) - bytes.data();
  const PictureHeader header{"image/jpeg", info.image_width, info.image_height};
  jpeg_destroy_decompress(&info);
  if (HasAnotherFrame(bytes.substr(scanStart))) return std::nullopt;
  return header;
}

struct PngSource {
  std::string_view bytes;
  size_t at = 0;
};

std::optional<PictureHeader> PngHeader(std::string_view bytes) {
  // Quiet: a refusal is the answer, not a fault of the server's.
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, const char*) { png_longjmp(png, 1); },
      [](png_structp, const char*) {});
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  PngSource source{bytes};
  png_set_read_fn(png, &source, [](png_structp png, png_bytep data, size_t size) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (source.bytes.size() - source.at < size) png_error(png, "the file ends early");
    std::copy_n(source.bytes.data() + source.at, size, data);
    source.at += size;
  });
  // Only the signature and the header chunk are read: the chunks between it and the data are passed over, as the
  // app's decoder passes them, neither inflated nor kept.
  png_set_sig_bytes(png, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  const PictureHeader header{"image/png", png_get_image_width(png, info), png_get_image_height(png, info)};
  png_destroy_read_struct(&png, &info, nullptr);
  return header;
}

}  // namespace

std::string EncodeJpeg(const Picture& picture, int quality) {
  jpeg_compress_struct info{};
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.library);
  errors.library.error_exit = JumpOut;
  unsigned char* output = nullptr;
  unsigned long size = 0;
  // Nothing here is owned by a destructor: the rows are made one at a time in `row`, allocated before the jump.
  std::vector<JSAMPLE> row(size_t(picture.Width()) * 3);
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_compress(&info);
    std::free(output);
    throw std::runtime_error("the picture could not be encoded");
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &output, &size);
  info.image_width = picture.Width();
  info.image_height = picture.Height();
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::span<const Pixel> pixels = picture.Pixels();
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      // Over white, as a transparent part of an avatar is drawn.
      const Pixel pixel = pixels[size_t(y) * picture.Width() + x];
      const auto over = [&](uint8_t channel) { return JSAMPLE((channel * pixel.a + 255 * (255 - pixel.a)) / 255); };
      row[size_t(x) * 3] = over(pixel.r);
      row[size_t(x) * 3 + 1] = over(pixel.g);
      row[size_t(x) * 3 + 2] = over(pixel.b);
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(output), size);
  std::free(output);
  return bytes;
}

std::string EncodePng(const Picture& picture) {
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp png, const char*) { png_longjmp(png, 1); },
      [](png_structp, const char*) {});
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::string bytes;
  if (!info || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("the picture could not be encoded");
  }
  png_set_write_fn(
      png, &bytes,
      [](png_structp png, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_IHDR(png, info, picture.Width(), picture.Height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const auto* pixels = reinterpret_cast<const png_byte*>(picture.Pixels().data());
  for (int y = 0; y < picture.Height(); ++y) png_write_row(png, pixels + size_t(y) * picture.Width() * sizeof(Pixel));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

KeptPicture KeepPicture(std::string_view bytes) {
  // Near to what the camera made: a photo kept once is never kept again, so it loses no more.
  constexpr int kQuality = 90;
  const Picture decoded = picture_decoders::Decode(bytes, {.drawnSide = Picture::kLargestDrawnSide});
  const auto within = [&](int side) {
    const float shrink = std::min(1.f, float(side) / float(std::max(decoded.Width(), decoded.Height())));
    if (shrink == 1) return decoded;
    const auto length = [&](int length) { return std::max(1, int(std::lround(length * shrink))); };
    return decoded.Scaled(length(decoded.Width()), length(decoded.Height()));
  };
  // One with any clear part keeps it, as a PNG: drawn over the colours of the screen, it shows them through.
  const bool isClear = std::ranges::any_of(decoded.Pixels(), [](const Pixel& pixel) { return pixel.a < 255; });
  const auto encode = [&](const Picture& picture) {
    return isClear ? EncodePng(picture) : EncodeJpeg(picture, kQuality);
  };
  const Picture shown = within(Picture::kLargestDrawnSide);
  KeptPicture kept{.shown = encode(shown), .type = isClear ? "image/png" : "image/jpeg"};
  if (std::max(shown.Width(), shown.Height()) > Picture::kLargestAvatarSide) {
    kept.asAvatar = encode(within(Picture::kLargestAvatarSide));
  }
  return kept;
}

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PngHeader(bytes);
  if (bytes.starts_with("\xFF\xD8\xFF")) return JpegHeader(bytes);
  return std::nullopt;
}

}  // namespace server
