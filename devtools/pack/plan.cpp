/*
 * Collects the files to be made and refuses those that clash. Bundles and plain files both pass
 * through Add, which compares paths and fingerprints without making any asset. Making is left to
 * the function that each asset carries.
 */
#include "devtools/pack/plan.h"

namespace pack {

Asset Asset::Ready(std::string name, std::string bytes) {
  // The function holds its own copy of the bytes, so it can be called later and more than once.
  return {.name = std::move(name), .fingerprint = Sha256(bytes), .make = [bytes] { return bytes; }};
}

Asset Asset::Rendered(std::string name, std::string_view inputs, std::string place, std::function<std::string()> make) {
  return {std::move(name), Sha256(inputs), std::move(make), std::move(place), true};
}

void Plan::AddBundle(const fs::path& path, const fs::path& source, std::vector<Asset> assets) {
  std::set<fs::path> names;
  for (Asset& asset : assets) {
    asset.name = Lower(asset.name);
    // The extension does not count: "Bell.png" and "bell.mp3" clash.
    if (!names.insert(fs::path(asset.name).stem()).second) throw ContentError(source, asset.name + " comes twice");
  }
  // Being part of the fingerprint, this makes equal bundles from two sources clash, while equal
  // plain files pass.
  assets.push_back(Asset::Ready(".source", source));
  Add(kBundleFolder + Lower(path), {source, std::move(assets), true});
}

void Plan::AddFile(const fs::path& folder, const fs::path& source, Asset asset) {
  const fs::path path = folder / asset.name;
  Add(path, {source, {std::move(asset)}});
}

void Plan::Add(const std::string& path, Output output) {
  const auto refuse = [&](const Output& other, const std::string& why) {
    throw ContentError(output.source, "clashes with " + other.source.string() + ": " + why);
  };
  const std::string fileAndFolder = "a bundle cannot share a folder's name; X.xml may move to X/Prefab/X.xml";
  if (const auto same = outputs.find(path); same != outputs.end()) {
    if (FingerprintOf(same->second) != FingerprintOf(output)) refuse(same->second, "both make " + path);
    // The same content again is no clash; the first entry stays.
    return;
  }
  // The map is sorted, so this finds a path inside "a/b/" if there is one. The slash keeps "a/bc"
  // from counting.
  if (const auto inner = outputs.lower_bound(path + "/"); inner != outputs.end()) {
    if (inner->first.starts_with(path + "/")) refuse(inner->second, fileAndFolder);
  }
  // The reverse case: for "a/b/c", neither "a/b" nor "a" may be a file.
  for (fs::path folder = fs::path(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (outputs.contains(folder)) refuse(outputs.at(folder), fileAndFolder);
  }
  outputs.emplace(path, std::move(output));
}

void Plan::Try(const std::string& place, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    const bool hasPlace = dynamic_cast<const ContentError*>(&error);
    // Taken after the step has ended, so steps can run side by side or inside one another.
    const std::lock_guard lock(errorsMutex);
    errors.insert(hasPlace ? error.what() : ContentError(place, error.what()).what());
  }
}

std::string FingerprintOf(const Output& output) {
  std::string all;
  for (const Asset& asset : output.assets) all += asset.name + asset.fingerprint;
  return Sha256(all);
}

}  // namespace pack
