// Every product of the shop, bought by every kind of buyer, in and out of its campaign: what the server takes, what it
// refuses and what it grants, against what the shop's table and this test's own list of buyers say.
#include "server/account/tokens.h"
#include "server/account/users.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

/// The buyers that the test makes, each with the level that they hold.
struct Profile {
  const char* name;
  int level;
  bool isStudent = false;
};
const std::vector<Profile> kProfiles = {
    {"guest", VIP_NULL},
    {"student", VIP_NULL, true},
    {"month", VIP_MONTH},
    {"season", VIP_SEASON},
    {"year", VIP_YEAR},
    {"year45", VIP_YEAR_45},
    {"life", VIP_LIFELONG},
    {"life55", VIP_LIFELONG_55},
    {"advanced", VIP_LIFELONG_READ_GAME},
    {"professional", VIP_LIFELONG_SPECIALTY},
};

const std::set<std::string> kEveryone = {"guest",  "student", "month",  "season",   "year",
                                         "year45", "life",    "life55", "advanced", "professional"};
const std::set<std::string> kNotLifelong = {"guest", "student", "month", "season", "year", "year45"};
const std::set<std::string> kLifelong = {"life", "life55", "advanced", "professional"};

std::set<std::string> Without(std::set<std::string> buyers, const std::set<std::string>& others) {
  for (const std::string& other : others) buyers.erase(other);
  return buyers;
}

/// Who may buy each product, and the campaign that must run for it, as the screens that sell it offer it.
struct Expected {
  int product;
  std::set<std::string> buyers;
  std::string campaign;
};
const std::vector<Expected> kExpected = {
    {1000010, kNotLifelong},
    {1000011, kNotLifelong},
    {1000020, kNotLifelong},
    {1000030, kNotLifelong},
    // The upgrade is for yearly members, who hold its coupon.
    {1000040, {"year", "year45"}},
    {1000181, {"guest", "student"}, "anniversary"},
    {1000182, {}},
    {1200030, Without(kEveryone, {"advanced", "professional"}), "lottery"},
    {1200040, Without(kEveryone, {"professional"}), "lottery"},
    {1300030, {"student"}},
    {1300040, {"student"}},
    {1500010, kNotLifelong},
    {2000030, {"guest", "student"}, "flash"},
    {2000040, kEveryone},
    {2100010, kEveryone},
    {2100020, kEveryone},
    {5000040, kEveryone},
    {7000010, kLifelong},
    {7000020, kNotLifelong},
    {8000010, kEveryone},
    {8000020, kEveryone},
    {8000030, kEveryone},
    {9000010, kEveryone},
};

class ShopRulesTest : public ServerTest {
 protected:
  ShopRulesTest() {
    As(Stranger(), [this](Call& call) {
      for (const Json& row : call.tables.Rows("CampaignCalendar")) campaigns.push_back(row.at("Name"));
    });
  }

  Client NewBuyer(const Profile& profile) {
    // Made here, as signing in by phone would make them: the phone codes that so many would need are limited.
    Client client = Stranger();
    As(client, [&](Call& call) {
      CreateUser(call, SimpleUserInfo());
      client.user = call.user;
      client.token = IssueToken(call);
      if (profile.level != VIP_NULL)
        call.db.Run("INSERT INTO memberships VALUES (?, ?, ?)", call.user, profile.level, call.now + 30 * kDay);
      if (profile.isStudent)
        call.db.Run("INSERT INTO students VALUES (?, 'city', 'school', 'education', ?, ?)", call.user, call.now,
                    call.now);
    });
    return client;
  }

  /// Only the campaign named runs, or none.
  void RunOnly(const std::string& name) {
    for (const std::string& campaign : campaigns)
      server->Operate({"campaign", campaign == name ? "start" : "end", campaign});
  }

  Json Row(const std::string& table, int id) {
    Json row;
    As(Stranger(), [&](Call& call) { row = *call.tables.Find(table, id); });
    return row;
  }

  /// The table's price less the coupon that the buyer's level is handed for it, in fen.
  int64_t ExpectedCharge(int product, int level) {
    const std::string price = Split(Row("ShopConfig", product).at("CurrencyType").get<std::string>()).at(1);
    int64_t fen = std::llround(std::stod(price) * 100);
    As(Stranger(), [&](Call& call) {
      for (const Json& coupon : call.tables.Rows("CouponConfig")) {
        const auto levels = Split(coupon.at("ForLevels").get<std::string>());
        if (coupon.at("SkuId") == product && std::ranges::count(levels, std::to_string(level)) > 0)
          fen -= std::llround(coupon.at("Amount").get<double>() * 100);
      }
    });
    return fen;
  }

  UserOtherInfo Account(const Client& client) {
    return client.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).otherinfo();
  }

  std::vector<std::string> campaigns;
};

