// The offers outside the membership centre: the personal offer, the combination's page, and the membership guide's
// offers and package cards.
#include <gtest/gtest.h>

#include "core/constants/id.h"
#include "core/guides/new_guide_manager.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/codes/member_group_vip_node.h"
#include "membership/guide/member_guide_node.h"
#include "membership/guide/member_guide_node_panel.h"
#include "membership/guide/member_package_item.h"
#include "membership/popups/personalized_node.h"
#include "membership/popups/vip_guide.h"
#include "zorl/core/event.h"

namespace {

using namespace protocol;

// The first two are lifelong memberships, the third is not; the tests below depend on that
// difference.
constexpr int kLifelong55 = 1000030, kUpgrade50 = 1000040, kMonth = 1000010;

// Builds an item whose price with a coupon equals its plain price, so the sum to pay is the same
// whichever of the two a screen reads. The former price is double, and a coupon of 0 means none.
SKU Offered(int skuId, float price, int coupon = 0) {
  SKU sku;
  sku.set_skuid(skuId);
  sku.set_price(price);
  sku.set_historyprice(price * 2);
  sku.set_usecouponprice(price);
  sku.set_usercouponid(coupon);
  sku.set_couponendtime(0);
  return sku;
}

// Keeps the order of its arguments, which matters to the tests where the last or the first item
// wins.
RequestVipSKUList_S2C ListOf(std::initializer_list<SKU> skus) {
  RequestVipSKUList_S2C list;
  list.set_vipmembercount(0);
  for (const SKU& sku : skus) *list.add_skulist() = sku;
  return list;
}

// False for a hidden object and also for a name that is not found under the root, so callers need
// no null check.
bool IsShown(const Ref<SceneObject>& root, const std::string& name) {
  const Ref<SceneObject> found = root->FindDescendant(name);
  return found && found->IsActive();
}

TEST(PersonalizedNode, SellsTheLastLifelongMembershipOfTheListToWhoeverIsNotLifelong) {
  Driver driver;
  driver.Run("signin\n open PersonalizedNode\n see PersonalizedNode");
  const Ref<PersonalizedNode> offer = NodeManager::GetNode<PersonalizedNode>();
  // Two lifelong memberships are listed, at 98 and at 198; the later one is taken, not the
  // cheaper.
  offer->InitData(ListOf({Offered(kMonth, 18), Offered(kUpgrade50, 98), Offered(kLifelong55, 198)}));
  EXPECT_EQ(offer->SkuId(), kLifelong55);
  EXPECT_EQ(offer->PayMoney(), 198);
  offer->InitData(ListOf({Offered(kMonth, 18)}));
  EXPECT_EQ(offer->SkuId(), kLifelong55) << "a list without a lifelong membership leaves the offer as it was";

  UserInfoModel::Instance()->userOtherInfo.vipLevel = VIP_LIFELONG;
  // The button's handler is called directly and must refuse a lifelong member. The wait gives a
  // payment page time to appear, so that its absence means something.
  offer->OpenRightNowBtnClick();
  driver.Wait(0.5);
  EXPECT_FALSE(NodeManager::GetNode("PayNode"));
  // The same offer must sell again once the level is gone, which shows that the level alone had
  // stopped it.
  UserInfoModel::Instance()->userOtherInfo.vipLevel = VIP_NULL;
  driver.Run("tap openBtn\n see PayNode");
}

TEST(PersonalizedNode, TheHomeScreenOffersItOnceToAnAccountThatTheServerMarks) {
  Driver driver;
  driver.Run("signin");
  // Not for an account that the server does not mark, nor before the new user's guide has ended.
  HomeScreen::ShowPersonalizedNode();
  driver.Run("wait 1\n gone PersonalizedNode 0.1");
  // The server's mark is not enough by itself: the new user's guide is still running, so this call
  // too must open nothing.
  UserInfoModel::Instance()->userOtherInfo.isSCLock = true;
  HomeScreen::ShowPersonalizedNode();
  driver.Run("wait 1\n gone PersonalizedNode 0.1");
  // Ends the guide, so both conditions now hold and the next call opens the offer. The call after
  // its closing finds the same conditions, yet must not offer it again.
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_NOVICE_GUIDE);
  HomeScreen::ShowPersonalizedNode();
  driver.Run("see PersonalizedNode\n wait 0.5\n tap PersonalizedNode/btnClose\n gone PersonalizedNode\n wait 1");
  HomeScreen::ShowPersonalizedNode();
  driver.Run("wait 1\n gone PersonalizedNode 0.1");
}

