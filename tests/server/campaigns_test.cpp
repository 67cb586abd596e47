/*
 * Checks the campaigns through a client's requests, an operator's commands and a server clock that
 * Wait moves on by minutes or months. Tests start a campaign by name or wait for its dates, then
 * ask what the app is shown and what the user may buy. Orders are settled directly on the server
 * to make someone a member, and times in the replies are compared exactly with the server's clock.
 */
#include "server/campaigns/calendar.h"
#include "server/core/events.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

constexpr int kMonth = 1000010;
constexpr int kGiftPack = 2000040;
constexpr int kFlashSale = 2000030;

class CampaignsTest : public ServerTest {
 protected:
  // Places the order as the buyer's app does, then settles it on the server as paid, so no payment
  // service takes part. ASSERT_TRUE leaves only this helper: the test that called it goes on after
  // a failure.
  void Buy(const Client& buyer, int product) {
    const auto order = buyer.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", product));
    ASSERT_TRUE(server->SettleOrder(order.orderid(), PaymentOutcome::Paid));
  }
  void Operate(const std::string& action, const std::string& name) { server->Operate({"campaign", action, name}); }
  RequestShowActive_S2C Next(const std::string& shown = "") {
    return client.Ask<RequestShowActive_S2C>(Make<RequestShowActive_C2S>(shown));
  }
  std::vector<int> RunningKinds() {
    std::vector<int> kinds;
    const auto reply = client.Ask<RequestUserActiveList_S2C>(RequestUserActiveList_C2S());
    for (const auto& info : reply.useractiveinfo()) kinds.push_back(info.activeenum());
    return kinds;
  }
  bool CanBuy(const Client& buyer, int product) {
    return buyer.Ask<RequestCheckSKUEnableBuy_S2C>(Make<RequestCheckSKUEnableBuy_C2S>("skuId: {}", product)).enable();
  }
  BuyVipLotteryActiveInfo Lottery() {
    return client.Ask<RequestActiveInfo_S2C>(Make<RequestActiveInfo_C2S>("activeEnum: BUY_VIP_LOTTERY_ACTIVE"))
        .buyviplotteryactiveinfo();
  }

  Client client = SignIn();
};

TEST_F(CampaignsTest, RunOnTheirDaysOrWhenAnOperatorSaysSo) {
  EXPECT_FALSE(Next().showactive());
  EXPECT_THAT(RunningKinds(), testing::IsEmpty());

  Operate("start", "spring");
  const auto spring = Next();
  ASSERT_TRUE(spring.showactive());
  const Json campaign = Json::parse(spring.activejson());
  EXPECT_EQ(campaign.at("id"), 1);
  EXPECT_EQ(campaign.at("type"), 6);
  EXPECT_EQ(campaign.at("startTime"), server->Now());
  // The end is the last moment still inside the campaign, 24 whole days less one, counted from the
  // operator's command and not from midnight.
  EXPECT_EQ(campaign.at("endTime"), server->Now() + 24 * kDay - 1);
  EXPECT_THAT(RunningKinds(), testing::ElementsAre(ACTIVE_NEW_SPRING));
  // What the app has shown today is not shown again.
  EXPECT_FALSE(Next("finishShowActiveId: 1").showactive());
  Operate("end", "spring");
  EXPECT_FALSE(Next().showactive());
  EXPECT_THROW(Operate("start", "midsummer"), std::invalid_argument);

  // From 2 March to 2 November: Double 11 runs by its dates, until an operator ends it for the rest of them.
  Wait(245 * kDay);
  client = SignIn();
  EXPECT_EQ(Json::parse(Next().activejson()).at("id"), 3);
  Operate("end", "double11");
  EXPECT_FALSE(Next().showactive());
  // A year on, the campaign runs by its dates again: the operator's end held for that one run.
  Wait(365 * kDay);
  client = SignIn();
  EXPECT_TRUE(Next().showactive());
}

TEST_F(CampaignsTest, TheGroupEntryIsTheDaysOfferForThoseWhoAreNotMembersWhileItRuns) {
  const auto entry = [](const Client& asker) {
    return asker.Ask<RequestShowPendantInfo_S2C>(RequestShowPendantInfo_C2S());
  };
  const Client member = SignIn("13800000002");
  Buy(member, kMonth);
  EXPECT_FALSE(entry(client).ispopups());

  Operate("start", "group");
  EXPECT_FALSE(entry(member).ispopups());
  const auto offer = entry(client);
  EXPECT_TRUE(offer.ispopups());
  // Before its last day the offer counts down to the next midnight of the server's calendar: asked
  // at 10:00, it has 14 hours left.
  EXPECT_EQ(offer.countdown(), StartOf(DayOf(server->Now()) + 1) - server->Now());
  // On its last day it counts down to its end, an hour from now.
  Wait(22 * kDay - kHour);
  client = SignIn();
  EXPECT_EQ(entry(client).countdown(), kHour);
  Wait(kHour);
  EXPECT_FALSE(entry(client).ispopups());
}

