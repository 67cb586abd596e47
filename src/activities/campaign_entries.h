#pragma once

#include "core/hot_fix.h"

/// The campaigns' ways in, in the membership centre: the pack while a festival runs; the lottery's page while it
/// runs, and its grid once the user has joined.
class CampaignEntries : public HotFixBaseInheritMono {
 private:
  void OnEnable() override;
  void Refresh();
  void OpenGiftPack();
  void OpenPromotion();
  void OpenGrid();

  Ref<SceneObject> entries, btnGiftPack, btnPromotion, btnNineGrids;
  bool isLotteryOn = false, hasJoined = false;

  REFLECTED(CampaignEntries)
};
