/*
 * Checks the smaller rules of the festival, referral and wallet screens. Most tests call one
 * function with plain values and compare the text or number it returns, with no app running. The
 * tests of the shortcuts and the referral tips need a Driver, as their outcome depends on
 * switches, stored preferences and the server's record of the user. Those build on their own
 * earlier steps, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "activities/festival/double11_and_12_screen_node.h"
#include "activities/flash_sale/sec_kill_discover_banner.h"
#include "activities/reading_star/reading_star_panl.h"
#include "activities/referral/fission_records.h"
#include "activities/referral/fission_tips.h"
#include "activities/wallet/wallet_node.h"
#include "core/constants/constant_utils.h"
#include "core/screens/home_screen.h"
#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "engine/io/prefs.h"
#include "engine/text/utf.h"
#include "net/message_processor.h"

namespace {

// A single decimal counts tens of cents, so "49.5" is 4950. A third decimal is refused rather than
// rounded, and empty text, signs and exponents also give no amount.
TEST(WalletAmountTest, ReadsYuanWithAtMostTwoDecimalsAsCents) {
  const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {{"10", 1000},
                                                                             {"9.99", 999},
                                                                             {"49.5", 4950},
                                                                             {"0.1", 10},
                                                                             {"12.345", std::nullopt},
                                                                             {"", std::nullopt},
                                                                             {"abc", std::nullopt},
                                                                             {"-3", std::nullopt},
                                                                             {"1.2.3", std::nullopt},
                                                                             {"1e5", std::nullopt}};
  for (const auto& [text, cents] : cases) EXPECT_EQ(CentsOfYuan(text), cents) << text;
}

TEST(FlashSaleBannerTest, ShowsTheSavingInDigitPicturesAndTheFestivalsPictureBesideItsOwn) {
  // The saving is cut to whole yuan and padded to at least two digits: 104 less 99 gives 0 and 5,
  // and 99.5 less 99 gives 0 and 0. A third digit appears only when needed, as in 299.
  const std::vector<std::tuple<float, float, std::vector<int>>> savings = {
      {299, 99, {2, 0, 0}}, {129, 99, {3, 0}}, {104, 99, {0, 5}}, {398, 99, {2, 9, 9}}, {99.5f, 99, {0, 0}}};
  for (const auto& [history, price, digits] : savings)
    EXPECT_EQ(SecKillDiscoverBanner::DigitsOfSaving(history, price), digits) << history << " " << price;

  // The store is served on a port of its own, which the address keeps.
  EXPECT_EQ(SecKillDiscoverBanner::ReplaceFileNameInURL("http://127.0.0.1:8123/store/flash/banner.png?v=2",
                                                        "DoubleTwelve.png"),
            "http://127.0.0.1:8123/store/flash/DoubleTwelve.png?v=2");
  EXPECT_EQ(SecKillDiscoverBanner::ReplaceFileNameInURL("https://cdn.example/a.png", "NewYear.png"),
            "https://cdn.example/NewYear.png");
  // An address without a path has no file name to replace, so the picture is appended after a
  // slash and the host is left whole.
  EXPECT_EQ(SecKillDiscoverBanner::ReplaceFileNameInURL("https://cdn.example", "NewYear.png"),
            "https://cdn.example/NewYear.png");
}

// A float cannot hold 29.1 or 168.9 exactly; 168.9f is slightly below its written value. The text
// must therefore be rounded to cents, and closing zeros are dropped.
TEST(FestivalSaleTest, PricesPrintAsTheirCents) {
  EXPECT_EQ(Double11And12ScreenNode::PriceText(29.1f), "<size=90>¥</size>29.1");
  EXPECT_EQ(Double11And12ScreenNode::PriceText(298), "<size=90>¥</size>298");
  EXPECT_EQ(Double11And12ScreenNode::PriceText(168.9f), "<size=90>¥</size>168.9");
}

TEST(TestersShortcutsTest, ControlEAndSpaceOpenTheirScreensOnlyOnceTheDebugSwitchIsOn) {
  // The log that a developer asks for at the command line is no debug switch.
  DriverOptions withLog;
  withLog.app.settings.isDebugLog = true;
  Driver driver(withLog);
  // The first round expects neither screen after both keys, so a shortcut that ignores the switch
  // fails here.
  driver.Run(
      "signin\n key control-e\n key space\n wait 1\n gone FissionPromotionNode 0.1\n gone GroupActivitiesNode 0.1");
  driver.Run("open AboutUsNode");
  // Repeated taps on the icon of this screen turn the debug switch on; the same keys work
  // afterwards.
  for (int tap = 0; tap < 20; ++tap) driver.Run("tap iconBtn");
  driver.Run("key back\n gone AboutUsNode\n key control-e\n see FissionPromotionNode\n wait 1\n key back");
  driver.Run("gone FissionPromotionNode\n key space\n see GroupActivitiesNode");
}

// Places count from 0, so place 0 prints as 1, and -1 stands for a user without a rank.
TEST(ReferralRankingTest, PlacesTakeTheColoursOfTheirRank) {
  EXPECT_EQ(RankTextOf(-1), "未上榜");
  EXPECT_EQ(RankTextOf(0), "<color=#FF9B20>1</color>");
  EXPECT_EQ(RankTextOf(1), "<color=#65ABF3>2</color>");
  EXPECT_EQ(RankTextOf(2), "<color=#E39370>3</color>");
  EXPECT_EQ(RankTextOf(9), "<color=#333333>10</color>");
}

// The limit counts characters, not bytes, of which each of these takes three in UTF-8. A text of
// 138 stays whole; one of 139 is cut to 134 plus three dots.
TEST(ReadingStarTextTest, ALongContributionIsShortenedAfterItsFirst134Characters) {
  std::string exact, over;
  for (int i = 0; i < 138; ++i) exact += "读";
  over = exact + "书";
  EXPECT_EQ(ShortenedContent(exact), exact);
  EXPECT_EQ(ShortenedContent(over), Utf::Truncate(over, 134) + "...");
}

/// Asks a pop-up of the home screen whether it would show, and waits for its answer.
std::optional<bool> Ask(Driver& driver, MainTip& tip) {
  // Stays empty if the tip never answers. An empty answer equals neither true nor false, so the
  // caller's check fails instead of passing by default.
  std::optional<bool> answer;
  tip.IsOpen({&tip, [&answer](bool wants) { answer = wants; }});
  driver.Run("wait 1");
  return answer;
}

TEST(ReferralTipsTest, EachPopUpShowsOnceWhenItIsDue) {
  Driver driver;
  driver.Run("signin 13800000001");
  const auto active = HomeScreen::Part<FissionActiveTip>();
  const auto inform = HomeScreen::Part<FissionJoinInformTip>();
  ASSERT_TRUE(active && inform);

  const std::string key = ConstantUtils::fissionActiveTip + UserInfoModel::Instance()->UserId();
  EXPECT_EQ(Ask(driver, *active), false);
  // Asking is what uses the tip up: the answer true also rewrites the stored value to
  // "FinishShow", so the next question gets false.
  Prefs::SetString(key, "show");
  EXPECT_EQ(Ask(driver, *active), true);
  EXPECT_EQ(Prefs::GetString(key), "FinishShow");
  EXPECT_EQ(Ask(driver, *active), false);

  // A new user is told once approved, and only once, as the server keeps the step.
  EXPECT_EQ(Ask(driver, *inform), false);
  // The user has to join before the server can approve, hence the wait between the two steps.
  MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_JOIN_SPREAD_ACTIVE_C2S);
  driver.Run("wait 1\nserver approve-referral 13800000001");
  EXPECT_EQ(Ask(driver, *inform), true);
  EXPECT_EQ(Ask(driver, *inform), false);
}

}  // namespace
