/*
 * Checks the rules behind the membership screens in two ways: static functions are called with
 * worked figures, and open screens are given a new list, level or purchase to see what they then
 * show. The tests that read the shop's tables hold a Driver even where they never call it, while
 * those of plain arithmetic do without. Screens are fetched from NodeManager, so a script has to
 * open them first, and the user's level is written straight into the shared user model, which the
 * screens read.
 */
#include <gtest/gtest.h>

#include "core/membership/member_center_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_center_item.h"
#include "membership/center/member_center_node.h"
#include "membership/center/member_secondary_pages.h"
#include "membership/gifts/member_center_send_node.h"

namespace {

// In Unix seconds: 16:00 UTC on 31 May, which is midnight of 1 June at UTC+8.
constexpr int64_t kJune2023InBeijing = 1685548800;

TEST(MemberCenter, ThePurchasedFigureGrowsByOneEveryQuarterHour) {
  // A step takes 900 seconds: 899 add nothing, 900 add one, and a day of 86400 adds 96.
  EXPECT_EQ(MemberCenterNode::PurchasedPeople(kJune2023InBeijing), 143563);
  EXPECT_EQ(MemberCenterNode::PurchasedPeople(kJune2023InBeijing + 899), 143563);
  EXPECT_EQ(MemberCenterNode::PurchasedPeople(kJune2023InBeijing + 900), 143564);
  EXPECT_EQ(MemberCenterNode::PurchasedPeople(kJune2023InBeijing + 24 * 3600), 143563 + 96);
}

TEST(MemberCenter, TheAverageLineDependsOnTheDuration) {
  struct Case {
    int level, days;
    float savings, price;
    std::string line;
  };
  // The lifelong line agrees with a twelfth of the price, 1198 / 12 = 99.83, shown as 99.8. The
  // year's line prints the savings, 25, with one decimal and makes no use of the price of 98. The
  // month has no line.
  const Case cases[] = {
      {protocol::VIP_LIFELONG, -1, -1, 1198, "最低99.8元/期"},
      {protocol::VIP_YEAR, 365, 25, 98, "平均每月25.0元"},
      {protocol::VIP_MONTH, 30, 18, 18, ""},
  };
  for (const Case& c : cases) {
    VipSku sku;
    sku.vipLevel = c.level;
    sku.vipDays = c.days;
    sku.percentageSavings = c.savings;
    EXPECT_EQ(MemberCenterTexts::Average(sku, c.price), c.line) << c.level;
  }
  EXPECT_EQ(MemberCenterTexts::Duration(-1), "永久有效");
  EXPECT_EQ(MemberCenterTexts::Duration(90), "90天");
}

TEST(MemberCenter, TheShopTableGivesACoinPacksCoinsAndEachItemsKind) {
  const Driver driver;
  struct Case {
    int id;
    float coins;
    int kind;
  };
  // A coin pack, a membership, and an item that the table lacks.
  const Case cases[] = {{8000020, 2000, 8}, {8000010, 600, 8}, {1000020, 0, 1}, {-7, -1, -1}};
  for (const Case& c : cases) {
    // A listed item that is no coin pack gives 0 coins, while an unknown id gives -1 for both, so
    // the two can be told apart.
    EXPECT_EQ(MemberCenterManager::GetReadCoinWithSkuid(c.id), c.coins) << c.id;
    EXPECT_EQ(MemberCenterManager::GetSkuTypeWithSkuid(c.id), c.kind) << c.id;
  }
}

TEST(MemberCenter, AShorterListRebuildsTheCardsAndChoosesOneOfThem) {
  Driver driver;
  driver.Run("signin\n tap btnMainMy\n wait 2\n tap vipBtn\n see \"立即开通·永久会员\"");
  const Ref<MemberCenterNode> centre = NodeManager::GetNode<MemberCenterNode>();
  // The full list chose the lifelong card, the second of its four; a later list has only the month.
  protocol::RequestVipSKUList_S2C shorter;
  shorter.set_vipmembercount(0);
  protocol::SKU& month = *shorter.add_skulist();
  month.set_skuid(1000010);
  month.set_price(18);
  month.set_historyprice(18);
  month.set_couponendtime(0);
  month.set_usecouponprice(18);
  // Handed to the open page directly, like a later answer of the server. The earlier choice, the
  // second card, has no counterpart in a list of one, so the page has to choose anew.
  centre->InitChoiceCardData(shorter);
  driver.Run("see \"立即开通·月度会员\"");
  const auto cards = centre->Host()->GetComponentsInChildren<MemberCenterItem>();
  // The old cards must be gone and not merely hidden behind the new one; the next line also needs
  // a card to read.
  ASSERT_EQ(cards.size(), 1);
  EXPECT_TRUE(cards[0]->Tab()->IsOn());
}

TEST(MemberCenter, TheShopTableSaysWhichLevelsAreForLifeAndWhatLifeBrings) {
  const Driver driver;
  for (int level = protocol::VipLevel_MIN; level <= protocol::VipLevel_MAX; ++level) {
    // A protobuf enum may have gaps between its lowest and highest number, so only numbers that
    // stand for a level are asked.
    if (protocol::VipLevel_IsValid(level)) EXPECT_EQ(MemberCenterManager::IsLifelong(level), level >= 50) << level;
  }
  const ShopRules& rules = MemberCenterManager::Rules();
  EXPECT_FALSE(rules.MayReceiveGiftCard(protocol::VIP_LIFELONG_READ_GAME));
  EXPECT_TRUE(rules.MayReceiveGiftCard(protocol::VIP_YEAR_45));
  // Every lifelong membership brings the same coins, once: not to one who is lifelong already.
  for (const int id : {1000030, 1000040, 1000181, 1200030, 1200040, 1300040, 1500010, 2000030}) {
    const ShopRules::Product* product = rules.Find(id);
    // Stops the test at an id that the table lacks, since the product is dereferenced below.
    ASSERT_NE(product, nullptr) << id;
    EXPECT_EQ(rules.BonusCoins(*product, protocol::VIP_YEAR), 5000) << id;
    EXPECT_EQ(rules.BonusCoins(*product, protocol::VIP_LIFELONG_55), 0) << id;
  }
}

TEST(MemberCenter, OnlyACouponThatRunsOutSoonSwingsItsTag) {
  const Driver driver;
  // The upgrade's coupon, the group-buy coupon, and one that the table lacks.
  EXPECT_TRUE(MemberCenterItem::IsShowUp(100001));
  EXPECT_FALSE(MemberCenterItem::IsShowUp(100007));
  // An id without a row answers no instead of failing.
  EXPECT_FALSE(MemberCenterItem::IsShowUp(42));
}

TEST(MemberCenter, TheRightsSayWhatTheUserHasAndTheProfessionalsMarkFollowsTheLevel) {
  Driver driver;
  driver.Run("signin\n open MemberPrivilegeDetialNode\n see \"开通后享有\"\n gone \"已拥有\" 0.1");
  const Ref<Node> page = NodeManager::GetNode("MemberPrivilegeDetialNode");
  const auto rows = page->Host()->GetComponentsInChildren<PermissionItem>();
  ASSERT_FALSE(rows.empty());
  // One row serves all the cases, so each Init also has to undo the mark that the case before
  // left.
  const Ref<PermissionItem> row = rows.front();
  const VipRight specialty{200100, "专业版权益", "", ""};
  struct Case {
    protocol::VipLevel level;
    bool marked;
  };
  for (const Case& c : {Case{protocol::VIP_LIFELONG_SPECIALTY, true}, Case{protocol::VIP_LIFELONG, false}}) {
    // Set before Init, which decides on the mark from the level of that moment.
    UserInfoModel::Instance()->userOtherInfo.vipLevel = c.level;
    row->Init(0, specialty, true);
    EXPECT_EQ(row->Host()->FindDescendant("isSpecialty")->IsActiveSelf(), c.marked) << c.level;
  }
  row->Init(0, {1, "会员头像框", "", ""}, true);
  UserInfoModel::Instance()->userOtherInfo.vipLevel = protocol::VIP_LIFELONG_SPECIALTY;
  // The level has changed since Init, so the row must read it again; the right with id 1 stays
  // unmarked even at the professional level.
  row->Reflush();
  EXPECT_FALSE(row->Host()->FindDescendant("isSpecialty")->IsActiveSelf()) << "only its own right is marked";
}

TEST(MemberCenter, DoneClosesTheGiftCardsPageOnceItIsBought) {
  Driver driver;
  driver.Run("signin\nopen MemberCenterSendNode\nsee MemberCenterSendNode\nwait 1");
  // Reports a purchase without paying, which brings the page to the state whose button is tapped
  // next.
  NodeManager::GetNode<MemberCenterSendNode>()->BuySussess("card");
  driver.Run("tap SendCloseBtn\ngone MemberCenterSendNode");
}

}  // namespace
