#pragma once

// Pictures made to cost their reader far more than their size, each by a small generator: what users and other users
// can hand the app's decoders, as a cover, an avatar or a photo. Every one must decode, or be refused, within one
// decode's budget of memory and time.

#include <dlfcn.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/png_bytes.h"

namespace picture_bombs {

struct Bomb {
  std::string name;
  std::string bytes;
};

/// However many zeros are deflated, they deflate to a thousandth.
inline std::string DeflatedZeros(size_t count) { return png_bytes::Deflated(std::string(count, '\0')); }
/// Just under what libpng keeps of a chunk unless told otherwise.
inline std::string TextBomb() { return DeflatedZeros(7'900'000); }

/// A white PNG of 64 by 64 with `count` chunks before its data, each as `chunk` makes it.
inline std::string PngWith(int count, const std::string& chunk) {
  std::string png = png_bytes::InflatingPng(64, 0);
  constexpr size_t kAfterHeader = 33;
  std::string chunks;
  for (int i = 0; i < count; ++i) chunks += chunk;
  return png.insert(kAfterHeader, chunks);
}

/// Texts, a profile and chunks of no kind that a reader knows, each inflating to 7.9 MB.
inline std::vector<Bomb> PngChunkBombs() {
  using namespace std::literals;
  const std::string zeros = TextBomb();
  return {
      {"png of 100 compressed texts", PngWith(100, png_bytes::Chunk("zTXt", "Comment\0\0"s + zeros))},
      {"png of 100 international texts", PngWith(100, png_bytes::Chunk("iTXt", "Comment\0\1\0zh\0\0"s + zeros))},
      {"png of 100 profiles", PngWith(100, png_bytes::Chunk("iCCP", "icc\0\0"s + zeros))},
      {"png of 100 unknown chunks", PngWith(100, png_bytes::Chunk("vlRn", std::string(64 << 10, 'x')))},
  };
}

/// A GIF whose screen is `side` by `side`, with one colour, whose image's data end after its first rows, as a download
/// cut short: the picture is made whole all the same.
inline std::string CutGif(uint16_t side) {
  std::string gif = "GIF89a";
  const auto word = [&](uint16_t number) { gif += {char(number & 0xFF), char(number >> 8)}; };
  word(side);
  word(side);
  gif += std::string("\x80\0\0\xFF\xFF\xFF\0\0\0,", 10);
  word(0), word(0), word(side), word(side);
  gif += std::string("\0\2", 2);
  // Codes of three bits, least significant first: a clear before each two pixels, so that the codes never widen.
  std::string data;
  uint32_t bits = 0;
  int count = 0;
  const auto code = [&](uint32_t value) {
    bits |= value << count;
    for (count += 3; count >= 8; count -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
  };
  for (int pixel = 0; pixel < side * 4; pixel += 2) code(4), code(0), code(0);
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    gif += static_cast<char>(block.size()) + block;
  }
  return gif;
}

struct JpegWriting {
  int width = 0, height = 0, components = 3;
  bool isProgressive = false;
  /// Scans of one coefficient of one component each, refined bit by bit: a legal progression, of hundreds of scans.
  bool isEveryCoefficientApart = false;
  /// Baseline, each component in a scan of its own, as some cameras write it: its coefficients are held whole too.
  bool isScanPerComponent = false;
  J_COLOR_SPACE space = JCS_RGB;
  /// The most that grain moves a sample, as a phone's photo has it: its file grows to what a photo's is.
  int grain = 0;
};

/// A JPEG of gradients, written by the library.
inline std::string JpegOf(const JpegWriting& writing) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = writing.width;
  info.image_height = writing.height;
  info.input_components = writing.components;
  info.in_color_space = writing.space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 85, TRUE);
  if (writing.space == JCS_CMYK) jpeg_set_colorspace(&info, JCS_YCCK);
  if (writing.isProgressive) jpeg_simple_progression(&info);
  std::vector<jpeg_scan_info> scans;
  if (writing.isEveryCoefficientApart) {
    constexpr int kBits = 9;
    for (int component = 0; component < writing.components; ++component) {
      for (int bit = kBits; bit >= 0; --bit) scans.push_back({1, {component}, 0, 0, bit == kBits ? 0 : bit + 1, bit});
    }
    for (int component = 0; component < writing.components; ++component) {
      for (int coefficient = 1; coefficient < 64; ++coefficient) {
        for (int bit = kBits; bit >= 0; --bit)
          scans.push_back({1, {component}, coefficient, coefficient, bit == kBits ? 0 : bit + 1, bit});
      }
    }
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  }
  if (writing.isScanPerComponent) {
    for (int component = 0; component < writing.components; ++component) scans.push_back({1, {component}, 0, 63, 0, 0});
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(writing.width) * writing.components);
  uint32_t noise = 1;
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < writing.width; ++x) {
      for (int c = 0; c < writing.components; ++c) {
        int sample = (x * (c + 1) + info.next_scanline * (3 - c)) & 0xFF;
        if (writing.grain > 0) {
          noise = noise * 1664525 + 1013904223;
          sample = std::clamp(sample + static_cast<int>(noise >> 24) % (2 * writing.grain + 1) - writing.grain, 0, 255);
        }
        row[x * writing.components + c] = static_cast<JSAMPLE>(sample);
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

/// A JPEG whose frame header is changed to claim `width` by `height`, its data left as they were.
inline std::string JpegClaiming(std::string jpeg, uint16_t width, uint16_t height) {
  for (size_t at = 2; at + 9 < jpeg.size();) {
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    if (marker == 0xC0 || marker == 0xC2) {
      jpeg.replace(at + 5, 4, {char(height >> 8), char(height & 0xFF), char(width >> 8), char(width & 0xFF)});
      break;
    }
    at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
  }
  return jpeg;
}

/// The bits of a lossless WebP, the first in the lowest bit of each byte.
class Bits {
 public:
  void Write(uint32_t value, int count) {
    for (int i = 0; i < count; ++i, ++at) {
      if (at % 8 == 0) bytes += '\0';
      bytes.back() = static_cast<char>(bytes.back() | ((value >> i & 1) << (at % 8)));
    }
  }
  /// A prefix code of one symbol, which takes no bits to write.
  void OneSymbolCode() { Write(0b0001, 4); }
  /// A prefix code in which each of the first 256 symbols takes 8 bits, the symbol's own from its highest.
  void EightBitCode(int alphabet) {
    constexpr int kLengthsWritten = 12;  // as far as the length 8, in the order that the lengths are written
    Write(0, 1);
    Write(kLengthsWritten - 4, 4);
    for (int i = 0; i < kLengthsWritten; ++i) Write(i == kLengthsWritten - 1 ? 1 : 0, 3);
    // The only length of the code of lengths takes no bits: 256 lengths of 8 are read, and the rest are none.
    if (alphabet == 256) return Write(0, 1);
    Write(1, 1);
    Write(3, 3);
    Write(256 - 2, 8);
  }
  void EightBitSymbol(uint32_t symbol) {
    for (int bit = 7; bit >= 0; --bit) Write(symbol >> bit & 1, 1);
  }
  std::string bytes;

 private:
  size_t at = 0;
};

/// A lossless WebP of `side` by `side` whose every 4 by 4 block has a prefix group of its own, 65,536 for 1024: each
/// takes 20 bits of the file, and a table of some kilobytes to decode.
inline std::string LosslessWebpOfManyGroups(uint32_t side) {
  Bits bits;
  bits.Write(0x2F, 8);
  bits.Write(side - 1, 14);
  bits.Write(side - 1, 14);
  bits.Write(0, 1 + 3);
  bits.Write(0, 1);  // no transforms
  bits.Write(0, 1);  // no colour cache
  bits.Write(1, 1);  // prefix groups, by blocks of
  bits.Write(0, 3);  // 4 pixels a side
  const uint32_t blocks = (side + 3) / 4;
  bits.Write(0, 1);  // the image of groups: no colour cache, its group's green and red of 8 bits, the rest of none
  bits.EightBitCode(256 + 24);
  bits.EightBitCode(256);
  for (int code = 0; code < 3; ++code) bits.OneSymbolCode();
  for (uint32_t block = 0; block < blocks * blocks; ++block) {
    bits.EightBitSymbol(block % 65536 & 0xFF);
    bits.EightBitSymbol(block % 65536 >> 8);
  }
  // Every group's five codes, of one symbol each: the pixels take no bits at all.
  for (uint32_t group = 0; group < std::min(blocks * blocks, 65536u) * 5; ++group) bits.OneSymbolCode();
  std::string stream = std::move(bits.bytes);
  if (stream.size() % 2) stream += '\0';
  const auto word = [](uint32_t number) {
    return std::string{char(number & 0xFF), char(number >> 8 & 0xFF), char(number >> 16 & 0xFF), char(number >> 24)};
  };
  const std::string chunk = "VP8L" + word(static_cast<uint32_t>(stream.size())) + stream;
  return "RIFF" + word(static_cast<uint32_t>(chunk.size() + 4)) + "WEBP" + chunk;
}

/// A lossy WebP of noise, written by the library, loaded as the app loads it.
inline std::string LossyWebpOf(int width, int height) {
  void* library = dlopen("libwebp.so.7", RTLD_NOW | RTLD_LOCAL);
  if (!library) return "";
  using Encode = size_t (*)(const uint8_t*, int, int, int, float, uint8_t**);
  using Free = void (*)(void*);
  const auto encode = reinterpret_cast<Encode>(dlsym(library, "WebPEncodeRGB"));
  const auto release = reinterpret_cast<Free>(dlsym(library, "WebPFree"));
  std::string rgb(size_t(width) * height * 3, '\0');
  uint32_t noise = 1;
  for (char& sample : rgb) sample = char((noise = noise * 1664525 + 1013904223) >> 24);
  uint8_t* output = nullptr;
  const size_t size = encode(reinterpret_cast<const uint8_t*>(rgb.data()), width, height, width * 3, 75, &output);
  std::string webp(reinterpret_cast<const char*>(output), size);
  release(output);
  return webp;
}

/// The JPEG with `count` bytes of APP1 segments after its start, each as long as one may be: what a camera's notes
/// would be, were they eleven megabytes.
inline std::string JpegWithNotes(std::string jpeg, size_t count) {
  constexpr size_t kSegment = 65'533;
  std::string notes;
  for (size_t written = 0; written < count; written += kSegment) {
    const size_t length = std::min(kSegment, count - written) + 2;
    notes += "\xFF\xE1" + std::string{char(length >> 8), char(length & 0xFF)} + std::string(length - 2, 'n');
  }
  return jpeg.insert(2, notes);
}

/// Avatars the server may be sent, which cost every viewer of a ranking what their files hold: a small PNG with a
/// private chunk of 11 MB, and a large JPEG with 11 MB of notes.
inline std::vector<Bomb> HeavyAvatars() {
  constexpr size_t kHeavy = 11 << 20;
  return {
      {"png of 64 by 64 with an 11 MB private chunk", PngWith(1, png_bytes::Chunk("prVt", std::string(kHeavy, 'p')))},
      {"jpeg of 1024 by 1024 with 11 MB of notes",
       JpegWithNotes(JpegOf({.width = 1024, .height = 1024, .grain = 8}), kHeavy)},
  };
}

/// Every bomb of the corpus.
inline std::vector<Bomb> All() {
  std::vector<Bomb> bombs = PngChunkBombs();
  bombs.push_back({"gif of 3464 by 3464 cut short", CutGif(3464)});
  bombs.push_back({"lossless webp of 65,536 prefix groups", LosslessWebpOfManyGroups(1024)});
  bombs.push_back({"jpeg of 1,920 scans",
                   JpegOf({.width = 1024, .height = 1024, .isProgressive = true, .isEveryCoefficientApart = true})});
  bombs.push_back({"progressive jpeg claiming 16000 by 16000",
                   JpegClaiming(JpegOf({.width = 64, .height = 64, .isProgressive = true}), 16000, 16000)});
  bombs.push_back({"png claiming 16000 by 16000, cut short",
                   png_bytes::PngOf(16000, 16000, true, DeflatedZeros(64 << 20).substr(0, 64 << 10))});
  return bombs;
}

}  // namespace picture_bombs
