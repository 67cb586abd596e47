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

/// Whether each code of the compressed image that begins at `at` (its code size, then its sub-blocks) names a colour
/// or an entry already made, the one about to be made, or a clear or the end. The picture library follows a code's
/// chain of entries without bound, and a code that names an entry not yet made, or a first code after a clear that is
/// no colour, leaves in its table a chain that it overruns into its own state.
inline bool GifCodesAreSound(std::string_view gif, size_t at) {
  constexpr int kMostCodeBits = 12, kMostColourBits = 11;
  if (at >= gif.size()) return false;
  const int colourBits = static_cast<unsigned char>(gif[at++]);
  if (colourBits < 1 || colourBits > kMostColourBits) return false;
  const int clear = 1 << colourBits, end = clear + 1;
  int next = clear + 2, bits = colourBits + 1;
  bool isFirst = true;
  uint32_t held = 0;
  int heldBits = 0;
  for (size_t block = at; block < gif.size() && gif[block] != 0; block += 1 + static_cast<unsigned char>(gif[block])) {
    const size_t last = std::min(gif.size(), block + 1 + static_cast<unsigned char>(gif[block]));
    for (size_t byte = block + 1; byte < last; ++byte) {
      held |= static_cast<uint32_t>(static_cast<unsigned char>(gif[byte])) << heldBits;
      for (heldBits += 8; heldBits >= bits;) {
        const int code = static_cast<int>(held & ((1u << bits) - 1));
        held >>= bits;
        heldBits -= bits;
        if (code == clear) {
          next = clear + 2;
          bits = colourBits + 1;
          isFirst = true;
          continue;
        }
        if (code == end) return true;
        if (isFirst ? code >= clear : code > next) return false;
        if (!isFirst && next < 1 << kMostCodeBits && ++next == 1 << bits && bits < kMostCodeBits) ++bits;
        isFirst = false;
      }
    }
  }
  return true;
}

/// The larger of the logical screen and the first image, which is the one decoded; blocks before it are skipped. A
/// first image with an empty side, or with codes that are not sound, is not read.
inline std::optional<PictureHeader> GifHeader(std::string_view gif) {
  constexpr size_t kScreenSize = 13, kFlagsOffset = 10, kDescriptorSize = 10;
  constexpr unsigned kHasColourTable = 0x80, kExtension = 0x21, kImage = 0x2C;
  if (gif.size() < kScreenSize) return std::nullopt;
  PictureHeader header{PictureFormat::Gif, LittleEndian(gif, 6, 2), LittleEndian(gif, 8, 2)};
  const auto colourTableSize = [&](size_t flagsAt) -> size_t {
    const unsigned flags = static_cast<unsigned char>(gif[flagsAt]);
    return flags & kHasColourTable ? 3u << ((flags & 7) + 1) : 0;
  };
  size_t at = kScreenSize + colourTableSize(kFlagsOffset);
  while (at < gif.size()) {
    const unsigned block = static_cast<unsigned char>(gif[at]);
    if (block == kImage) {
      if (at + kDescriptorSize > gif.size()) return std::nullopt;
      // The picture library takes an image without rows or columns for one of billions of bytes.
      if (LittleEndian(gif, at + 5, 2) == 0 || LittleEndian(gif, at + 7, 2) == 0) return std::nullopt;
      header.width = std::max(header.width, LittleEndian(gif, at + 1, 2) + LittleEndian(gif, at + 5, 2));
      header.height = std::max(header.height, LittleEndian(gif, at + 3, 2) + LittleEndian(gif, at + 7, 2));
      if (!GifCodesAreSound(gif, at + kDescriptorSize + colourTableSize(at + 9))) return std::nullopt;
      return header;
    }
    if (block != kExtension || at + 2 >= gif.size()) return std::nullopt;
    at += 2;  // the introducer and the label, then sub-blocks until an empty one
    while (at < gif.size() && gif[at] != 0) at += 1 + static_cast<unsigned char>(gif[at]);
    ++at;
  }
  return std::nullopt;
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

/// The first chunk tells: a lossy frame, a lossless one, or the extended header's canvas.
inline std::optional<PictureHeader> WebpHeader(std::string_view webp) {
  constexpr size_t kChunkOffset = 12, kDataOffset = 20, kLongestHeader = 30;
  constexpr uint32_t kFourteenBits = 0x3FFF;
  if (webp.size() < kLongestHeader || webp.substr(8, 4) != "WEBP") return std::nullopt;
  const std::string_view chunk = webp.substr(kChunkOffset, 4);
  if (chunk == "VP8 ") {
    if (webp.substr(kDataOffset + 3, 3) != "\x9D\x01\x2A") return std::nullopt;
    return PictureHeader{PictureFormat::Webp, LittleEndian(webp, kDataOffset + 6, 2) & kFourteenBits,
                         LittleEndian(webp, kDataOffset + 8, 2) & kFourteenBits};
  }
  if (chunk == "VP8L") {
    const uint32_t sides = LittleEndian(webp, kDataOffset + 1, 4);
    return PictureHeader{PictureFormat::Webp, (sides & kFourteenBits) + 1, (sides >> 14 & kFourteenBits) + 1};
  }
  if (chunk == "VP8X") {
    return PictureHeader{PictureFormat::Webp, LittleEndian(webp, kDataOffset + 4, 3) + 1,
                         LittleEndian(webp, kDataOffset + 7, 3) + 1};
  }
  return std::nullopt;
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

/// The format and size that a picture's header gives; nothing for a format that is not read, or a header cut short.
/// A JPEG's size is only what its own library reads, past whatever stands before its frame, so it is left to that.
inline std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes) {
  using namespace picture_size_detail;
  if (bytes.starts_with("\x89PNG\r\n\x1A\n")) return PngHeader(bytes);
  if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) return GifHeader(bytes);
  if (bytes.starts_with("BM")) return BmpHeader(bytes);
  if (bytes.starts_with("RIFF")) return WebpHeader(bytes);
  return std::nullopt;
}
