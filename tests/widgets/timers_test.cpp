/*
 * Checks the countdown timer by the text it writes on a label and by how often its callbacks run.
 * Create attaches a timer to the label and counts its ends, but does not start it; a case calls
 * StartTime and lets simulated seconds pass.
 */
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"
#include "widgets/time/timer.h"

namespace {

using UGUIExtend::TimeFormat;

class TextTimerTest : public EngineTest {
 protected:
  Ref<UGUIExtend::Timer> Create(float length, TimeFormat format, int spacing, bool isOnce) {
    return UGUIExtend::Timer::CreateTimer(label->Host(), length, format, spacing, isOnce, {label, [this] { ++ends; }});
  }

  Ref<Text> label = Make<Text>();
  int ends = 0;
};

TEST_F(TextTimerTest, Formats) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds; without an hours field the minutes go on to
  // 62. Fractions are rounded, so 9.7 shows as 10 and 9.4 as 09.
  const std::tuple<float, TimeFormat, const char*> cases[] = {{3725, TimeFormat::HHMMSS, "01:02:05"},
                                                              {3725, TimeFormat::MMSS, "62:05"},
                                                              {7, TimeFormat::S, "7"},
                                                              {9.7f, TimeFormat::SS, "10"},
                                                              {9.4f, TimeFormat::SS, "09"}};
  for (const auto& [count, format, text] : cases) {
    Create(count, format, -1, true);
    EXPECT_EQ(label->GetText(), text);
  }
}

TEST_F(TextTimerTest, CountsDownPausesAndEndsOnce) {
  const auto timer = Create(10, TimeFormat::SS, -1, true);
  timer->timeTxtFormat = "{0}s";
  int actions = 0;
  timer->InsertActionFromTime(5, {label, [&] { ++actions; }});
  timer->StartTime();
  RunSeconds(3.9);
  // The text moves by whole seconds: after 3.9 only three have gone, which leaves 7.
  EXPECT_EQ(label->GetText(), "07s");
  EXPECT_EQ(actions, 0);

  timer->CloseTimer();
  RunSeconds(20);
  timer->StartTime(UGUIExtend::Timer::kContinue);
  RunSeconds(0.2);
  EXPECT_EQ(actions, 1);
  RunSeconds(20);
  EXPECT_EQ(label->GetText(), "00s");
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TextTimerTest, RepeatsUntilItIsHidden) {
  Create(2, TimeFormat::S, 5, false)->StartTime();
  RunSeconds(4.5);
  EXPECT_EQ(ends, 2);
  label->SetActive(false);
  label->SetActive(true);
  RunSeconds(5);
  // Five more seconds would hold two more rounds of 2, so showing the label again does not restart
  // the timer.
  EXPECT_EQ(ends, 2);
}

}  // namespace
