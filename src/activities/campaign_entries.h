#pragma once

#include "util/hot_fix.h"

/// The festival's way in, in the membership centre: the gift pack, while a festival runs.
class CampaignEntries : public HotFixBaseInheritMono {
 private:
  void OnEnable() override;
  void OpenGiftPack();

  Ref<SceneObject> entries;

  REFLECTED(CampaignEntries)
};
