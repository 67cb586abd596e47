/*
 * Checks time-limited offers: flash sales, a gift pack, server-defined campaigns and a lottery.
 * The rules on times and numbers are tested by reading JSON directly, with no app running. The
 * rest start a Driver first, since the managers they reach through Instance() belong to the
 * running app, and then play the user's taps. Where a test needs an exact server reply, it builds
 * a Msg_S2C and hands it to MessageEventPoolManager, so the listeners react as they would to a
 * message received.
 */
#include <gtest/gtest.h>

#include "activities/activity_detainment_window.h"
#include "activities/gift_pack/spring_festival_package_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/campaigns/activity_integration_data.h"
#include "core/campaigns/activity_integration_manager.h"
#include "core/campaigns/sec_kill_activity_data.h"
#include "core/eternal_game_object.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/media/picture.h"
#include "engine/templates/templates.h"
#include "net/message_event_pool_manager.h"
#include "net/server_time_manager.h"
#include "server/core/call.h"
#include "training/plan/promote_panl.h"
#include "util/path_utils.h"

namespace {

using namespace protocol;
using namespace std::chrono_literals;

// The user registered at 14:00 on 1 March, ten hours before `day`, and each sale read here ends
// ten days after `day`. Times are passed in rather than taken from a clock, so the limits can be
// checked to the second.
TEST(FlashSaleTest, RunsInItsWindowAndCountsDownToItsEnd) {
  const DateTime day(2026, 3, 2), registered = day - 10h;
  const auto sale = [&](Json row) {
    row["EndDate"] = std::to_string(day.AddDays(10).UnixMilliseconds());
    return SecKillActivityData::Read(row, "");
  };
  const auto evening = sale({{"IsTimeLimit", 1}, {"StartTime", "18:30"}, {"EndTime", "20:00"}});
  // The closing minute belongs to the sale: 20:00:30 is inside and 20:01 is outside. The last
  // check falls within the daily hours, but after EndDate, which overrules them.
  EXPECT_FALSE(evening.Applies(day + 18h + 29min, registered));
  EXPECT_TRUE(evening.Applies(day + 20h + 30s, registered));
  EXPECT_FALSE(evening.Applies(day + 20h + 1min, registered));
  EXPECT_FALSE(evening.Applies(day.AddDays(10) + 19h, registered));
  // At 19:59 the countdown aims at 20:00, 60 seconds off. Once 20:00 has passed it aims at the end
  // of the closing minute, so 20:00:30 leaves 30 seconds.
  EXPECT_EQ(evening.CountdownLength(day + 19h + 59min, registered), 60s);
  EXPECT_EQ(evening.CountdownLength(day + 20h + 30s, registered), 30s);

  // Three days for a new user are 72 hours from the moment of registration, not three calendar
  // days, and the 72nd hour itself is already too late.
  const auto welcome = sale({{"IsNewUser", 1}, {"NewUserDays", 3}});
  EXPECT_TRUE(welcome.Applies(registered + 71h, registered));
  EXPECT_FALSE(welcome.Applies(registered + 72h, registered));

  // A looping countdown restarts every CycleTime hours from registration: 30 hours in, 6 hours of
  // the second cycle are gone and 18 remain. A cycle of 0 cannot repeat, so the countdown runs to
  // EndDate instead, 240 hours away.
  EXPECT_EQ(sale({{"CdLoop", 1}, {"CycleTime", 24}}).CountdownLength(registered + 30h, registered), 18h);
  EXPECT_EQ(sale({{"CdLoop", 1}, {"CycleTime", 0}}).CountdownLength(day, registered), 240h);
}

TEST(FlashSaleTest, TheRetentionWindowClosesAndRunsTheChosenAction) {
  Driver driver;
  driver.Run("signin");
  const Json row = {{"DetainmentDes", "优惠即将结束"},     {"DetainmentDesColor", "222222,100"},
                    {"DetainmentBtnText", "再看看"},       {"DetainmentBtnTextColor", "FFFFFF,100"},
                    {"DetainmentBtnCloseText", "离开"},    {"DetainmentBtnCloseTextColor", "222222,050"},
                    {"DetainmentBtnBgColor", "F85053,100"}};
  const auto window =
      Templates::Instantiate("UIResources/Activity/ActivityDetainmentWindow", EternalGameObject::Instance()->rootCanvas)
          ->GetComponent<ActivityDetainmentWindow>();
  // Both callbacks append to the same string, so the value "leave" shows that the right one ran,
  // that it ran once, and that the other did not run.
  std::string chosen;
  window->Init({window, [&] { chosen += "buy"; }}, {window, [&] { chosen += "leave"; }},
               SecKillActivityData::Read(row, "").detainment);
  window->Open();
  driver.Run("wait 1\naudit\ntap \"离开\"\ngone btnLeave");
  EXPECT_EQ(chosen, "leave");
}

TEST(GiftPackTest, AsksAgainWhenThePackDayEnds) {
  Driver driver;
  driver.Run("signin");
  const auto pack = SpringFestivalPackage2020::SpringFestivalPackageManager::Instance();
  ASSERT_TRUE(pack->InValidState());

  // The reply puts the pack's end 24 hours and 2 seconds ahead, which makes this day 2 with two
  // seconds left of it. The wait of 4 seconds crosses that boundary. The reply is handed straight
  // to the listeners, so it is not itself the result of a further request.
  Msg_S2C bought;
  bought.set_protoid(REQUEST_GIFT_PACK_STATE_S2C);
  bought.mutable_requestgiftpackstate()->set_giftpackstate(ALREADY_BUY);
  bought.mutable_requestgiftpackstate()->set_giftpackendtime(
      (Manager::ServerTimeManager::Instance()->Now() + 24h + 2s).UnixMilliseconds());
  MessageEventPoolManager::ExecuteTargetListener(bought);
  EXPECT_EQ(pack->day, 2);
  driver.Wait(4);
  EXPECT_EQ(driver.Server().Control().ReceivedCount(REQUEST_GIFT_PACK_STATE_C2S), 2);
}

TEST(CampaignTest, ThePopUpShowsItsPicturesUntilItsCountdownEnds) {
  Driver driver;
  driver.Run("signin\nserver hold 10300");
  // The last folder name has to match `ossPath` in the reply below, since that is where the
  // pop-up's pictures are looked for.
  const auto folder =
      std::filesystem::path(PathUtils::PersistentDataPath()) / "server/store/ActivityIntegration/spring";
  Files::Write(folder / "popup_window.png", Picture(86, 90, {240, 120, 80, 255}).EncodePng());
  Files::Write(folder / "popup_window_btn.png", Picture(64, 15, {250, 200, 60, 255}).EncodePng());

  ActivityIntegrationManager::Instance()->InitData({});
  Msg_S2C reply;
  reply.set_protoid(REQUEST_SHOW_ACTIVE_S2C);
  reply.mutable_requestshowactive()->set_showactive(true);
  reply.mutable_requestshowactive()->set_activejson(R"({
    "id": 7, "type": 6, "endTime": 4000000000000, "userType": [1, 2, 3, 4], "ossPath": "spring",
    "popupWindow": {"show": true, "frequency": 2, "timing": 1, "countDown_type": 3, "countDown": 5}})");
  MessageEventPoolManager::ExecuteTargetListener(reply);
  // The key ends in the user's id, so it can only be built after sign-in, and it must be set
  // before ShowNewGuide is called.
  Prefs::SetInt("MyBookGuideKey_2025_" + UserInfoModel::Instance()->UserId(), 1);

