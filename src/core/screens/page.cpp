/*
 * Runs the life of a page: `InitData` hands it its bundle and folder, `Init` lays it out and hides
 * it, `Open` shows it, and `Close` hides it and stops the music. The loading helpers at the end
 * read from that bundle and folder, so they need `InitData` first.
 */
#include "core/screens/page.h"

#include "core/assets/bundle_manager.h"
#include "core/eternal_game_object.h"
#include "core/hooks/account_hooks.h"
#include "core/media/audio_manager.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/input/pointer_router.h"
#include "engine/ui/display.h"
#include "util/log_utils.h"

REFLECT(Page, HotFixBaseInheritMono, main, btnBack, RefreshAdaptUI, Init, Open, Close, PhysicClose)

void Page::Init() {
  FrameworkNecessaryUtils::Log(Name() + "：Init");
  RefreshAdaptUI();
  SetActive(false);
}

void Page::Open() {
  FrameworkNecessaryUtils::Log(Name() + "：Open");
  // Tips left from before are closed ahead of showing the page.
  TipManager::Instance()->CloseAllTip();
  // All but the tip that the storage is full, which holds on the new page too.
  if (const auto root = EternalGameObject::Instance()) root->ShowStorageTrouble();
  Service<Display>().AwaitPictures();
  SetActive(true);
  // The start page is left out of the track record.
  if (Name() != AccountHooks::kStartPage) RuntimeTool::RecordTrack(Name());
}

void Page::PhysicClose() {
  // Goes through the button's own click, so the back key does whatever the button does. A missing
  // or hidden button makes the key do nothing.
  if (btnBack && btnBack->IsActive()) PointerRouter::Click(btnBack);
}

void Page::Close() {
  FrameworkNecessaryUtils::Log(Name() + "：Close");
  SetActive(false);
  AudioManager::Instance()->StopMusic();
}

void Page::InitData(BundlePtr ab, std::string directory) {
  spriteAB = std::move(ab);
  resourceDirectory = std::move(directory);
}

SpritePtr Page::GetSpriteByDefaultAB(const std::string& spriteName) const {
  return BundleManager::Instance()->GetSprite(spriteName, spriteAB);
}

Json Page::GetJsonData(const std::string& jsonName) const {
  return BundleManager::Instance()->GetCommonJsonData(jsonName, resourceDirectory);
}

Ref<SceneObject> Page::OpenPrefab(const std::string& gameObjectName, const Ref<SceneObject>& parent) const {
  // For the folder "UIResources/Page/Foo" and the name "Bar" this loads
  // "UIResources/Page/Foo/Prefab/Bar".
  return BundleManager::Instance()->GetGameObjectByUI(resourceDirectory + "/Prefab/" + gameObjectName, parent);
}
