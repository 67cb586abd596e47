#include "server/system/picture_header.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string_view>
#include <vector>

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

/// Decodes the scan a row at a time, within the app's budget, and stops at the first warning: a file cut short, or
/// data that the header does not account for.
bool JpegDecodes(std::string_view bytes) {
  jpeg_decompress_struct info{};
  JpegErrors errors;
  std::vector<JSAMPLE> row;
  JumpOnFaultsAndWarnings(info, errors);
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMostDecodeBytes;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  jpeg_start_decompress(&info);
  row.resize(size_t{info.output_width} * info.output_components);
  for (JSAMPROW target = row.data(); info.output_scanline < info.output_height;) jpeg_read_scanlines(&info, &target, 1);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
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

/// What a PNG's decode keeps between the library's calls, which come as its bytes are given to it.
struct PngDecode {
  bool isInterlaced = false;
  /// The rows still to come that carry pixels, each pass's own: once there are none, the image is whole.
  uint64_t rowsLeft = 0;
  /// Whether the data inflate to more than the image.
  bool runsOn = false;
};

/// Decodes every row, the passes of an interlaced one each in turn. A header that names a small picture may come with
/// data that inflate to gigabytes past its last row: the library stops inflating there, and tells so.
bool PngDecodes(std::string_view bytes) {
  PngDecode decode;
  png_structp png = png_create_read_struct(
      PNG_LIBPNG_VER_STRING, &decode, [](png_structp png, const char*) { png_longjmp(png, 1); },
      [](png_structp png, const char* warning) {
        if (std::string_view(warning).starts_with("Extra compressed data"))
          static_cast<PngDecode*>(png_get_error_ptr(png))->runsOn = true;
      });
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_chunk_malloc_max(png, 8 << 20);
  png_set_progressive_read_fn(
      png, &decode,
      [](png_structp png, png_infop info) {
        auto& decode = *static_cast<PngDecode*>(png_get_progressive_ptr(png));
        const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
        decode.isInterlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
        if (decode.isInterlaced) png_set_interlace_handling(png);
        png_read_update_info(png, info);
        for (int pass = 0; pass < (decode.isInterlaced ? 7 : 1); ++pass) {
          const uint32_t columns = decode.isInterlaced ? PNG_PASS_COLS(width, pass) : width;
          decode.rowsLeft += columns > 0 ? (decode.isInterlaced ? PNG_PASS_ROWS(height, pass) : height) : 0;
        }
      },
      [](png_structp png, png_bytep row, png_uint_32 y, int pass) {
        auto& decode = *static_cast<PngDecode*>(png_get_progressive_ptr(png));
        if (row && (!decode.isInterlaced || PNG_ROW_IN_INTERLACE_PASS(y, pass)) && decode.rowsLeft > 0)
          --decode.rowsLeft;
      },
      nullptr);
  constexpr size_t kPiece = 64 << 10;
  auto* data = reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()));
  for (size_t at = 0; at < bytes.size() && !decode.runsOn; at += kPiece)
    png_process_data(png, info, data + at, std::min(kPiece, bytes.size() - at));
  png_destroy_read_struct(&png, &info, nullptr);
  return decode.rowsLeft == 0 && !decode.runsOn;
}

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
  // Only the signature and the header chunk are read.
  png_set_sig_bytes(png, 0);
  png_read_info(png, info);
  const PictureHeader header{"image/png", png_get_image_width(png, info), png_get_image_height(png, info)};
  png_destroy_read_struct(&png, &info, nullptr);
  return header;
}

}  // namespace

bool DecodesAsItsHeaderSays(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PngDecodes(bytes);
  if (bytes.starts_with("\xFF\xD8\xFF")) return JpegDecodes(bytes);
  return false;
}

std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PngHeader(bytes);
  if (bytes.starts_with("\xFF\xD8\xFF")) return JpegHeader(bytes);
  return std::nullopt;
}

}  // namespace server
