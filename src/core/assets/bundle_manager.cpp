/*
 * Finds bundles, texts, sounds, sprites and templates by building a path from a folder and a name
 * and handing it to Assets or Templates. The constructor sets the folders that Assets searches, so
 * the object has to exist before bundles are looked up. Where a lookup goes through OrNothing, a
 * failed load becomes an empty result, which the caller tests for instead of catching an
 * exception.
 */
#include "core/assets/bundle_manager.h"

#include <filesystem>

#include "core/constants/global_variable_utils.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/templates/templates.h"
#include "engine/text/strings.h"
#include "util/app_settings.h"
#include "util/log_utils.h"

namespace {

/// What `load` gives, or nothing after logging why.
template <class Load>
auto OrNothing(Load load) -> decltype(load()) {
  // Starts empty and is assigned only once `load` has returned, so a load that throws leaves a
  // null pointer, an empty optional or an empty function.
  decltype(load()) loaded{};
  Guard("bundle", [&] { loaded = load(); });
  return loaded;
}

}  // namespace

BundleManager::BundleManager() {
  std::vector<std::filesystem::path> folders = {GlobalVariableUtils::StreamingAssetBundleFolderPath()};
  // The folder of updated bundles goes in front of the built-in one, since the order decides which
  // copy wins.
  if (!AppSettings::Current().isLocalVersion)
    folders.insert(folders.begin(), GlobalVariableUtils::AssetBundleFolderPath());
  Service<Assets>().SetFolders(folders);
}

Ref<BundleManager> BundleManager::Instance() { return &Service<BundleManager>(); }

BundlePtr BundleManager::GetBundle(const std::string& bundlePath) {
  return OrNothing([&] { return Service<Assets>().OpenBundle(bundlePath); });
}

std::optional<std::string> BundleManager::GetBundleFile(const std::string& relativePath) {
  return OrNothing([&] { return Service<Assets>().FindText(relativePath); });
}

std::optional<std::string> BundleManager::GetCommonJson(const std::string& jsonName, const std::string& diretoryPath) {
  return GetBundleFile(diretoryPath + "/Config/" + jsonName);
}

std::function<std::optional<std::string>()> BundleManager::CommonJsonReader(const std::string& jsonName,
                                                                            const std::string& diretoryPath) {
  std::function<std::optional<std::string>()> reader =
      OrNothing([&] { return Service<Assets>().TextReader(diretoryPath + "/Config/" + jsonName); });
  // Calling an empty std::function throws, so a failed lookup is replaced by a reader that returns
  // nothing.
  return reader ? reader : [] { return std::optional<std::string>(); };
}

Json BundleManager::GetCommonJsonData(const std::string& jsonName, const std::string& diretoryPath) {
  const std::string text = GetCommonJson(jsonName, diretoryPath).value_or("");
  // A missing file and an empty one both give null. Parsing happens outside OrNothing, so an
  // exception from it reaches the caller.
  return text.empty() ? Json() : Json::parse(text);
}

AudioClipPtr BundleManager::GetAudioClip(const std::string& soundName, const std::string& soundType,
                                         const std::string& directoryPath) {
  const std::string tail = "/Audio/" + soundType + "/" + soundName;
  const AudioClipPtr own = OrNothing([&] { return Service<Assets>().FindAudio(directoryPath + tail); });
  // The second call has kCommon as its folder, so the search ends after two tries at most.
  return own || directoryPath == kCommon ? own : GetAudioClip(soundName, soundType, kCommon);
}

BundlePtr BundleManager::GetSpriteBundle(const std::string& filePath, const std::string& directoryPath) {
  return GetBundle(directoryPath + "/Sprite/" + filePath);
}

SpritePtr BundleManager::GetSprite(const std::string& spriteName, const BundlePtr& spriteBundle) {
  return spriteBundle ? OrNothing([&] { return spriteBundle->FindSprite(spriteName); }) : nullptr;
}

std::vector<SpritePtr> BundleManager::GetSprites(const BundlePtr& spriteBundle) {
  return spriteBundle ? spriteBundle->Sprites() : std::vector<SpritePtr>();
}

// Takes the sprites whose name is `name`, or equals it up to the last underscore, and sorts them
// by the number after that underscore, so run_10 follows run_2. A plain run has no number, counts
// as 0 and comes before run_1. The wanted name is put in lower case but the sprites' names are
// compared as they are, so they match only in lower case.
std::vector<SpritePtr> BundleManager::GetAnimationSprites(const std::string& name,
                                                          const std::vector<SpritePtr>& allAnimationSprites) {
  const std::string wanted = ToLower(name);
  std::vector<SpritePtr> frames;
  std::ranges::copy_if(allAnimationSprites, std::back_inserter(frames), [&](const SpritePtr& sprite) {
    return sprite->Name() == wanted || sprite->Name().substr(0, sprite->Name().rfind('_')) == wanted;
  });
  std::ranges::sort(frames, {}, [](const SpritePtr& sprite) {
    return TryParseInt(sprite->Name().substr(sprite->Name().rfind('_') + 1)).value_or(0);
  });
  return frames;
}

Ref<SceneObject> BundleManager::GetGameObject(const std::string& gameObjectName, const std::string& directoryPath,
                                              const Ref<SceneObject>& parent) {
  return GetGameObjectByUI("Prefab/" + directoryPath + "/" + gameObjectName, parent);
}

Ref<SceneObject> BundleManager::GetGameObjectByUI(const std::string& gameObjectPath, const Ref<SceneObject>& parent) {
  return OrNothing([&]() -> Ref<SceneObject> {
    // GetScreen tries a path that may well not exist, so absence is tested first and gives a plain
    // null, not a failed load.
    if (!Templates::Exists(gameObjectPath)) return nullptr;
    return Templates::Instantiate(gameObjectPath, parent.IsEmpty() ? Scene::Current().Workshop() : parent);
  });
}

BundleManager::Screen BundleManager::GetScreen(const std::string& path) {
  // For UI/Shop the second try is UI/Shop/Prefab/Shop. The sprites come from
  // UI/Shop/Sprite/DefaultLoad and are asked for even when no object was found.
  const std::string inOwnFolder = path + "/Prefab/" + std::filesystem::path(path).stem().string();
  Ref<SceneObject> object = GetGameObjectByUI(path);
  if (!object) object = GetGameObjectByUI(inOwnFolder);
  if (!object) FrameworkNecessaryUtils::Log("找不到路径: " + inOwnFolder);
  return {object, GetSpriteBundle("DefaultLoad", path)};
}
