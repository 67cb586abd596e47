#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/media/picture_decoders.h"

namespace server {

struct PictureHeader {
  std::string type;
  uint32_t width = 0, height = 0;
};

/// The MIME type and size of a PNG or a JPEG, as its own library reads them from its header; nothing for any other
/// bytes, for a header that library refuses, and for a JPEG with stray bytes before a marker or a second frame, whose
/// size would depend on which reader is asked.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

/// What the server keeps of an uploaded picture, and all that its viewers fetch: the pixels that the app shows of it,
/// encoded anew, and not a byte besides (texts, profiles, private chunks, whatever else the file carried).
struct KeptPicture {
  /// As large as the app draws any picture: a photo beside a text, shown as large as the window.
  std::string shown;
  /// As large as it draws an avatar; empty when `shown` is no larger.
  std::string asAvatar;
  /// Of both.
  std::string type = "image/jpeg";
};

/// Decodes the picture with the app's own decoder, under the same budget of memory and time, as large as the app
/// draws any picture, and encodes it anew at each size that it is shown, as a JPEG, or as a PNG where any of it is
/// clear, which the screen's colours show through: what the server takes, every viewer shows. Throws
/// `std::runtime_error` with the reason for one that does not decode so. Only a picture whose header has been read and
/// found of a size allowed is given to it.
KeptPicture KeepPicture(std::string_view bytes);

/// The JPEG of the picture's colours, what is clear over white, the same on every machine.
std::string EncodeJpeg(const Picture& picture, int quality);
/// The PNG of the picture's pixels, their transparency with them, and nothing else.
std::string EncodePng(const Picture& picture);

}  // namespace server
