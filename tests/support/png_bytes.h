#pragma once

// PNGs made byte by byte, for what no encoder writes: data that end early, or run on far past the image.

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace png_bytes {

/// A chunk, with its length and check sum.
inline std::string Chunk(std::string_view type, std::string_view data) {
  const auto bigEndian = [](uint32_t number) {
    return std::string{char(number >> 24), char(number >> 16 & 0xFF), char(number >> 8 & 0xFF), char(number & 0xFF)};
  };
  const std::string chunk = std::string(type) + std::string(data);
  const auto sum = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
  return bigEndian(static_cast<uint32_t>(data.size())) + chunk + bigEndian(static_cast<uint32_t>(sum));
}

/// A PNG of eight-bit red, green, blue and alpha, whose image data are `data` as they stand.
inline std::string PngOf(uint32_t width, uint32_t height, bool isInterlaced, std::string_view data) {
  std::string header;
  for (const uint32_t side : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>(side >> shift & 0xFF);
  }
  header += std::string{8, 6, 0, 0, char(isInterlaced)};
  return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + Chunk("IDAT", data) + Chunk("IEND", "");
}

inline std::string Deflated(std::string_view bytes) {
  std::string deflated(compressBound(static_cast<uLong>(bytes.size())), '\0');
  uLongf size = deflated.size();
  compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
           static_cast<uLong>(bytes.size()));
  deflated.resize(size);
  return deflated;
}

/// An opaque white PNG of `side` by `side` whose data inflate to its rows, then to `megabytes` more of zeros that no
/// row asks for: after a full flush the same input deflates to the same bytes, which may then repeat.
inline std::string InflatingPng(uint32_t side, int megabytes) {
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  const auto deflate = [&](std::string_view bytes, int flush) {
    std::string out(compressBound(static_cast<uLong>(bytes.size())) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    ::deflate(&stream, flush);
    out.resize(out.size() - stream.avail_out);
    return out;
  };
  std::string image;
  for (uint32_t row = 0; row < side; ++row) image += '\0' + std::string(side * 4, '\xFF');
  std::string data = deflate(image, Z_FULL_FLUSH);
  const std::string megabyte = megabytes > 0 ? deflate(std::string(1 << 20, '\0'), Z_FULL_FLUSH) : "";
  for (int i = 0; i < megabytes; ++i) data += megabyte;
  data += deflate("", Z_FINISH);
  deflateEnd(&stream);
  return PngOf(side, side, false, data);
}

}  // namespace png_bytes
