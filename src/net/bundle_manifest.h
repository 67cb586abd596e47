#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/download_manager.h"

/// A "Bundle.txt": the bundles that make up one version of the content. Folders and their addresses end in a slash.
struct BundleManifest {
  struct Entry {
    /// Relative to the bundle folder, which it cannot leave.
    std::string file;
    std::string md5;
    int fileLength = 0;
  };

  /// Throws if the text is malformed, or a "file" is absolute or holds "..".
  static BundleManifest Parse(std::string_view text);

  /// What has to come from `folderUrl` for `bundleFolder` to be this version. A bundle that `builtIn` has as it should
  /// be needs no download, and its copy in `bundleFolder` is deleted.
  std::vector<DownloadManager::BundleInfo> PrepareUpdate(const BundleManifest& builtIn, const std::string& folderUrl,
                                                         const std::string& bundleFolder) const;
  /// Deletes the files that it does not list, and the folders left empty. An error is only logged.
  void DeleteObsoleteFiles(const std::string& bundleFolder) const;

  std::string version;
  std::vector<Entry> files;
};
