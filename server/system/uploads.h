#pragma once

#include "server/core/call.h"

namespace server {

/// Whether the path names an upload, a picture whose header this server has read, of at most this many pixels a side.
bool IsUploadedPicture(Call& call, const std::string& path, uint32_t longestSide);

}  // namespace server
