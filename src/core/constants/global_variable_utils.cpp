/*
 * Derives the app's folders from the persistent data path, except for the bundles that ship with
 * the app, whose folder comes from `PathUtils`. These functions only compose strings; they create
 * no folder.
 */
#include "core/constants/global_variable_utils.h"

#include "core/user_info_model.h"
#include "util/log_utils.h"
#include "util/path_utils.h"

namespace GlobalVariableUtils {
namespace {

// "audio" becomes the data path followed by "/audio/". Names go in without outer slashes.
std::string DataFolder(const std::string& name) { return PathUtils::PersistentDataPath() + "/" + name + "/"; }
std::string BundleFolderName() { return "AssetBundle/" + FrameworkNecessaryUtils::GetCurrentPlatform(); }

}  // namespace

std::string AssetBundleFolderPath() { return DataFolder(BundleFolderName()); }
std::string StreamingAssetBundleFolderPath() { return PathUtils::StreamingBundleFolder(); }
std::string ConfigFolderPath() { return DataFolder("config"); }
std::string SpriteFolderPath() { return DataFolder("sprite"); }
std::string ArchiveFolderPath() { return DataFolder("archive"); }
std::string APKFolderPath() { return DataFolder("apk"); }
std::string AudioFolderPath() { return DataFolder("audio"); }
std::string BookFolderPath() { return DataFolder("ReadBookList"); }
// Depends on the current user, so a kept result goes stale when the account changes.
std::string MySelfBookFolderPath() { return DataFolder(UserInfoModel::Instance()->UserId() + "/ReadBookList"); }

}  // namespace GlobalVariableUtils
