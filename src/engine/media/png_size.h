#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/base/math.h"

/// The size that a PNG's header gives, without decoding it; nothing for any other bytes.
inline std::optional<Vec2> PngSize(std::string_view png) {
  constexpr size_t kWidthOffset = 16, kHeightOffset = 20, kHeaderSize = 24;
  if (png.size() < kHeaderSize || !png.starts_with("\x89PNG")) return std::nullopt;
  const auto bigEndian = [&](size_t offset) {
    uint32_t number = 0;
    for (const unsigned char byte : png.substr(offset, 4)) number = number << 8 | byte;
    return number;
  };
  return Vec2(bigEndian(kWidthOffset), bigEndian(kHeightOffset));
}
