/*
 * Wires the membership screens into the rest of the program. Install fills the MembershipHooks
 * with functions that open pages or pass orders to PayManager, adds prefab paths to named slots on
 * other screens, and subscribes to two events that last as long as the app. One event reports a
 * confirmed payment, the other an opened membership. Both ask CarriesACode, so that a purchase
 * with a code leads to its code page and not to the success popup as well.
 */
#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/feature_slot.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/routine/routine.h"
#include "membership/center/member_agreement_tip_node.h"
#include "membership/center/member_center_node.h"
#include "membership/center/member_open_succ_node.h"
#include "membership/codes/buy_group_vip_code_node.h"
#include "membership/coins/read_coin_buy_book_node.h"
#include "membership/coins/read_coin_tip.h"
#include "membership/gifts/donate_vip_node.h"
#include "membership/gifts/gift_card_links.h"
#include "membership/gifts/give_vip_panel.h"
#include "membership/gifts/member_center_send_node.h"
#include "membership/gifts/member_center_vip_card_node.h"
#include "membership/guide/member_guide_node.h"
#include "membership/guide/splash_pay_guide_node.h"
#include "membership/pay/pay_node.h"
#include "membership/popups/vip_level_up_node.h"

namespace {

bool CarriesACode(int skuId) { return MemberCenterManager::GetSkuTypeWithSkuid(skuId) == protocol::KID_VIP_CDK; }

/// After a confirmed payment: a gift card goes to the page that sells it, and a code is shown. Nothing else opens.
void ShowWhatWasBought(const protocol::RequestPayResult_S2C& result) {
  // Not every payment result carries a finished purchase; without one there is nothing to show.
  if (!result.has_alertfinishbuysku()) return;
  const protocol::AlertFinishBuySKU_S2C& alert = result.alertfinishbuysku();
  // What param1 holds depends on the product: the card's ID for a gift card, the code itself for a
  // product that carries one.
  if (GiftCardLinks::IsGiftCard(alert.skuid())) {
    // The three pages are looked up independently, so each one that is found gets the new card,
    // and a missing one is skipped.
    if (const auto page = NodeManager::GetNode<MemberCenterVIPCardNode>()) {
      page->GivePanel()->BindCardID(alert.param1());
      page->OpenPaySuccessPanel();
    }
    if (const auto page = NodeManager::GetNode<DonateVIPNode>()) {
      page->GivePanel()->BindCardID(alert.param1());
      page->OpenPaySuccessPanel();
    }
    if (const auto page = NodeManager::GetNode<MemberCenterSendNode>()) page->BuySussess(alert.param1());
  }
  // An empty code opens no page.
  if (CarriesACode(alert.skuid()) && !alert.param1().empty())
    BuyGroupVIPCodeNode::OpenCodeNode(alert.skuid(), alert.param1());
}

void Install() {
  MembershipHooks& hooks = MembershipHooks::Current();
  hooks.openSplashPayGuide = SplashPayGuideNode::OpenNode;
  hooks.showBookNotices = [](SceneObject& page, const protocol::BookDetail& book) {
    // The search includes inactive children, because the tip may still be hidden when the book is
    // shown. A page without the tip is left as it is.
    if (const Ref<ReadCoinTip> tip = page.GetComponentInChildren<ReadCoinTip>(Search::IncludeInactive)) tip->Open(book);
  };
  hooks.buyBoutiqueBook = [](const protocol::BookDetail& book, Callback<bool> bought) {
    // The callback sits on a shared manager: it is set before Open so that it is in place when the
    // page appears, and a later purchase replaces it.
    ReadCoinBuyBookNodeManager::Instance()->buyAction = std::move(bought);
    ReadCoinBuyBookNodeManager::Instance()->Open(book);
  };
  hooks.dailyReportClosed = [] {
    // Members go to the level-up popup, everyone else to the membership guide.
    UserInfoModel::Instance()->IsVip() ? VipLevelUpNode::OpenNode() : MemberGuideNode::OpenAfterReport();
  };
  FeatureSlot::Add("book-details.overlay", "UIResources/ReadCoin/ReadCoinTip");
  FeatureSlot::Add("shelf.after-reading-time", "UIResources/ReadCoin/ReadCoinBalance");
  FeatureSlot::Add("me-panel.windows", "UIResources/Sibling/MoreProductWindow");
  FeatureSlot::Add("me-panel.windows", "UIResources/Membership/VipGuide");

  PayRoutes::Current().paid.Add(AppLifetime(), ShowWhatWasBought);

  // A frame later, so that the popup lies over whatever screen the purchase leads on to. A membership that came with
  // a code is greeted when its code page closes.
  hooks.openPayNode = [](int skuId, const std::string& itemName, int type, float price) {
    PayNode::OpenPayNode(skuId, itemName, PurchaseType(type), price);
  };
  hooks.openAgreementTip = [](int skuId, const std::string& title, float price, int type, Callback<> agreed) {
    MemberAgreementTipNode::OpenTip(skuId, title, price, PurchaseType(type), std::move(agreed));
  };
  hooks.isReadAgreement = MemberCenterNode::IsReadAgreement;
  hooks.openBuyVipNotice = [](bool isLifelong, Callback<> agreed) {
    if (const auto notice = NodeManager::OpenNode<BuyVIPNoticeNode>()) {
      notice->SetContent(isLifelong ? BuyVIPNoticeNode::VIPType::LiftLong : BuyVIPNoticeNode::VIPType::GroupVIP,
                         std::move(agreed));
    }
  };
  hooks.offer = [](int skuId, const std::string& itemName, int type) {
    PayManager::Instance()->Offer(skuId, itemName, PurchaseType(type));
  };
  // Only records the choice on the shared PayManager. It has to come before hooks.buy, which takes
  // no payment argument.
  hooks.choosePayment = [](protocol::Payment payment) { PayManager::Instance()->paymentEnum = payment; };
  hooks.buy = [] { PayManager::Instance()->RequestBuySKUC2S(0); };
  hooks.isPayLoading = PayLoadingPnl::IsLoading;
  // A frame later, so that the popup lies over whatever screen the purchase leads on to.
  MemberCenterManager::Instance()->membershipOpened.Add(
      AppLifetime(), [](const protocol::NewVipAlert_S2C& alert, bool levelRose) {
        if (CarriesACode(alert.skuid())) return;
        // The lambda copies the alert, since the reference passed in need not outlive this call
        // and the popup opens later.
        DelayReal(AppLifetime(), 0, [=] { MemberOpenSuccNode::OpenFor(alert.skuid(), alert.endtime(), levelRose); });
      });
}

const Feature kMembership("membership", Install);

}  // namespace
