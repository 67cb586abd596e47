#pragma once

#include "server/core/call.h"

namespace server {

/// Where an upload is shown, which bounds its size: an avatar, or a picture that others see beside a text.
enum class PictureUse { Avatar, Shared };

/// Whether the path names an upload, a picture whose header this server has read, within the size of its use.
bool IsUploadedPicture(Call& call, const std::string& path, PictureUse use);

}  // namespace server
