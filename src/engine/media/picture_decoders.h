#pragma once

// A decoder for each format, each through its own library, which reads the size from the header as it will decode it.
// Every decoder holds to one budget of memory, its pixels included, which it checks before it allocates a byte of
// them, so that no header can talk it past that.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/media/picture.h"

namespace picture_decoders {

/// The most memory that one decode holds at once: the pixels that it makes and all that its library allocates. A photo
/// of twelve million pixels, decoded whole, fills it; one that is drawn smaller is decoded smaller. The server decodes
/// what it is sent within the same.
inline constexpr uint64_t kMostWorkingBytes = 48 << 20;
/// The most processor time that one decode takes; a decode past it is stopped and the picture refused.
inline constexpr std::chrono::nanoseconds kLongestDecode = std::chrono::milliseconds(500);

/// What a decoder may spend. A picture whose shorter side would stay at least `drawnSide` after a reduction is decoded
/// reduced, and a JPEG reduced further where it would not fit `mostBytes` otherwise; 0 decodes it whole.
struct Limits {
  int longestSide = Picture::kLongestSide;
  int drawnSide = 0;
  uint64_t mostBytes = kMostWorkingBytes;
  std::chrono::nanoseconds mostTime = kLongestDecode;
};

/// PNG, JPEG, GIF or WebP, by its first bytes; throws for any other. The server checks what it is sent with it, so
/// that what it takes the app shows.
Picture Decode(std::string_view bytes, const Limits& limits);

/// Each throws `std::runtime_error` with the reason, which the caller prefixes with the file's name.
Picture DecodeJpeg(std::string_view bytes, Limits limits);
Picture DecodePng(std::string_view bytes, Limits limits);
/// The first image, on the logical screen: what of it lies outside the screen is left out.
Picture DecodeGif(std::string_view bytes, Limits limits);
/// A still picture; an animated one is refused.
Picture DecodeWebp(std::string_view bytes, Limits limits);

/// Why a picture of these sides is not decoded within `limits`, when `bytes` is what decoding it would hold, or null.
const char* SizeFault(uint64_t width, uint64_t height, uint64_t bytes, const Limits& limits);
/// Throws that reason.
void CheckSize(uint64_t width, uint64_t height, uint64_t bytes, const Limits& limits);

/// How many times smaller, in whole steps, the picture may be decoded and still cover what is drawn.
int ReductionFor(uint32_t width, uint32_t height, const Limits& limits);

}  // namespace picture_decoders
