#pragma once

#include "activities/lottery/nine_grid_lottery.h"
#include "core/screens/node.h"

class Graphic;
class Image;
class LoopHorizontalTool;
class Text;

/// One cell of the wheel: lit, its outline shows and its colours turn.
class VipPromotionLotteryItem : public LotteryCell {
 public:
  void IsLight(bool isLight) override;

 private:
  Ref<SceneObject> outline;
  Ref<Graphic> bg;
  Ref<Text> text;
  Color lightColor, textColor;

  REFLECTED(VipPromotionLotteryItem)
};

/// The prize that a draw won; a cash prize also shows its amount.
class VipPromotionRwdPanel : public LotteryPrizePanel {
 public:
  void Open(const LotteryData& prize) override;

 private:
  Ref<Image> icon;
  Ref<Text> titleText, moneyText;
  Ref<SceneObject> money;

  REFLECTED(VipPromotionRwdPanel)
};

/// The grid of the promotion's lottery, whose prizes include cash.
class VipPromotionLottery : public NineGridLottery {
 protected:
  std::map<int, LotteryData> ReadPrizes() const override;

  REFLECTED(VipPromotionLottery)
};

/// A task that gives draws: its progress, and whether it is done.
class VipPromotionTaskItem : public HotFixBaseInheritMono {
 public:
  void RefreshView(const protocol::ActiveTask& task);

  protocol::ActiveTaskEnum taskEnum = protocol::DAY_ONLINE_30_TIME;
  protocol::ActiveTask data;

 private:
  Ref<SceneObject> normal, over;
  Ref<Text> normalText;
  OptionalRef<Text> progressText;

  REFLECTED(VipPromotionTaskItem)
};

/// The tasks: staying online, sharing, installing the sibling app.
class VipPromotionTask : public HotFixBaseInheritMono {
 public:
  void Init(Callback<int> completed);
  void RefreshView(const protocol::RequestActiveInfo_S2C& info);
  void Task(int taskEnum);

 private:
  void ReportUserFinishBvlActiveTask(protocol::ActiveTaskEnum kind);
  VipPromotionTaskItem* ItemOf(protocol::ActiveTaskEnum kind) const;

  std::vector<Ref<VipPromotionTaskItem>> items;
  Ref<SceneObject> sharePanel;
  std::optional<protocol::RequestActiveInfo_S2C> activeData;
  Callback<int> taskCompleteAction;

  REFLECTED(VipPromotionTask)
};

/// The prizes won, rebuilt at each opening.
class VipPromotionRwdRecode : public HotFixBaseInheritMono {
 public:
  void Open();
  void Close();

 private:
  Ref<SceneObject> item, content, emptyRecode;

  REFLECTED(VipPromotionRwdRecode)
};

/// The lottery's page: two top memberships for sale, the wheel, its tasks and the prizes won.
class VipPromotionNode : public Node {
 public:
  void Init() override;
  void Open() override;

 private:
  void RefreshData();
  void RefreshView();
  void RefreshVipCardView();
  void BuyHighVip();
  void BuyCareerVip();
  void BuyVip();
  void UpdateVip(protocol::VipLevel vipLevel);
  void OpenHelp();
  void OpenRecode();
  void AddDraws(int count);
  void ShowDraws(int left);

  Ref<SceneObject> helpPanel, mainContent;
  Ref<VipPromotionLottery> lottery;
  Ref<VipPromotionRwdRecode> rwdRecode;
  Ref<VipPromotionTask> vipPromotionTask;
  Ref<Text> lotteryNumText, highVipPriceText, careerVipPriceText;
  Ref<LoopHorizontalTool> loopHorizontalTool;

  std::optional<protocol::RequestActiveInfo_S2C> activeData;
  int highVipSkuid = 1200030, careerVipSkuid = 1200040;
  float highVipPrice = 158, careerVipPrice = 298;
  std::string highVipName = "高级版VIP", careerVipName = "专业版VIP";
  int curVipSku = 0, curVipLevel = 0;
  float curPrice = 0;
  std::string curVipName;

  REFLECTED(VipPromotionNode)
};
