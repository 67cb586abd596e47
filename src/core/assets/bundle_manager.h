#pragma once

#include <optional>

#include "engine/assets/bundle.h"
#include "engine/io/json.h"
#include "engine/scene/scene_object.h"

/// Loads what the app takes from bundles. An updated copy wins over the built-in one, unless this is a local version.
/// What is missing comes back empty. A bundle stays loaded as long as someone holds it.
class BundleManager : public Object {
 public:
  BundleManager();
  static Ref<BundleManager> Instance();

  BundlePtr GetBundle(const std::string& bundlePath);
  /// The one asset of a text bundle.
  std::optional<std::string> GetBundleFile(const std::string& relativePath);
  std::optional<std::string> GetCommonJson(const std::string& jsonName, const std::string& diretoryPath = kCommon);
  /// `GetCommonJson` for another thread: the bundle is found now, and what comes back reads it there, and throws
  /// if it is damaged.
  std::function<std::optional<std::string>()> CommonJsonReader(const std::string& jsonName,
                                                               const std::string& diretoryPath = kCommon);
  /// Null when the table is missing.
  Json GetCommonJsonData(const std::string& jsonName, const std::string& diretoryPath = kCommon);
  /// From the folder's own sounds, else from the common ones.
  AudioClipPtr GetAudioClip(const std::string& soundName, const std::string& soundType,
                            const std::string& directoryPath = kCommon);

  BundlePtr GetSpriteBundle(const std::string& filePath, const std::string& directoryPath = kCommon);
  SpritePtr GetSprite(const std::string& spriteName, const BundlePtr& spriteBundle);
  std::vector<SpritePtr> GetSprites(const BundlePtr& spriteBundle);
  /// The sprites named `name`_1, `name`_2 and so on, in that order.
  std::vector<SpritePtr> GetAnimationSprites(const std::string& name,
                                             const std::vector<SpritePtr>& allAnimationSprites);

  // A new copy of a template. Without a parent it waits, not yet created, for `SetParent`.
  Ref<SceneObject> GetGameObject(const std::string& gameObjectName, const std::string& directoryPath,
                                 const Ref<SceneObject>& parent = nullptr);
  Ref<SceneObject> GetGameObjectByUI(const std::string& gameObjectPath, const Ref<SceneObject>& parent = nullptr);

  /// A page's or a node's object, and the sprite bundle that goes with it.
  struct Screen {
    Ref<SceneObject> object;
    BundlePtr sprites;
  };
  /// From the template at `path`, or else from the folder of that name. Logs when there is neither.
  Screen GetScreen(const std::string& path);

 private:
  static constexpr const char* kCommon = "CommonResources";
};
