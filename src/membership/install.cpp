#include "core/feature.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/screens/feature_slot.h"
#include "engine/routine/routine.h"
#include "membership/center/member_open_succ_node.h"
#include "membership/coins/read_coin_buy_book_node.h"
#include "membership/coins/read_coin_tip.h"
#include "membership/guide/splash_pay_guide_node.h"

namespace {

void Install() {
  MembershipHooks& hooks = MembershipHooks::Current();
  hooks.openSplashPayGuide = SplashPayGuideNode::OpenNode;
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
