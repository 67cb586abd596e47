#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class CommonAnimationNew;
class Text;
class Toggle;
class UICountdownTimer;

/// Shows one membership's name and prices from the catalogue.
class SplashPayGuideItem : public HotFixBaseInheritMono {
  void OnCreate() override;

  int skuId = 0;
  Ref<Text> skuName, price, historyPrice;

  REFLECTED(SplashPayGuideItem)
};

/// Offers membership between the plan questionnaire and the first task. Buying and declining both lead to the task.
class SplashPayGuideNode : public Node {
 public:
  static void OpenNode(const protocol::TodayTask& task);

  void Init() override;
  /// Each active close is one step further out: two last offers, then the task.
  void Close(bool isActiveClose = true) override;

 private:
  void Select(int skuId) { curSkuId = skuId; }
  void BuySelected() { OnBuy(curSkuId, false); }
  void OnBuy(int skuId, bool isJumpAgree);
  void ChoosePayment(protocol::Payment payment);
  void OnBtnPay();
  void OnMembershipOpened();
  void ShowVipAgreement();
  void ShowReadyNode();

  Ref<SceneObject> onePanel, twoPanel, payWindow;
  Ref<Toggle> leftLongCard, toggleAgree, toggleWechat;
  Ref<CommonAnimationNew> agreeAnim;
  Ref<Text> payTitle;
  std::vector<Ref<UICountdownTimer>> countdowns;
  int offerSeconds = 0;
  int curSkuId = 0;
  int closeCount = 0;
  protocol::TodayTask todayTask;

  REFLECTED(SplashPayGuideNode)
};
