#pragma once

// What a picture file's header says, read without decoding it. A file of a few bytes can announce gigapixels, so the
// size is checked here before a decoder that has no limits of its own allocates for it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

/// The formats that pictures are read in.
enum class PictureFormat { Png, Jpeg, Gif, Bmp, Webp };

struct PictureHeader {
  PictureFormat format;
  uint32_t width = 0, height = 0;
};

namespace picture_size_detail {

inline uint32_t BigEndian(std::string_view bytes, size_t offset, size_t count) {
  uint32_t number = 0;
  for (const unsigned char byte : bytes.substr(offset, count)) number = number << 8 | byte;
  return number;
}

inline uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t count) {
  uint32_t number = 0;
  const std::string_view field = bytes.substr(offset, count);
  for (auto byte = field.rbegin(); byte != field.rend(); ++byte)
    number = number << 8 | static_cast<unsigned char>(*byte);
  return number;
}

inline std::optional<PictureHeader> PngHeader(std::string_view png) {
  constexpr size_t kWidthOffset = 16, kHeightOffset = 20, kHeaderSize = 24;
  if (png.size() < kHeaderSize) return std::nullopt;
  return PictureHeader{PictureFormat::Png, BigEndian(png, kWidthOffset, 4), BigEndian(png, kHeightOffset, 4)};
}

/// Both the old header, of 16-bit sides, and the later ones; a negative height stands for rows stored top first.
inline std::optional<PictureHeader> BmpHeader(std::string_view bmp) {
  constexpr size_t kInfoOffset = 14, kSidesOffset = 18, kCoreInfoSize = 12;
  if (bmp.size() < kSidesOffset + 8) return std::nullopt;
  if (LittleEndian(bmp, kInfoOffset, 4) == kCoreInfoSize) {
    return PictureHeader{PictureFormat::Bmp, LittleEndian(bmp, kSidesOffset, 2),
                         LittleEndian(bmp, kSidesOffset + 2, 2)};
  }
  const auto height = static_cast<int32_t>(LittleEndian(bmp, kSidesOffset + 4, 4));
  const auto width = static_cast<int32_t>(LittleEndian(bmp, kSidesOffset, 4));
  const auto side = [](int32_t length) { return length < 0 ? 0u - static_cast<uint32_t>(length) : uint32_t(length); };
  return PictureHeader{PictureFormat::Bmp, side(width), side(height)};
}

}  // namespace picture_size_detail

/// The format that a picture's first bytes name; nothing for one that is not read.
inline std::optional<PictureFormat> PictureFormatOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
  if (bytes.starts_with("\xFF\xD8")) return PictureFormat::Jpeg;
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return PictureFormat::Gif;
  if (bytes.starts_with("BM")) return PictureFormat::Bmp;
  if (bytes.starts_with("RIFF")) return PictureFormat::Webp;
  return std::nullopt;
}

/// The format and size that the header of a PNG or a BMP gives; nothing for another format, or a header cut short. The
/// other formats' sizes are only what their own libraries read, so they are left to those.
inline std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
  using namespace picture_size_detail;
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PngHeader(bytes);
  if (bytes.starts_with("BM")) return BmpHeader(bytes);
  return std::nullopt;
}
