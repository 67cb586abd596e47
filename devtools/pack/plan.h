#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "devtools/pack/files.h"

namespace pack {

/// A file that is made only if its inputs have changed.
struct Asset {
  /// For bytes that are at hand already.
  static Asset Ready(std::string name, std::string bytes);
  /// For slow work. `inputs` is everything that the result depends on; the result is cached under it.
  static Asset Rendered(std::string name, std::string_view inputs, std::string place,
                        std::function<std::string()> make);

  /// The file's name, extension included.
  std::string name;
  std::string fingerprint;
  std::function<std::string()> make;
  /// Where to point if making it fails.
  std::string place;
  bool isCached = false;
};

/// One file of the packed content: a zip of assets, or a single asset as it is.
struct Output {
  fs::path source;
  std::vector<Asset> assets;
  bool isZip = false;
};

/// Everything that the content comes to. Reading the sources fills it in; nothing slow happens until it is written.
struct Plan {
  static constexpr const char* kBundleFolder = "AssetBundle/Android/";

  /// A bundle at `path`, which is relative to the bundle folder and in any case.
  void AddBundle(const fs::path& path, const fs::path& source, std::vector<Asset> assets);
  /// A plain file in `folder`, which is relative to the output.
  void AddFile(const fs::path& folder, const fs::path& source, Asset asset);
  /// Throws if another source makes something else at that path.
  void Add(const std::string& path, Output output);

  /// Runs a step, noting its fault instead of stopping, so that one run reports them all. For any thread.
  void Try(const std::string& place, const std::function<void()>& step);

  std::map<std::string, Output> outputs;
  std::set<std::string> errors;
  std::mutex errorsMutex;
};

/// Changes whenever any of the output's assets does.
std::string FingerprintOf(const Output& output);

}  // namespace pack
