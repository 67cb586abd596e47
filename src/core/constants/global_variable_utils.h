/*
 * Names the folders for downloads, configuration and books in one place, so that writers and
 * readers of a file agree on where it lies.
 */
#pragma once

#include <string>

/// The app's folders. Each ends in a slash.
namespace GlobalVariableUtils {

inline constexpr const char* CommonResourcesFolderName = "CommonResources";
inline constexpr const char* AudioBtnClick = "BtnClick";

std::string AssetBundleFolderPath();
std::string StreamingAssetBundleFolderPath();
std::string ConfigFolderPath();
std::string SpriteFolderPath();
std::string ArchiveFolderPath();
std::string APKFolderPath();
std::string AudioFolderPath();
std::string BookFolderPath();
// The current user's own folder; `BookFolderPath` is the same for all users.
std::string MySelfBookFolderPath();

}  // namespace GlobalVariableUtils