  // The first showing is left alone, and its countdown of 5 closes it within the 6 seconds
  // allowed. The second is closed by its button, which has to work within 1 second, too soon for
  // the countdown to be the cause.
  PromotePanl::Find()->ShowNewGuide();
  driver.Run("see activityPopup/countdownTimer\nwait 1\naudit\ngone activityPopup/bgImg 6");
  PromotePanl::Find()->ShowNewGuide();
  driver.Run("tap activityPopup/closeButton\ngone activityPopup/bgImg 1");
}

TEST(CampaignTest, ANumberOfTheCampaignsTextIsTakenWholeOrLeftOutWhenNoneCouldHoldIt) {
  using ActivityIntegrationData::ActivityData;
  // Fractions are cut towards zero, so 7.9 gives 7 and -3.5 gives -3, not -4. The exponent form
  // 4e12 is a whole number and is kept, while 1e300 is beyond 64 bits and leaves `endTime` at 0.
  // `popupWindow` arrives here as a string of JSON, which is parsed as well.
  const auto campaign = ActivityData::Parse(R"({"id": 7.9, "startTime": 4e12, "endTime": 1e300,
    "popupWindow": "{\"countDown\": -3.5}"})");
  ASSERT_TRUE(campaign);
  EXPECT_EQ(campaign->id, 7);
  EXPECT_EQ(campaign->startTime, 4'000'000'000'000);
  EXPECT_EQ(campaign->endTime, 0);
  EXPECT_EQ(campaign->popupWindow.countDown, -3);
  // In a list, where it cannot be left out, it spoils the whole.
  EXPECT_FALSE(ActivityData::Parse(R"({"id": 1, "memberGoods": {"goods_android": [1e99]}})"));
}

