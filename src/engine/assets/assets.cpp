/*
 * Turns asset paths into shared open bundles and reads texts, sounds and sprites out of them. The
 * Find and Load methods all go through OpenBundle, which searches the folders in order and keeps
 * what it opens under the lower-case path until Reload or Forget drops it. The Find methods report
 * a missing asset as null or empty; the Load methods wrap them and throw instead.
 */
#include "engine/assets/assets.h"

#include <set>

#include "engine/engine.h"
#include "engine/text/strings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kManifest = "Bundle.txt";

std::string NameOfOnlyAsset(const std::string& path) { return fs::path(path).stem(); }

// Tests only whether there is a value, so an asset whose text is empty still counts as found.
template <class Found>
Found Required(Found found, const std::string& what) {
  if (!found) throw std::runtime_error("there is no " + what);
  return found;
}

}  // namespace

Assets::Assets() : folders{BuiltInFolder()} {}

fs::path Assets::BuiltInFolder() { return Engine::Options().contentFolder / "AssetBundle/Android"; }

void Assets::SetFolders(std::vector<fs::path> searchOrder) {
  folders = std::move(searchOrder);
  Reload();
}

// The cache is emptied before the signal, so a listener that opens a bundle at once gets it from
// the current folders.
void Assets::Reload() {
  bundles.clear();
  reloaded.Invoke();
}

void Assets::Forget(const std::string& path) { bundles.erase(ToLower(path)); }

BundlePtr Assets::OpenBundle(const std::string& path) {
  const std::string key = ToLower(path);
  if (const auto open = bundles.find(key); open != bundles.end()) return open->second;

  // A name may come from the server, and must not lead out of the folders.
  const fs::path relative = fs::path(key).relative_path().lexically_normal();
  // "a/../../b" has become "../b" by now and is refused.
  if (relative.empty() || *relative.begin() == "..") return nullptr;
  for (const fs::path& folder : folders) {
    std::error_code unreadable;
    if (!fs::is_regular_file(folder / relative, unreadable)) continue;
    return bundles[key] = std::make_shared<Bundle>(folder / relative);
  }
  // A miss is not remembered, so a bundle that arrives later is found without a Reload.
  return nullptr;
}

std::vector<std::string> Assets::AllBundles() const {
  // The set merges a bundle that several folders hold into one path.
  std::set<std::string> paths;
  for (const fs::path& folder : folders) {
    std::error_code missing;
    for (const auto& entry : fs::recursive_directory_iterator(folder, missing)) {
      if (entry.is_regular_file()) paths.insert(entry.path().lexically_relative(folder));
    }
  }
  paths.erase(kManifest);
  return {paths.begin(), paths.end()};
}

std::optional<std::string> Assets::FindText(const std::string& path) { return TextReader(path)(); }

std::function<std::optional<std::string>()> Assets::TextReader(const std::string& path) {
  const BundlePtr bundle = OpenBundle(path);
  std::string name = NameOfOnlyAsset(path);
  if (!bundle || !bundle->Contains(name)) return [] { return std::optional<std::string>(); };
  // Holding the bundle keeps it usable after a Reload, and the reader never touches the cache,
  // which has no lock.
  return [bundle, name = std::move(name)] { return std::optional<std::string>(bundle->Read(name)); };
}

AudioClipPtr Assets::FindAudio(const std::string& path) {
  const BundlePtr bundle = OpenBundle(path);
  return bundle ? bundle->FindAudio(NameOfOnlyAsset(path)) : nullptr;
}

SpritePtr Assets::FindSprite(const std::string& reference) {
  const size_t colon = reference.find(':');
  if (colon == std::string::npos) return nullptr;
  const std::string path = reference.substr(0, colon);
  // "icon:bell" reads the sprite "bell" from the bundle "art/icon"; other paths are used as they
  // stand.
  const BundlePtr bundle = OpenBundle(path == "icon" || path == "emoji" ? "art/" + path : path);
  return bundle ? bundle->FindSprite(reference.substr(colon + 1)) : nullptr;
}

std::string Assets::LoadText(const std::string& path) { return *Required(FindText(path), "bundle " + path); }
AudioClipPtr Assets::LoadAudio(const std::string& path) { return Required(FindAudio(path), "sound " + path); }
SpritePtr Assets::LoadSprite(const std::string& reference) {
  return Required(FindSprite(reference), "sprite " + reference);
}
