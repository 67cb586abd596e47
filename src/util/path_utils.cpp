/*
 * Builds the app's paths as text and does its folder work through std::filesystem. Listing,
 * merging and deletion by pattern rest on one sorted reading of a folder, and links to folders are
 * not entered there. Merging moves entries by renaming, while copying and recursive deletion are
 * left to the library. Nothing is rolled back: an error thrown halfway leaves what was done so far
 * in place.
 */
#include "util/path_utils.h"

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "util/log_utils.h"

namespace fs = std::filesystem;

namespace PathUtils {
namespace {

// The list is complete before the caller sees it, so entries can be moved or deleted while walking
// it. A folder that cannot be opened gives a warning and an empty list.
std::vector<fs::path> SortedEntries(const fs::path& folder) {
  std::error_code error;
  std::vector<fs::path> entries{fs::directory_iterator(folder, error), fs::directory_iterator()};
  if (error) EngineLog::Warning(folder.string() + ": " + error.message());
  std::ranges::sort(entries);
  return entries;
}

// Does not follow links, so a link to a folder counts as a plain entry.
bool IsRealFolder(const fs::path& path) { return fs::is_directory(fs::symlink_status(path)); }

/// Moves the content of `from` into `to`, which may lie inside it.
void Merge(const fs::path& from, const fs::path& to, const fs::path& destinationRoot) {
  // Made before `from` is listed: a destination inside `from` then shows up in the list and is
  // skipped below instead of being moved into itself.
  fs::create_directories(to);
  for (const fs::path& entry : SortedEntries(from)) {
    if (!IsRealFolder(entry)) {
      // Replaces a file of the same name. A rename cannot cross file systems; it throws there.
      fs::rename(entry, to / entry.filename());
    } else if (!fs::equivalent(entry, destinationRoot)) {
      Merge(entry, to / entry.filename(), destinationRoot);
    }
  }
  // `from` survives if it still holds the destination.
  if (fs::is_empty(from)) fs::remove(from);
}

}  // namespace

std::string AssetsPath() { return Engine::Options().contentFolder; }
std::string PersistentDataPath() { return Engine::Options().dataFolder; }
std::string TempPath() { return CombinePath({PersistentDataPath(), "temp"}); }
std::string ArchivePath() { return CombinePath({PersistentDataPath(), "archive"}); }
std::string StreamingBundleFolder() {
  return AssetsPath() + "/AssetBundle/" + FrameworkNecessaryUtils::GetCurrentPlatform() + "/";
}

// The first piece gets a closing slash even when it stands alone, the last one does not: {"a\b",
// "/c", "d"} gives "a/b/c/d", and {"a"} gives "a/".
std::string CombinePath(const std::vector<std::string>& paths) {
  std::string result;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string piece = paths[i];
    std::ranges::replace(piece, '\\', '/');
    if (i > 0 && piece.starts_with('/')) piece.erase(0, 1);
    if ((i == 0 || i + 1 < paths.size()) && !piece.ends_with('/')) piece += '/';
    result += piece;
  }
  return result;
}

std::string GetFileNameFormURL(const std::string& url, bool needNameSuffix) {
  const size_t slash = url.find_last_of("/\\");
  if (slash == url.npos) return url;
  const std::string name = url.substr(slash + 1);
  // Cuts at the last dot only, so "a.tar.gz" becomes "a.tar"; a name without a dot stays whole.
  return needNameSuffix ? name : name.substr(0, name.rfind('.'));
}

std::string MakeRelativePath(const std::string& fromPath, const std::string& toPath) {
  if (fromPath.empty() || toPath.empty()) return "";
  const fs::path from = fs::absolute(fromPath).lexically_normal();
  // `from` serves as the base only if it exists as a folder, otherwise its parent does: from the
  // file "/a/b.txt" to "/a/c/d" gives "c/d".
  return fs::absolute(toPath).lexically_normal().lexically_relative(IsDirectory(from) ? from : from.parent_path());
}

// Follows links; a missing or unreadable path gives false instead of throwing.
bool IsDirectory(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

void DirectoryCreate(const std::string& dirName, bool recursive) {
  recursive ? fs::create_directories(dirName) : fs::create_directory(dirName);
}

void DirectoryCopy(const std::string& sourceDirName, const std::string& destDirName) {
  if (!IsDirectory(sourceDirName)) return;
  fs::create_directories(destDirName);
  fs::copy(sourceDirName, destDirName, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The source is deleted only after the whole copy succeeded, since a failed copy throws first.
void DirectoryMove(const std::string& sourceDirName, const std::string& destDirName) {
  DirectoryCopy(sourceDirName, destDirName);
  DirectoryDelete(sourceDirName, true);
}

void DirectoryDelete(const std::string& dirName, bool recursive) {
  if (!IsDirectory(dirName)) return;
  if (recursive) {
    fs::remove_all(dirName);
    return;
  }
  // Only the folder's own files go here. If a subfolder is left, the last removal throws, because
  // fs::remove takes only an empty folder.
  for (const std::string& file : GetFilesInDirectory(dirName, "", false)) fs::remove(file);
  fs::remove(dirName);
}

void MoveFileToNewPath(const std::string& oldPath, const std::string& newPath) {
  fs::create_directories(newPath);
  // Created first because the comparison needs both paths to exist; so `newPath` is there
  // afterwards even if `oldPath` was not.
  if (!IsDirectory(oldPath) || fs::equivalent(oldPath, newPath)) return;
  Merge(oldPath, newPath, newPath);
  LogUtils::Log("文件移动成功,新的文件夹是：" + newPath, true);
}

std::vector<std::string> GetFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive) {
  if (!IsDirectory(dirName)) return {};
  std::vector<std::string> files, deeper;
  for (const fs::path& entry : SortedEntries(dirName)) {
    if (!IsDirectory(entry)) {
      // The pattern is held against the bare name, not the path.
      if (pattern.empty() || fnmatch(pattern.c_str(), entry.filename().c_str(), 0) == 0) files.push_back(entry);
    } else if (recursive && IsRealFolder(entry)) {
      // Links to folders are neither listed nor entered, so a link that points back up cannot
      // cause endless recursion.
      std::ranges::move(GetFilesInDirectory(entry, pattern, true), std::back_inserter(deeper));
    }
  }
  std::ranges::move(deeper, std::back_inserter(files));
  return files;
}

// Results are grouped by pattern, and a file that matches two patterns is listed twice.
std::vector<std::string> GetMultiFilesInDirectory(const std::string& dirName, const std::vector<std::string>& patterns,
                                                  bool recursive) {
  std::vector<std::string> files;
  for (const std::string& pattern : patterns) {
    std::ranges::move(GetFilesInDirectory(dirName, pattern, recursive), std::back_inserter(files));
  }
  return files;
}

void DeleteFilesInDirectory(const std::string& dirName, const std::string& pattern, bool recursive) {
  // An empty pattern would match every file in the listing, so a blank one deletes nothing.
  if (pattern.find_first_not_of(" \t\r\n") == pattern.npos) return;
  std::error_code ignored;
  for (const std::string& file : GetFilesInDirectory(dirName, pattern, recursive)) fs::remove(file, ignored);
}

void GetDirs(const std::string& dirPath, std::vector<std::string>& dirs) {
  fs::create_directories(dirPath);
  // Appends without clearing `dirs`. The endings are case-sensitive: "a.TXT" is left out.
  std::ranges::copy_if(GetFilesInDirectory(dirPath, "", true), std::back_inserter(dirs),
                       [](const std::string& file) { return file.ends_with(".txt") || file.ends_with(".epub"); });
}

}  // namespace PathUtils
