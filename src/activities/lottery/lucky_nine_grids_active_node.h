#pragma once

#include "activities/lottery/nine_grid_lottery.h"
#include "core/screens/node.h"

class Graphic;
class Image;
class LoopHorizontalTool;
class Outline;
class Text;

/// One cell of the grid: lit, it has an outline and its colour.
class LuckyNineGridsLotteryItem : public LotteryCell {
 public:
  void IsLight(bool isLight) override;

 private:
  Ref<Outline> outline;
  Ref<Graphic> bg;
  Ref<Text> text;
  Color lightColor, textColor;

  REFLECTED(LuckyNineGridsLotteryItem)
};

/// The prize that a draw won.
class LuckyNineGridsRwdPanel : public LotteryPrizePanel {
 public:
  void Open(const LotteryData& prize) override;

 private:
  Ref<Image> icon;
  Ref<Text> titleText;
  LotteryData data;

  REFLECTED(LuckyNineGridsRwdPanel)
};

/// The grid of the membership lottery, whose prizes are those of the national pool.
class LuckyNineGridsLottery : public NineGridLottery {
 protected:
  std::map<int, LotteryData> ReadPrizes() const override;

  REFLECTED(LuckyNineGridsLottery)
};

/// One won prize: its name, when it was won, and whether it has been sent or waits for an address.
class LuckyNineGridsRwdRecodeItem : public HotFixBaseInheritMono {
 public:
  void RefreshView(const std::string& title, const protocol::WinLotteryRecord& record);

 private:
  void EditAddress();

  Ref<Text> titleText, timeText;
  Ref<SceneObject> btnEditAddress, btnUpdateAddress, over;
  int64_t recordId = 0;

  REFLECTED(LuckyNineGridsRwdRecodeItem)
};

/// The list of won prizes, with a way to give an address for those that come by post.
class LuckyNineGridsRwdRecode : public HotFixBaseInheritMono {
 public:
  void Open();
  void Close();

 private:
  void InitItems(const protocol::RequestUserBvlWinLotteryRecord_S2C& reply);

  Ref<LuckyNineGridsRwdRecodeItem> item;
  Ref<SceneObject> content, emptyRecode;
  std::vector<Ref<LuckyNineGridsRwdRecodeItem>> items;

  REFLECTED(LuckyNineGridsRwdRecode)
};

/// The lottery's grid page: the draws left, the grid, and the prizes won so far.
class LuckyNineGridsActiveNode : public Node {
 public:
  void Init() override;
  void Open() override;

 private:
  void RequestActiveInfo();
  void RefreshView();
  void OpenHelp();
  void ShowCount(int count);

  Ref<SceneObject> helpPanel;
  Ref<LuckyNineGridsLottery> lottery;
  Ref<LuckyNineGridsRwdRecode> rwdRecode;
  Ref<Text> lotteryNumText;
  Ref<LoopHorizontalTool> loopHorizontalTool;
  std::optional<protocol::BuyVipLotteryActiveInfo> data;

  REFLECTED(LuckyNineGridsActiveNode)
};
