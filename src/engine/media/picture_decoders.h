#pragma once

// The JPEG and PNG decoders, each through its own library, which reads the size from the header as it will decode it
// and holds to limits of its own, so that no header can talk it past them.

#include <optional>
#include <string_view>

#include "engine/media/picture.h"

namespace picture_decoders {

/// What a decoder may spend. A picture whose shorter side would stay at least `drawnSide` after a reduction is decoded
/// reduced; 0 decodes it whole.
struct Limits {
  int longestSide = Picture::kLongestSide;
  int drawnSide = 0;
};

/// Throws `std::runtime_error` with the reason, which the caller prefixes with the file's name.
Picture DecodeJpeg(std::string_view bytes, Limits limits);
Picture DecodePng(std::string_view bytes, Limits limits);

/// The most pixels that any decoder produces, and the most memory that the JPEG decoder may use besides them.
inline constexpr uint64_t kMostPixels = 8192 * 8192;
inline constexpr long kMostJpegWorkingBytes = 48 << 20;

}  // namespace picture_decoders