TEST_F(ShopRulesTest, EachProductSellsToThoseItsRowNamesWhileItsCampaignRuns) {
  for (const Expected& expected : kExpected) {
    for (const bool isCampaignOn : {false, true}) {
      RunOnly(isCampaignOn ? expected.campaign : "");
      if (isCampaignOn && expected.campaign.empty()) continue;
      const bool isOnSale = expected.campaign.empty() || isCampaignOn;
      for (const Profile& profile : kProfiles) {
        SCOPED_TRACE(fmt::format("{} bought by {} with its campaign {}", expected.product, profile.name,
                                 isCampaignOn ? "on" : "off"));
        const Client buyer = NewBuyer(profile);
        const auto order = Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_1", expected.product);
        if (!isOnSale || !expected.buyers.contains(profile.name)) {
          EXPECT_TRUE(buyer.ErrorOf(order).has_value());
          EXPECT_FALSE(buyer.Ask<RequestSkuIsCanBuy_S2C>(Make<RequestSkuIsCanBuy_C2S>("skuId: {}", expected.product))
                           .iscanbuy());
          continue;
        }
        const UserOtherInfo before = Account(buyer);
        const auto placed = buyer.Ask<RequestBuySKU_S2C>(order);
        EXPECT_EQ(Json::parse(placed.info())["real_price"],
                  fmt::format("{:.2f}", ExpectedCharge(expected.product, profile.level) / 100.0));
        ASSERT_TRUE(server->SettleOrder(placed.orderid(), PaymentOutcome::Paid));
        const UserOtherInfo after = Account(buyer);

        const Json shop = Row("ShopConfig", expected.product);
        const int coins = shop.at("SKUType") == READ_GOLD ? shop.at("GiftCardExchangeItemsId").get<int>() : 0;
        const bool wasLifelong = kLifelong.contains(profile.name);
        EXPECT_EQ(after.readgold(), before.readgold() + coins + (wasLifelong ? 0 : shop.at("BonusCoins").get<int>()));
        As(Stranger(), [&](Call& call) {
          const Json* membership = call.tables.Find("VipSkuConfig", expected.product);
          if (!membership) {
            EXPECT_EQ(after.viplevel(), before.viplevel());
            return;
          }
          EXPECT_TRUE(after.vip());
          const int days = membership->at("DisplayDays");
          // A lifelong member who moves up keeps the end that they had.
          if (wasLifelong) EXPECT_EQ(after.vipendtime(), before.vipendtime());
          if (days > 0) EXPECT_EQ(after.vipendtime(), std::max(before.vipendtime(), server->Now()) + days * kDay);
          if (days < 0 && !wasLifelong) EXPECT_GE(after.vipendtime(), server->Now() + 99 * 365 * kDay);
        });
      }
    }
  }
}

TEST_F(ShopRulesTest, NoSequenceOfPurchasesPaysTwiceForLife) {
  // Every lifelong membership on sale, bought first by one who is not a member.
  const std::vector<std::pair<int, std::string>> lifelong = {{1000030, ""},        {1000181, "anniversary"},
                                                             {1200030, "lottery"}, {1200040, "lottery"},
                                                             {1500010, ""},        {2000030, "flash"}};
  for (const auto& [first, campaign] : lifelong) {
    SCOPED_TRACE(first);
    RunOnly(campaign);
    const Client buyer = NewBuyer(kProfiles[0]);
    const auto order = buyer.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", first));
    // A second order, placed before the first was paid, is paid in vain and fails.
    const auto second = buyer.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", first));
    ASSERT_TRUE(server->SettleOrder(order.orderid(), PaymentOutcome::Paid));
    EXPECT_FALSE(server->SettleOrder(second.orderid(), PaymentOutcome::Paid));
    const UserOtherInfo held = Account(buyer);
    for (const auto& [again, itsCampaign] : lifelong) {
      RunOnly(itsCampaign);
      const auto error = buyer.ErrorOf(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", again));
      // Only the lottery's page sells a higher rank to a lifelong member, and it never extends the membership.
      if (error) continue;
      EXPECT_TRUE(again == 1200030 || again == 1200040);
    }
    for (const int regular : {1000010, 1000011, 1000020, 1000030, 1000040, 1500010}) {
      EXPECT_EQ(buyer.ErrorOf(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", regular)),
                ERRPR_VIP_BUY_FINISH_LIFELONE);
    }
    EXPECT_EQ(Account(buyer).vipendtime(), held.vipendtime());
  }
}

TEST_F(ShopRulesTest, ALifelongMemberTakesNoGiftCardAndThePricierCardIsOffered) {
  const Client giver = NewBuyer(kProfiles[0]);
  const auto order = giver.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: 7000020 payment: PAY_2"));
  ASSERT_TRUE(server->SettleOrder(order.orderid(), PaymentOutcome::Paid));
  const auto cards = giver.Ask<RequestGiftCardStatus_S2C>(RequestGiftCardStatus_C2S()).cards();
  ASSERT_EQ(cards.size(), 1);
  for (const Profile& profile : kProfiles) {
    if (!kLifelong.contains(profile.name)) continue;
    SCOPED_TRACE(profile.name);
    const Client claimer = NewBuyer(profile);
    EXPECT_EQ(claimer.Ask<RequestGiftCardPrice_S2C>(RequestGiftCardPrice_C2S()).card().skuid(), 7000010);
    EXPECT_EQ(
        Http("POST", server->Url() + "/gift-card/claim", cards[0].giftcode(), {{"X-Token", claimer.token}}).status,
        409);
  }
  const Client guest = NewBuyer(kProfiles[0]);
  EXPECT_EQ(Http("POST", server->Url() + "/gift-card/claim", cards[0].giftcode(), {{"X-Token", guest.token}}).status,
            200);
}

TEST_F(ShopRulesTest, GuessingGiftCardCodesIsCutShortForAnHour) {
  const Client guesser = NewBuyer(kProfiles[0]);
  const auto guess = [&](int i) {
    return Http("POST", server->Url() + "/gift-card/claim", fmt::format("guess{:07}", i), {{"X-Token", guesser.token}})
        .status;
  };
  std::map<int, int> statuses;
  for (int i = 0; i < 40; ++i) ++statuses[guess(i)];
  EXPECT_EQ(statuses, (std::map<int, int>{{404, 10}, {429, 30}}));
  Wait(kHour);
  EXPECT_EQ(guess(40), 404);
}

}  // namespace
}  // namespace server
