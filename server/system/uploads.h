#pragma once

#include "server/core/call.h"
#include "server/system/picture_header.h"

namespace server {

/// Where an upload is shown, which bounds its size: an avatar, or a picture that others see beside a text.
enum class PictureUse { Avatar, Shared };

/// Keeps what `KeepPicture` made of an upload of so many bytes, under its name, with its copy for an avatar under a
/// name that no upload can take. False if the name is taken.
bool KeepUpload(Call& call, UserId user, const std::string& name, const KeptPicture& picture, int64_t sentBytes);

/// Whether the path names an upload, a picture whose header this server has read, within the size of its use.
bool IsUploadedPicture(Call& call, const std::string& path, PictureUse use);

/// The path of the upload's copy that is kept as large as an avatar is drawn, which is what the app fetches of it as
/// one; the path itself where there is none, for an upload no larger or for any other path.
std::string AvatarPathOf(Call& call, const std::string& path);

}  // namespace server
