#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/screens/feature_slot.h"
#include "engine/routine/routine.h"
#include "membership/center/member_agreement_tip_node.h"
#include "membership/center/member_center_node.h"
#include "membership/center/member_open_succ_node.h"
#include "membership/coins/read_coin_buy_book_node.h"
#include "membership/coins/read_coin_tip.h"
#include "membership/guide/splash_pay_guide_node.h"
#include "membership/pay/pay_node.h"

namespace {

void Install() {
  MembershipHooks& hooks = MembershipHooks::Current();
  hooks.openSplashPayGuide = SplashPayGuideNode::OpenNode;
  hooks.openPayNode = [](int skuId, const std::string& itemName, int type, float price) {
    PayNode::OpenPayNode(skuId, itemName, PurchaseType(type), price);
  };
  hooks.openAgreementTip = [](int skuId, const std::string& title, float price, int type, Callback<> agreed) {
    MemberAgreementTipNode::OpenTip(skuId, title, price, PurchaseType(type), std::move(agreed));
  };
  hooks.isReadAgreement = MemberCenterNode::IsReadAgreement;
  hooks.offer = [](int skuId, const std::string& itemName, int type) {
    PayManager::Instance()->Offer(skuId, itemName, PurchaseType(type));
  };
  hooks.choosePayment = [](protocol::Payment payment) { PayManager::Instance()->paymentEnum = payment; };
  hooks.buy = [] { PayManager::Instance()->RequestBuySKUC2S(0); };
  hooks.isPayLoading = PayLoadingPnl::IsLoading;
  hooks.showBookNotices = [](SceneObject& page, const protocol::BookDetail& book) {
    if (const Ref<ReadCoinTip> tip = page.GetComponentInChildren<ReadCoinTip>(Search::IncludeInactive)) tip->Open(book);
  };
  hooks.buyBoutiqueBook = [](const protocol::BookDetail& book, Callback<bool> bought) {
    ReadCoinBuyBookNodeManager::Instance()->buyAction = std::move(bought);
    ReadCoinBuyBookNodeManager::Instance()->Open(book);
  };
  FeatureSlot::Add("book-details.overlay", "UIResources/ReadCoin/ReadCoinTip");
  FeatureSlot::Add("shelf.after-reading-time", "UIResources/ReadCoin/ReadCoinBalance");

  // A frame later, so that the popup lies over whatever screen the purchase leads on to.
  MemberCenterManager::Instance()->membershipOpened.Add(
      AppLifetime(), [](const protocol::NewVipAlert_S2C& alert, bool levelRose) {
        DelayReal(AppLifetime(), 0, [=] { MemberOpenSuccNode::OpenFor(alert.skuid(), alert.endtime(), levelRose); });
      });
}

const Feature kMembership("membership", Install);

}  // namespace
