#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "engine/routine/routine.h"
#include "membership/center/member_agreement_tip_node.h"
#include "membership/center/member_center_node.h"
#include "membership/center/member_open_succ_node.h"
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
  // A frame later, so that the popup lies over whatever screen the purchase leads on to.
  MemberCenterManager::Instance()->membershipOpened.Add(
      AppLifetime(), [](const protocol::NewVipAlert_S2C& alert, bool levelRose) {
        DelayReal(AppLifetime(), 0, [=] { MemberOpenSuccNode::OpenFor(alert.skuid(), alert.endtime(), levelRose); });
      });
}

const Feature kMembership("membership", Install);

}  // namespace
