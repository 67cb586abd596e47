#pragma once

#include "server/core/call.h"

namespace server {

/// Where an upload is shown, which bounds its size: an avatar, or a picture that others see beside a text.
enum class PictureUse { Avatar, Shared };

/// Whether the path names an upload, a picture whose header this server has read, within the size of its use.
bool IsUploadedPicture(Call& call, const std::string& path, PictureUse use);

/// Whether the calling address may store that many bytes more today, of pictures and of books sent from a computer
/// together; and the count of what it stored.
bool AddressHasRoomFor(Call& call, int64_t bytes);
void CountAddressesBytes(Call& call, int64_t bytes);

}  // namespace server
