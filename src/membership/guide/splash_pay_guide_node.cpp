/*
 * Offers memberships ahead of the day's task and then leads on to that task, bought or not.
 * OpenNode keeps the task, OnBuy prepares an order and OnBtnPay sends it; when membershipOpened is
 * raised, the task opens and the page closes. A user who closes the page instead is taken through
 * further offers, counted by closeCount, before reaching the task. The chosen product and service
 * are held by PayManager between the steps.
 */
#include "membership/guide/splash_pay_guide_node.h"

#include "core/guides/new_guide_manager.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/training_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/pay/pay_node.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/time/ui_countdown_timer.h"

namespace {

constexpr float kSecondsAfterPurchase = 0.4f;

}  // namespace

REFLECT(SplashPayGuideItem, HotFixBaseInheritMono, skuId, skuName, price, historyPrice)

void SplashPayGuideItem::OnCreate() {
  const float now = MemberCenterManager::GetPriceWithId(skuId);
  const float before = MemberCenterManager::GetHistoryPriceWithId(skuId);
  skuName->SetText(MemberCenterManager::GetSkuWithId(skuId));
  price->SetText(Format("{0}", now));
  // The old price shows only when it is higher: 398 before and 298 now gives 原价￥398, while equal
  // prices leave a single space.
  historyPrice->SetText(before > now ? Format("原价￥{0}", before) : " ");
}

REFLECT(SplashPayGuideNode, Node, onePanel, twoPanel, payWindow, leftLongCard, toggleAgree, toggleWechat, agreeAnim,
        payTitle, countdowns, offerSeconds, curSkuId, Select, BuySelected, OnBuy, ChoosePayment, OnBtnPay,
        ShowVipAgreement)

void SplashPayGuideNode::OpenNode(const protocol::TodayTask& task) {
  HOTFIX_STATIC(task);
  // The task is stored after OpenNode has returned the page, so Init cannot read it.
  NodeManager::OpenNode<SplashPayGuideNode>()->todayTask = task;
}

void SplashPayGuideNode::Init() {
  HOTFIX();
  Node::Init();
  // All countdowns run for the same offerSeconds.
  for (const Ref<UICountdownTimer>& countdown : countdowns) countdown->StartCountdown(offerSeconds);
  // Raised once, by whichever of the server's push and the poll confirms the payment first.
  MemberCenterManager::Instance()->membershipOpened.Add(this, [this](const auto&, bool) { OnMembershipOpened(); });
}

void SplashPayGuideNode::OnBuy(int skuId, bool isJumpAgree) {
  HOTFIX(skuId, isJumpAgree);
  // Unless the caller passes isJumpAgree, the agreement must be ticked; otherwise the animation
  // and the toast point to it and nothing is ordered.
  if (!isJumpAgree && !toggleAgree->IsOn()) {
    agreeAnim->PlayAll();
    return Toast("请先勾选同意再进行购买");
  }
  const std::string itemName = MemberCenterManager::GetSkuWithId(skuId);
  const float price = MemberCenterManager::GetPriceWithId(skuId);
  // On this channel PayNode takes over the purchase, and the page's own pay window stays shut.
  if (RuntimeTool::IsHuaWeiChannel()) return PayNode::OpenPayNode(skuId, itemName, PurchaseType::PurchaseMember, price);
  payTitle->SetText(Format("{0}  ￥{1}", itemName, price));
  payWindow->SetActive(true);
  toggleWechat->SetIsOn(true);
  // OnBtnPay names no product, so the one to order has to be offered here first.
  PayManager::Instance()->Offer(skuId, itemName, PurchaseType::PurchaseMember);
}

void SplashPayGuideNode::ChoosePayment(protocol::Payment payment) { PayManager::Instance()->paymentEnum = payment; }

void SplashPayGuideNode::OnBtnPay() {
  HOTFIX();
  payWindow->SetActive(false);
  PayManager::Instance()->RequestBuySKUC2S(0);
}

// The task opens first and the page goes 0.4 seconds later. Closing with false skips the further
// offers, which make no sense after a purchase.
void SplashPayGuideNode::OnMembershipOpened() {
  HOTFIX();
  ShowReadyNode();
  UIUtils::DelayExecuteAction(this, kSecondsAfterPurchase, [this] { Close(false); });
}

void SplashPayGuideNode::ShowVipAgreement() {
  AccountHooks::Current().showAgreement("31005000100", "31005000110", true);
}

void SplashPayGuideNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  if (!isActiveClose) return Node::Close(false);
  // With the pay window open, closing only hides that window and does not count as a step.
  if (payWindow->IsActive()) return payWindow->SetActive(false);
  // The count goes up here and the lines below read the new value. The first close shows onePanel,
  // the second twoPanel, the third hides both and opens the task, and the fourth closes the page.
  onePanel->SetActive(++closeCount == 1);
  twoPanel->SetActive(closeCount == 2);
  if (closeCount == 1) {
    leftLongCard->Host()->SetActive(true);
    leftLongCard->SetIsOn(true);
  } else if (closeCount == 3) {
    ShowReadyNode();
  } else if (closeCount > 3) {
    Node::Close(true);
  }
}

// Reports the step as finished, then opens a game directly and hands any other type of task to
// TrainingHooks.
void SplashPayGuideNode::ShowReadyNode() {
  HOTFIX();
  NewGuideManager::Instance()->SendMessageUserAction(protocol::ACTION_TASK_QA_IS_FINISH);
  if (todayTask.tasktype() != protocol::GAME_TYPE) return TrainingHooks::Current().openTask(todayTask);
  // The callback belongs to AppLifetime() and not to this page, which may be closed by the time it
  // runs; it must not capture this.
  GameHooks::Current().openGame(todayTask.taskid(), protocol::GAME_MODE_TASK,
                                {AppLifetime(), [] { TrainingHooks::Current().showPlanGuide(); }});
}
