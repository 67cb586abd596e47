/*
 * Starts countdowns from templates, moves simulated time on and compares the joined digits of
 * their labels. The plain timer counts from a given number of seconds. The sale banner gets its
 * time through hooks that each test fills in, and either waits for their signal each second or
 * ticks by itself towards an end time.
 */
#include "engine/templates/templates.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"
#include "tests/support/engine_test.h"
#include "widgets/time/activity_count_down.h"
#include "widgets/time/ui_countdown_timer.h"

namespace {

using CountdownTest = EngineTest;

std::string Reading(const Ref<SceneObject>& object) {
  std::string reading;
  // Hidden labels are included, since some readings are taken after the object has closed.
  for (const Ref<Text>& label : object->GetComponentsInChildren<Text>(Search::IncludeInactive)) {
    reading += label->GetText();
  }
  return reading;
}

TEST_F(CountdownTest, DigitsKeepToTheClockWhileShownAndWhileHidden) {
  const auto object = Templates::InstantiateText("<Countdown/>");
  // 90061 is 25 × 3600 + 61: the hours run past 24 rather than turn into a day.
  object->GetComponent<UICountdownTimer>()->StartCountdown(90061);
  EXPECT_EQ(Reading(object), "25:01:01");
  // At 13 frames a second the frames do not fall on whole seconds, so a count of frames would
  // drift where the clock does not.
  framesPerSecond = 13;
  RunSeconds(60.3);
  EXPECT_EQ(Reading(object), "25:00:01");
  object->SetActive(false);
  RunSeconds(10);
  object->SetActive(true);
  // In all 70.3 seconds have passed, ten of them hidden, so 70 are gone from the digits.
  EXPECT_EQ(Reading(object), "24:59:51");
}

TEST_F(CountdownTest, AtZeroItCallsBackAndCloses) {
  const auto offer = SceneObject::Create("offer");
  const auto timer = Templates::InstantiateText("<Countdown/>", offer)->GetComponent<UICountdownTimer>();
  int calls = 0;
  // The callback belongs to the offer, which is also the object to close at zero.
  timer->StartCountdown(2, {offer, [&] { ++calls; }}, offer);
  RunSeconds(1.9);
  EXPECT_TRUE(offer->IsActive());
  RunSeconds(0.2);
  EXPECT_EQ(Reading(offer), "00:00:00");
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(offer->IsActive());
}

TEST_F(CountdownTest, TheBannerFollowsTheSaleUntilItEnds) {
  const auto object = Templates::InstantiateText(R"(<Row with="ActivityCountDown">
      <Text id="dayText"/><Text id="hourText"/><Text id="minuteText"/><Text id="secondText"/></Row>)");
  const auto banner = object->GetComponent<ActivityCountDown>();
  banner->Init({.isShow = true});
  // Init alone shows nothing, whatever its flag says; Open does that, once the hooks are set.
  EXPECT_FALSE(object->IsActive());

  int64_t secondsLeft = 93785;
  ActivityCountDownHooks& sale = ActivityCountDownHooks::Current();
  sale.isShowCd = [] { return true; };
  sale.flashSaleSecondsLeft = [&] { return secondsLeft; };
  banner->Open();
  // Lowered before the signal, on which the banner reads the hook anew. 93784 is 1 day, 2 hours, 3
  // minutes and 4 seconds.
  --secondsLeft;
  sale.secondChanged.Invoke();
  EXPECT_TRUE(object->IsActive());
  EXPECT_EQ(Reading(object), "01020304");
  sale.activityEndEvent.Invoke();
  EXPECT_FALSE(object->IsActive());
}

// A campaign that an operator starts makes its sale current without the sale's own timer, which never ticks then.
TEST_F(CountdownTest, ACountdownToTheCampaignsEndTicksWithoutTheSalesTimer) {
  const auto object = Templates::InstantiateText(R"(<Row with="ActivityCountDown">
      <Text id="dayText"/><Text id="hourText"/><Text id="minuteText"/><Text id="secondText"/></Row>)");
  ActivityCountDownHooks& campaign = ActivityCountDownHooks::Current();
  campaign.isShowCd = [] { return true; };
  const int64_t end = Manager::ServerTimeManager::Instance()->NowMilliseconds() + 90'000;
  campaign.activityEndTime = [end] { return end; };
  const auto banner = object->GetComponent<ActivityCountDown>();
  // The second argument makes the banner count towards the end time by itself. No second signal is
  // sent in this test, yet three seconds take 1:30 to 1:27.
  banner->Init({.isShow = true}, true);
  banner->Open();
  EXPECT_EQ(Reading(object), "00000130");
  RunSeconds(3);
  EXPECT_EQ(Reading(object), "00000127");
}

}  // namespace
