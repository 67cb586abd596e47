#pragma once

#include "activities/lottery/lottery_wheel.h"

/// One cell of a lottery's grid, which lights up as the light runs round.
class LotteryCell : public HotFixBaseInheritMono {
 public:
  virtual void IsLight(bool isLight) = 0;

  REFLECTED(LotteryCell)
};

/// The panel that shows what a draw won.
class LotteryPrizePanel : public HotFixBaseInheritMono {
 public:
  virtual void Open(const LotteryData& prize) = 0;
  void Close();

  REFLECTED(LotteryPrizePanel)
};

/// The grid of prizes and its draw button that both lottery pages have: the server picks the prize, the light runs
/// round the cells to it, and the prize's panel opens. A page's grid says where its prizes come from.
class NineGridLottery : public HotFixBaseInheritMono {
 public:
  /// `drawTaken` hears the draws left once the server has taken one; `drawn`, that the prize is shown, or kept in the
  /// records where this version has no cell for it.
  void Init(Callback<int> drawTaken, Callback<> drawn = nullptr);
  void Open();
  void Lottery();

  /// A draw is under way.
  bool isLotterying = false;
  /// As the page shows them.
  int laveLotteryTimes = 0;

 protected:
  /// The prizes by id, with their cells.
  virtual std::map<int, LotteryData> ReadPrizes() const = 0;

  /// One a cell, in the cells' order.
  std::vector<SpritePtr> rwdIcons;

 private:
  int Cells() const { return static_cast<int>(items.size()); }
  void OnDrawn(const protocol::Msg_S2C& reply);
  Routine LotteryAnim(LotteryData prize);

  Ref<LotteryPrizePanel> rwdPanel;
  std::vector<Ref<LotteryCell>> items;
  std::map<int, LotteryData> lotteryDatas;
  int curIndex = 0, targetIndex = 0;
  Callback<int> onDrawTaken;
  Callback<> onDrawn;

  REFLECTED(NineGridLottery)
};
