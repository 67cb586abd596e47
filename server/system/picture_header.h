#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct PictureHeader {
  std::string type;
  uint32_t width = 0, height = 0;
};

/// The MIME type and size of a PNG or a JPEG, as its own library reads them from its header; nothing for any other
/// bytes, for a header that library refuses, and for a JPEG with stray bytes before a marker or a second frame, whose
/// size would depend on which reader is asked.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

/// Whether the app decodes it, with the app's own decoder under the same budget of memory and time, as large as the
/// app draws any picture: what the server takes, every viewer shows. Only a picture whose header has been read and
/// found of a size allowed is given to it.
bool AppDecodes(std::string_view bytes);

}  // namespace server
