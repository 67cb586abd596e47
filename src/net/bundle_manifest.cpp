/*
 * Reads the list of bundles in a version and brings a folder into line with it. Parse checks the
 * entries, PrepareUpdate compares their MD5s with the built-in list and the files on disk to find
 * what to download, and DeleteObsoleteFiles clears away the rest.
 */
#include "net/bundle_manifest.h"

#include <map>
#include <set>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"
#include "util/log_utils.h"

namespace fs = std::filesystem;

namespace {

// The length may be a number or a string of digits; whatever does not parse becomes -1 and is
// refused. The MD5 is lowered because later comparisons are exact.
BundleManifest::Entry ReadEntry(const Json& entry) {
  const Json& length = entry.at("fileLength");
  const auto fileLength = length.is_string()   ? TryParseInt(length.get<std::string>())
                          : length.is_number() ? TryParseInt(length.dump())
                                               : std::nullopt;
  BundleManifest::Entry read{entry.at("file"), ToLower(entry.at("md5").get<std::string>()), fileLength.value_or(-1)};
  if (read.fileLength < 0 || read.md5.empty()) throw std::runtime_error("no length or no MD5 for " + read.file);
  // Called only for its exception, so that a path leading out of the folder fails the whole Parse.
  Files::Inside({}, read.file);
  return read;
}

bool HasMd5(const fs::path& file, const std::string& md5) {
  const auto bytes = Files::TryRead(file);
  return bytes && Crypto::Hex(Crypto::Md5(*bytes)) == md5;
}

// The listing is copied first, since entries are deleted during the walk. Subfolders are pruned
// before the test for emptiness, so a chain of emptied folders goes in one call. A link to a
// folder is treated as a file and not followed.
void Prune(const fs::path& folder, const std::set<fs::path>& kept) {
  for (const auto& entry : std::vector(fs::directory_iterator(folder), {})) {
    const bool isFolder = entry.is_directory() && !entry.is_symlink();
    if (isFolder) Prune(entry, kept);
    if (isFolder ? fs::is_empty(entry) : !kept.contains(entry.path())) fs::remove(entry);
  }
}

}  // namespace

BundleManifest BundleManifest::Parse(std::string_view text) {
  const Json json = Json::parse(text);
  if (!json.at("files").is_array()) throw std::runtime_error("the manifest has no list of files");
  BundleManifest manifest{.version = json.value("version", "")};
  for (const Json& entry : json.at("files")) manifest.files.push_back(ReadEntry(entry));
  return manifest;
}

std::vector<DownloadManager::BundleInfo> BundleManifest::PrepareUpdate(const BundleManifest& builtIn,
                                                                       const std::string& folderUrl,
                                                                       const std::string& bundleFolder) const {
  std::map<std::string, std::string> builtInMd5s;
  for (const Entry& entry : builtIn.files) builtInMd5s[entry.file] = entry.md5;

  std::vector<DownloadManager::BundleInfo> downloads;
  for (const Entry& entry : files) {
    const fs::path copy = Files::Inside(bundleFolder, entry.file);
    // A bundle that is not built in yields an empty MD5 here, which cannot match because ReadEntry
    // refuses empty ones.
    if (builtInMd5s[entry.file] == entry.md5) {
      std::error_code ignored;
      fs::remove(copy, ignored);
    } else if (!HasMd5(copy, entry.md5)) {
      downloads.push_back({folderUrl + entry.file, copy, entry.fileLength, entry.md5});
    }
  }
  return downloads;
}

void BundleManifest::DeleteObsoleteFiles(const std::string& bundleFolder) const {
  try {
    std::set<fs::path> kept;
    for (const Entry& entry : files) kept.insert(Files::Inside(bundleFolder, entry.file));
    // Listing a folder that does not exist would throw, so it is checked first.
    if (fs::exists(bundleFolder)) Prune(bundleFolder, kept);
  } catch (const std::exception& error) {
    LogUtils::Log(std::string("删除失效文件失败 ") + error.what(), true);
  }
}
