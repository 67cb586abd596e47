#pragma once

#include <string>
#include <vector>

/// Paths as text, and operations on folders. An operation on a missing source does nothing.
namespace PathUtils {

/// The built-in content, and the folder that the app writes to; neither ends in a slash.
std::string AssetsPath();
std::string PersistentDataPath();
std::string TempPath();
std::string ArchivePath();
/// The bundles that came with the app, for this platform, ending in a slash.
std::string StreamingBundleFolder();

/// Joins with single forward slashes.
std::string CombinePath(const std::vector<std::string>& paths);
/// What follows the last slash; an address without one is returned whole.
std::string GetFileNameFormURL(const std::string& url, bool needNameSuffix);
/// From the folder of `fromPath` to `toPath`.
std::string MakeRelativePath(const std::string& fromPath, const std::string& toPath);
bool IsDirectory(const std::string& path);

void DirectoryCreate(const std::string& dirName, bool recursive = true);
void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName);
void DirectoryMove(const std::string& sourceDirName, const std::string& destDirName);
void DirectoryDelete(const std::string& dirName, bool recursive = true);
/// Merges everything in `oldPath` into `newPath`, replacing files of the same name, and removes `oldPath`.
void MoveFileToNewPath(const std::string& oldPath, const std::string& newPath);

/// `pattern` may hold * and ?; an empty one matches every file. A folder's own files come first, by name.
std::vector<std::string> GetFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive);
std::vector<std::string> GetMultiFilesInDirectory(const std::string& dirName, const std::vector<std::string>& patterns,
                                                  bool recursive);
void DeleteFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive);
/// Adds the ".txt" and ".epub" files in and below a folder, which is created if missing.
void GetDirs(const std::string& dirPath, std::vector<std::string>& dirs);

}  // namespace PathUtils
