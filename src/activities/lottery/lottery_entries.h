#pragma once

#include "core/hot_fix.h"

/// The lottery's ways in, in the membership centre: while it runs, its page; once the user has joined, the grid.
class LotteryEntries : public HotFixBaseInheritMono {
 private:
  void OnEnable() override;
  void OpenPromotion();
  void OpenGrid();

  Ref<SceneObject> entries, btnPromotion, btnNineGrids;

  REFLECTED(LotteryEntries)
};
