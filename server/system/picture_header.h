#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// What the app's decoders may hold while they decode one picture; the server decodes what it is sent within the same.
inline constexpr uint64_t kMostDecodeBytes = 48 << 20;

struct PictureHeader {
  std::string type;
  uint32_t width = 0, height = 0;
};

/// The MIME type and size of a PNG or a JPEG, as its own library reads them from its header; nothing for any other
/// bytes, for a header that library refuses, and for a JPEG with stray bytes before a marker or a second frame, whose
/// size would depend on which reader is asked.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

/// Whether a PNG or a JPEG decodes whole, within the memory that the app's decoders allow, and its data end with its
/// image: neither cut short nor running on past it. Only a picture whose header has been read and found of a size
/// allowed is given to it.
bool DecodesAsItsHeaderSays(std::string_view bytes);

}  // namespace server
