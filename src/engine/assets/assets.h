#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/base/signal.h"

/// Finds bundles by their paths, such as "UIResources/Node/LoginNode", in any case. Use it as `Service<Assets>()`.
class Assets {
 public:
  /// Begins with the built-in folder alone.
  Assets();

  static std::filesystem::path BuiltInFolder();
  /// Where to look, in order: the updated copy first. Reloads.
  void SetFolders(std::vector<std::filesystem::path> searchOrder);
  /// Forgets every open bundle, so that the next use finds the newest copy. What callers hold stays valid.
  void Reload();
  /// Likewise for one bundle, without a word to anyone.
  void Forget(const std::string& path);

  /// Null if no folder has it; throws if it is damaged.
  BundlePtr OpenBundle(const std::string& path);
  /// The path of every bundle, in lower case and sorted.
  std::vector<std::string> AllBundles() const;

  /// The one asset of a template, table, text or video bundle.
  std::optional<std::string> FindText(const std::string& path);
  /// `FindText` in two steps: the bundle is found now, and what comes back reads it on any thread. Both throw if it
  /// is damaged.
  std::function<std::optional<std::string>()> TextReader(const std::string& path);
  AudioClipPtr FindAudio(const std::string& path);
  /// From "icon:bell", "emoji:rocket" or "Bundle/Path:name".
  SpritePtr FindSprite(const std::string& reference);

  // The same, throwing if it is missing.
  std::string LoadText(const std::string& path);
  AudioClipPtr LoadAudio(const std::string& path);
  SpritePtr LoadSprite(const std::string& reference);

  /// For those who keep what they made from a bundle.
  Signal<> reloaded;

 private:
  std::vector<std::filesystem::path> folders;
  std::unordered_map<std::string, BundlePtr> bundles;
};