TEST_F(CampaignsTest, TheGiftPackIsBoughtOnceAndRunsForThreeDays) {
  EXPECT_EQ(client.Ask<RequestGiftPackState_S2C>(RequestGiftPackState_C2S()).giftpackstate(), NOT_BUY);
  Buy(client, kGiftPack);
  const auto pack = client.Ask<RequestGiftPackState_S2C>(RequestGiftPackState_C2S());
  EXPECT_EQ(pack.giftpackstate(), ALREADY_BUY);
  EXPECT_EQ(pack.giftpackendtime(), server->Now() + 3 * kDay);
  EXPECT_FALSE(CanBuy(client, kGiftPack));
  // The order itself is refused, not only the check before it, so an app that skips the check
  // cannot buy a second pack.
  EXPECT_EQ(client.ErrorOf(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", kGiftPack)),
            ERROR_WALLET_SKU_FINISH_BUY);
  // One past the pack's end, so that the boundary itself decides nothing. Bought once means once
  // while a pack runs: afterwards it is for sale again.
  Wait(3 * kDay + 1);
  EXPECT_TRUE(CanBuy(client, kGiftPack));
}

TEST_F(CampaignsTest, AFlashSaleSellsToThoseWhoAreNotMembersWhileItRuns) {
  EXPECT_FALSE(CanBuy(client, kFlashSale));
  Operate("start", "flash");
  EXPECT_TRUE(CanBuy(client, kFlashSale));
  const auto price = client.Ask<RequestActiveSKUList_S2C>(
      Make<RequestActiveSKUList_C2S>("skuIds: {} platForm: PLATFORM_ANDROID", kFlashSale));
  EXPECT_FLOAT_EQ(price.skus(0).usecouponprice(), 99);

  const Client member = SignIn("13800000002");
  Buy(member, kMonth);
  EXPECT_FALSE(CanBuy(member, kFlashSale));
  Buy(client, kFlashSale);
  EXPECT_EQ(client.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).otherinfo().viplevel(), VIP_LIFELONG_55);
}

TEST_F(CampaignsTest, AMembershipBoughtDuringTheLotteryGivesDrawsAndTheServerKeepsThePrize) {
  const auto draw = Make<RequestUserBvlActiveLottery_C2S>("");
  const auto memberships = [&] { return client.Ask<RequestVipSKUList_S2C>(RequestVipSKUList_C2S()); };
  // A draw is refused for three reasons in turn, each with its own error: no lottery runs, the
  // user has not joined, and, further down, no draws are left.
  EXPECT_EQ(client.ErrorOf(draw), ERROR_ACTIVE_IS_NOT_TIME_LIMIT);
  EXPECT_FALSE(memberships().isjoinbvlactive());
  Operate("start", "lottery");
  // The centre offers the lottery to anyone while it runs; the grid waits until the user has joined.
  EXPECT_TRUE(memberships().isjoinbvlactive());
  EXPECT_FALSE(Lottery().isjoinactive());
  EXPECT_EQ(client.ErrorOf(draw), ERROR_NOT_JOIN_ACTIVE_ERROR);

  Buy(client, kMonth);
  EXPECT_TRUE(Lottery().isjoinactive());
  EXPECT_EQ(Lottery().lavelotterytimes(), 1);
  const auto won = client.Ask<RequestUserBvlActiveLottery_S2C>(draw);
  EXPECT_EQ(won.lavelotterytimes(), 0);
  const auto records = client.Ask<RequestUserBvlWinLotteryRecord_S2C>(RequestUserBvlWinLotteryRecord_C2S());
  ASSERT_EQ(records.winlotteryrecord_size(), 1);
  EXPECT_EQ(records.winlotteryrecord(0).prizeid(), won.prizeid());
  EXPECT_EQ(records.winlotteryrecord(0).winlotterytime(), server->Now());
  EXPECT_EQ(client.ErrorOf(draw), ERROR_NOT_LOTTERY_TIMES_ERROR);
  // Nobody else sees it.
  EXPECT_THAT(SignIn("13800000002")
                  .Ask<RequestUserBvlWinLotteryRecord_S2C>(RequestUserBvlWinLotteryRecord_C2S())
                  .winlotteryrecord(),
              testing::IsEmpty());
}

TEST_F(CampaignsTest, TheLotteryTasksGiveDrawsOnceEach) {
  Operate("start", "lottery");
  Buy(client, kMonth);
  const auto report = [&](const char* task) {
    client.Tell(Make<ReportUserFinishBvlActiveTask_C2S>("activeTaskEnum: {}", task));
  };
  // The purchase gave the one draw there is. The first share adds none, the two after it add one
  // between them, making 2, and the two download reports bring the count to 4.
  report("DAY_SHARE_ACTIVE");
  EXPECT_EQ(Lottery().lavelotterytimes(), 1);
  report("DAY_SHARE_ACTIVE");
  report("DAY_SHARE_ACTIVE");
  EXPECT_EQ(Lottery().lavelotterytimes(), 2);
  report("DOWNLOAD_ZERU_APK");
  report("DOWNLOAD_ZERU_APK");
  EXPECT_EQ(Lottery().lavelotterytimes(), 4);
  // The app cannot report the online task as finished: heartbeats alone finish it, as counted
  // below.
  EXPECT_EQ(client.ErrorOf(Make<ReportUserFinishBvlActiveTask_C2S>("activeTaskEnum: DAY_ONLINE_30_TIME")),
            ERRPR_PARAM_ERROR);

  // Half an hour of heartbeats a minute apart; a longer silence counts for nothing.
  for (int minute = 0; minute <= 30; ++minute) {
    As(client, [](Call& call) { call.Notify(UserSeen{}); });
    Wait(minute == 10 ? 10 * kMinute : kMinute);
  }
  // The loop's 31 heartbeats have 30 gaps between them. The ten-minute gap after minute 10 is
  // dropped whole, not cut down to a minute, which leaves 29 minutes. The wait after the last
  // heartbeat counts only when the next one comes, which makes 30 and gives the fifth draw.
  EXPECT_EQ(Lottery().activetask(0).finishtime(), 29 * kMinute);
  As(client, [](Call& call) { call.Notify(UserSeen{}); });
  EXPECT_TRUE(Lottery().activetask(0).isfinish());
  EXPECT_EQ(Lottery().lavelotterytimes(), 5);
}

}  // namespace
}  // namespace server