TEST(PersonalizedNode, ShowsTheHeaderOfTheUsersAgeGroupAndNoneForAnother) {
  Driver driver;
  driver.Run("signin\n open PersonalizedNode\n see PersonalizedNode");
  const Ref<PersonalizedNode> offer = NodeManager::GetNode<PersonalizedNode>();
  struct Case {
    std::string age;
    bool younger, older;
  };
  // The third age group belongs to neither header, so both must be hidden, including the one that
  // the case before had shown.
  for (const Case& c : {Case{PersonalizedNode::kYounger, true, false}, Case{PersonalizedNode::kOlder, false, true},
                        Case{"19岁及以上", false, false}}) {
    UserInfoModel::Instance()->simpleUserInfo.userAgeSection = c.age;
    // The age was changed behind the page's back, so the page is told to choose its header again.
    offer->SetHideOrShow();
    EXPECT_EQ(IsShown(offer->Host(), "topInfoLittle"), c.younger) << c.age;
    EXPECT_EQ(IsShown(offer->Host(), "topInfoMid"), c.older) << c.age;
  }
}

TEST(MemberGroupVIPNode, SellsTheListsCombinationAndNothingWithoutOne) {
  Driver driver;
  // The server takes the combination's coupon off its price.
  driver.Run("signin\n tap btnMainMy\n wait 2\n tap vipBtn\n tap m_Double11CardBtn\n see m_NowPrice/\"248\"");
  // Without a campaign there is no countdown, and the page stays.
  driver.Run(
      "gone MemberGroupVIPNode/\"距结束\" 0.1\n tap m_buyBtn\n see BuyVIPNoticeNode\n"
      "tap m_btn_Agreement\n see PayNode/\"248\"");
  const Ref<MemberGroupVIPNode> page = NodeManager::GetNode<MemberGroupVIPNode>();
  // A list without the combination clears what the page had to sell and hides its button, unlike
  // the personal offer, which keeps its last item.
  page->RefreshSku(ListOf({Offered(kMonth, 18)}));
  EXPECT_FALSE(page->HasSku());
  EXPECT_FALSE(IsShown(page->Host(), "m_buyBtn"));
}

TEST(MemberGuideNodePanel, PricesTheLifelongOfferOnlyFromAListedMembership) {
  // The level priced depends on the one held: a yearly member is shown the plain lifelong level, a
  // monthly member the one that the list carries as 198.
  EXPECT_EQ(MemberGuideNodePanel::PricedLevel(VIP_YEAR), VIP_LIFELONG);
  EXPECT_EQ(MemberGuideNodePanel::PricedLevel(VIP_MONTH), VIP_LIFELONG_55);

  Driver driver;
  driver.Run("signin\n open MemberGuideNode\n see MemberGuideNode\n wait 1");
  const Ref<SceneObject> panel = NodeManager::GetNode<MemberGuideNode>()->Host();
  const Ref<Text> price = panel->FindDescendant("lifelongPrice")->GetComponent<Text>();
  // Read before the level changes, so that the price's disappearance below is a real change.
  EXPECT_EQ(price->GetText(), "￥198");
  // A yearly member is offered the lifelong upgrade, which only a holder of its coupon finds on the list: the offer
  // shows no price, sells nothing, and frames go on without a fault.
  UserInfoModel::Instance()->RefreshVIPLevel(VIP_YEAR);
  driver.Wait(0.5);
  EXPECT_FALSE(price->Host()->IsActive());
  // Pressed through its handler while there is no price: it must do nothing, and the wait lets a
  // payment page show itself if one were opened.
  panel->GetComponentInChildren<MemberGuideNodePanel>()->OnButton1Click();
  driver.Wait(0.5);
  EXPECT_FALSE(NodeManager::GetNode("PayNode"));
}

TEST(MemberPackageItem, SaysWhatADayOrAMonthCostsAndSlidesAChildASecond) {
  // A month quotes the second argument, the cost of a day, and a year the third, the cost of a
  // month; a whole number loses its decimal, so 1.0 reads 1. A limited membership has an empty
  // line, whereas a lifelong one gives no value at all, and callers have to tell these apart.
  EXPECT_EQ(MemberPackageItem::BottomLine(VIP_MONTH, 1.5f, 18), "仅1.5元/天");
  EXPECT_EQ(MemberPackageItem::BottomLine(VIP_MONTH, 1.0f, 18), "仅1元/天");
  EXPECT_EQ(MemberPackageItem::BottomLine(VIP_YEAR_45, 0.27f, 8.2f), "仅8.2元/月");
  EXPECT_EQ(MemberPackageItem::BottomLine(VIP_TIME_LIMIT, 1, 1), "");
  EXPECT_EQ(MemberPackageItem::BottomLine(VIP_LIFELONG_55, 1, 1), std::nullopt);

  const AnimationCurve linear;
  // With 4 and 4 the index is 4t - 1: it starts one place before the first child at -1, reaches it
  // at t = 0.25, and stands at 2 when t = 0.75. At t = 0.125 it is halfway, at -0.5.
  EXPECT_FLOAT_EQ(MemberPackageItem::SlideIndex(4, 4, 0, linear), -1);
  EXPECT_FLOAT_EQ(MemberPackageItem::SlideIndex(4, 4, 0.125f, linear), -0.5f);
  EXPECT_FLOAT_EQ(MemberPackageItem::SlideIndex(4, 4, 0.25f, linear), 0);
  EXPECT_FLOAT_EQ(MemberPackageItem::SlideIndex(4, 4, 0.75f, linear), 2);

  // The last day counts to its end: 23:59 on 25 June is inside, midnight of the 26th is outside.
  EXPECT_TRUE(MemberPackageItem::IsIn618(DateTime(2021, 6, 25, 23, 59)));
  EXPECT_FALSE(MemberPackageItem::IsIn618(DateTime(2021, 6, 26)));
}

