/*
 * Connects the campaigns to the rest of the app. Install subscribes to sign-in, payments and gift
 * pack replies for the lifetime of the app, and adds the campaigns' views to slots of other
 * screens. The Feature object at the end carries Install out of this file.
 */
#include "activities/gift_pack/buy_spring_festival_package_node.h"
#include "activities/gift_pack/spring_festival_package_manager.h"
#include "activities/referral/fission_promotion_node.h"
#include "core/campaigns/gift_pack_status.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/feature_slot.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "net/message_routes.h"

namespace {

void Install() {
  using SpringFestivalPackage2020::SpringFestivalPackageManager;
  AccountHooks::Current().signedIn.Add(AppLifetime(), [] {
    SpringFestivalPackageManager::Instance()->Init();
    SecKillActivityManager::Instance()->Init();
  });
  // Any purchase may have been the pack.
  PayRoutes::Current().paid.Add(AppLifetime(), [](const auto&) { SpringFestivalPackageManager::Instance()->Init(); });
  // A partner's gift pack is shown once the home screen is there.
  MessageRoutes::ReplyTo(protocol::REQUEST_GIFT_PACK_STATE_S2C).Add(AppLifetime(), [](const auto&) {
    // Passing true marks the page as opened unasked, which turns the button of a bought pack into
    // a plain dismissal.
    if (UserInfoModel::Instance()->isTiktokGift && HomeScreen::IsPageOpen())
      BuySpringFestivalPackageNode::OpenBuySpringFestivalPackageNode(true);
  });
  GiftPackStatus::Current().openPage = [] { BuySpringFestivalPackageNode::OpenBuySpringFestivalPackageNode(false); };
  // Slots and views are matched by text alone, so a changed slot name or resource path has to be
  // changed here too.
  FeatureSlot::Add("member-center.campaigns", "UIResources/Activity/SecKillActivityMembercenter");
  FeatureSlot::Add("member-center.campaigns", "UIResources/Activity/CampaignEntries");
  FeatureSlot::Add("course-home.banners", "UIResources/Activity/SecKillDiscoverBanner");
  // Testers reach the referral earnings and the group activities from the keyboard.
  RootHooks::Current().shortcuts.push_back({Key::ControlE, [] { FissionPromotionNode::OpenNode(); }});
  RootHooks::Current().shortcuts.push_back({Key::Space, [] { NodeManager::OpenNode("GroupActivitiesNode"); }});
}

// Install is local to this file, so it is reached only through this object.
const Feature kActivities("activities", Install);

}  // namespace