TEST(CampaignTest, TheLandingPageTakesItsColoursAndEachGoodsItsAgreement) {
  Driver driver;
  driver.Run("signin\nserver hold 10300");
  const Ref<ActivityIntegrationManager> campaigns = ActivityIntegrationManager::Instance();
  campaigns->InitData({});
  Msg_S2C reply;
  reply.set_protoid(REQUEST_SHOW_ACTIVE_S2C);
  reply.mutable_requestshowactive()->set_showactive(true);
  reply.mutable_requestshowactive()->set_activejson(R"({
    "id": 7, "type": 6, "endTime": 4000000000000, "userType": [1, 2, 3, 4], "ossPath": "spring",
    "landingPage": {"show": true, "background_color": ["FF0000", "00FF00", "0000FF"]},
    "agreementData": [{"goodsId": 1500010, "content": "秒杀协议", "jumpTo": ""}]})");
  MessageEventPoolManager::ExecuteTargetListener(reply);

  using Colour = ActivityIntegrationData::ActivityColorType;
  // A colour that the list lacks is white.
  const std::pair<Colour, const char*> colours[] = {{Colour::Top, "#FF0000"},
                                                    {Colour::GradientTop, "#00FF00"},
                                                    {Colour::GradientBottom, "#0000FF"},
                                                    {Colour::CdText, "#FFFFFF"}};
  for (const auto& [type, colour] : colours) EXPECT_EQ(campaigns->GetBgColorLandingPage(type), colour);
  // Only goods 1500010 are listed in `agreementData`. Goods 1000020 have no entry, so they get the
  // general agreement text.
  EXPECT_EQ(campaigns->GetAgreementText(1500010), "秒杀协议");
  EXPECT_TRUE(campaigns->GetAgreementText(1000020).starts_with("<color=#333333>请在购买前仔细阅读</color>"));
}

TEST(CampaignTest, ATesterPicksTheCampaignOnTheTestChannel) {
  DriverOptions options;
  options.app.settings.channel = "Test";
  Driver driver(options);
  driver.Wait(1);
  bool wentOn = false;
  // The second value is the step that follows the campaign check. The picker must run it once a
  // choice is made, or the login would stop here.
  ActivityIntegrationManager::Instance()->InitData({AppLifetime(), [&] { wentOn = true; }});
  driver.Run("tap btnForced\nsee \"强制开启\"\naudit\ntap Button_3\ngone btnForced");
  driver.WaitFor("the login's next step", [&] { return wentOn; });
}

TEST(GiftPackTest, ARequestThatIsLostAwaitsNothing) {
  Driver driver;
  driver.Run("signin\nserver fail 10127");
  const auto pack = SpringFestivalPackage2020::SpringFestivalPackageManager::Instance();
  // Init marks the state as awaited until the request is settled. A failed request has to settle
  // it too, otherwise InValidState would stay false for good.
  pack->Init();
  EXPECT_FALSE(pack->InValidState());
  driver.Wait(1);
  EXPECT_TRUE(pack->InValidState());
}

TEST(LotteryTest, TheGridStopsOnThePrizeThatTheServerRecorded) {
  Driver driver;
  driver.Run(
      "signin\nserver campaign start lottery\ntap btnMainMy\nwait 2\ntap vipBtn\ntap \"月度会员\"\ntap OpenBtn\n"
      "tap agreeButton\ntap confirmBuyBtn\ntap PhoneSheet/btnConfirm\ntap MemberOpenSuccNode/btnClose\n"
      "tap vipBtn\ntap btnLuckyNineGrids\nsee \"剩余次数:1次\"\ntap lottery/\"抽奖\"\nsee rwdPanel 10");
  // The prize is read back from the newest win in the server's database, so the test holds
  // whichever prize was drawn.
  int64_t prize = 0;
  driver.Server().Control().Transact(
      [&](server::Call& call) { prize = call.db.Number("SELECT prize FROM lotteryWins ORDER BY id DESC LIMIT 1"); });
  // The table keeps PrizeId as text, so the number is turned into a string before comparing. A
  // prize missing from the table ends the test before its row is read.
  const Json& table = CommonConfigManager::GetCacheData("NationalPrizePool2");
  const auto row =
      std::ranges::find_if(table, [&](const Json& item) { return item.at("PrizeId") == std::to_string(prize); });
  ASSERT_NE(row, table.end());
  const std::string name = Tr(row->at("LanguageId").get<std::string>());
  // Prize 10008 shows its name alone, without the congratulation. A prize whose name is empty is
  // called "盲盒奖", both in the title and in the record row.
  const std::string title = prize == 10008 ? name : "恭喜您抽中" + (name.empty() ? std::string("盲盒奖") : name);
  driver.Run("see rwdPanel/\"" + title + "\"\ntap rwdPanel/\"好的\"\nsee recordRow/\"" +
             (name.empty() ? std::string("盲盒奖") : name) + "\"");
}

}  // namespace