TEST(MemberPackageItem, TheGuidesCardsFollowTheListAndAGroupBuyHidesTheLifelongMarks) {
  Driver driver;
  driver.Run("signin\n open MemberGuideNode\n see MemberGuideNode\n wait 1");
  const Ref<MemberGuideNode> guide = NodeManager::GetNode<MemberGuideNode>();
  EXPECT_EQ(guide->OfferedSkuId(), MemberCenterManager::kGuideSkuId);
  // The dot of the page that a swipe brings is lit.
  driver.Run("drag 900 1000 100 1000 0.3\n wait 1");
  EXPECT_TRUE(guide->Host()->FindDescendant("indicator")->FindDescendant("2")->GetComponent<Toggle>()->IsOn());
  // The month stands first in this list, so cards laid out in the list's order would fail the
  // checks below. Coupon 100007 is the group-buy one, which changes the marks of the lifelong
  // card.
  guide->InitPackages(ListOf({Offered(kMonth, 18), Offered(kLifelong55, 198, 100007)}));
  driver.Wait(0.5);
  // The cards follow the shop's order, the lifelong first; without the offered membership, the first is offered.
  EXPECT_EQ(guide->OfferedSkuId(), kLifelong55);
  const auto cards = guide->Host()->GetComponentsInChildren<MemberPackageItem>();
  // Stops here unless there are exactly two cards, since both are used by index.
  ASSERT_EQ(cards.size(), 2);
  const Ref<MemberPackageItem> lifelong = cards[0];
  EXPECT_TRUE(IsShown(lifelong->Host(), "stagesMarkgGroupBuy2"));
  EXPECT_FALSE(IsShown(lifelong->Host(), "stagesMark"));
  EXPECT_FALSE(IsShown(lifelong->Host(), "stagesMark1"));
  // Turning on a card's toggle is what choosing it means, so the offer must follow without any
  // further call.
  cards[1]->Tab()->SetIsOn(true);
  EXPECT_EQ(guide->OfferedSkuId(), kMonth);
}

TEST(VipGuide, RemindsOnTheSeventhDayOnceAndWhoeverLacksAFullMembership) {
  Driver driver;
  driver.Run("signin");
  const auto user = UserInfoModel::Instance();
  // Set before the tap that brings up the reminder, as the day decides whether it appears.
  user->day = 7;
  driver.Run("tap btnMainMy\n see \"你已经练了一周\"\n tap \"去看看会员\"\n see MemberCenterNode\n key back\n wait 1");
  const Ref<VipGuide> guide = HomeScreen::Part<VipGuide>();
  const Ref<SceneObject> panel = guide->Panel();
  EXPECT_EQ(panel->Parent()->Name(), "overlay") << "it dims the tab bar too";
  // A second call on the same day must leave the panel closed.
  guide->InIt();
  EXPECT_FALSE(panel->IsActiveSelf()) << "once a day";

  struct Case {
    int day;
    VipLevel level;
    bool reminds;
  };
  // Day 8 is no multiple of seven, so nobody is reminded. On day 14 a holder of the reading
  // membership still is, for it is not a full one; on day 21 a yearly member is not.
  for (const Case& c : {Case{8, VIP_NULL, false}, Case{14, VIP_LIFELONG_READ, true}, Case{21, VIP_YEAR, false}}) {
    // Forgets the reminders already given, so that each case is decided by its day and level alone
    // and not by the case before.
    Prefs::DeleteKey("VipGuideDays");
    // Closed by hand, because the check reads whether InIt opened it.
    panel->SetActive(false);
    user->day = c.day;
    // Kept in step with the level below, as the model holds membership in two fields.
    user->userOtherInfo.isVip = c.level != VIP_NULL;
    user->userOtherInfo.vipLevel = c.level;
    guide->InIt();
    EXPECT_EQ(panel->IsActiveSelf(), c.reminds) << c.day;
  }
}

}  // namespace
