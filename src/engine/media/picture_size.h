#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/math.h"

namespace picture_size_detail {

inline uint32_t BigEndian(std::string_view bytes, size_t offset, size_t count) {
  uint32_t number = 0;
  for (const unsigned char byte : bytes.substr(offset, count)) number = number << 8 | byte;
  return number;
}

}  // namespace picture_size_detail

/// The size that a PNG's header gives, without decoding it; nothing for any other bytes.
inline std::optional<Vec2> PngSize(std::string_view png) {
  using picture_size_detail::BigEndian;
  constexpr size_t kWidthOffset = 16, kHeightOffset = 20, kHeaderSize = 24;
  if (png.size() < kHeaderSize || !png.starts_with("\x89PNG")) return std::nullopt;
  return Vec2(BigEndian(png, kWidthOffset, 4), BigEndian(png, kHeightOffset, 4));
}

/// The size that a JPEG's frame header gives, found by walking the segments before it; nothing for any other bytes, or
/// when no frame header comes before the image data.
inline std::optional<Vec2> JpegSize(std::string_view jpeg) {
  using picture_size_detail::BigEndian;
  if (!jpeg.starts_with("\xFF\xD8")) return std::nullopt;
  size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    if (static_cast<unsigned char>(jpeg[at]) != 0xFF) return std::nullopt;
    const unsigned marker = static_cast<unsigned char>(jpeg[at + 1]);
    if (marker == 0xFF) {  // fill
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or the image data
    // Start-of-frame markers, except those that share the range: Huffman tables, the extension and arithmetic coding.
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      constexpr size_t kHeightOffset = 5, kWidthOffset = 7, kFrameSize = 9;
      if (at + kFrameSize > jpeg.size()) return std::nullopt;
      return Vec2(BigEndian(jpeg, at + kWidthOffset, 2), BigEndian(jpeg, at + kHeightOffset, 2));
    }
    at += 2 + BigEndian(jpeg, at + 2, 2);
  }
  return std::nullopt;
}

/// The size that a PNG's or a JPEG's header gives.
inline std::optional<Vec2> HeaderSize(std::string_view bytes) {
  const std::optional<Vec2> png = PngSize(bytes);
  return png ? png : JpegSize(bytes);
}
