/*
 * Runs a countdown clock component in a headless engine and compares its readings and callbacks
 * with virtual time. Each test starts a clock from a preset, steps whole frames, then reads the
 * text, the state or the parts of the time. Since time moves only with those steps, minutes of
 * countdown need no real waiting.
 */
#include "tools/tool2_clock.h"

#include "engine/base/clock.h"
#include "tests/support/engine_test.h"

namespace {

class Tool2ClockTest : public EngineTest {
 protected:
  Ref<Tool2Clock> StartedClock(int hours, int minutes, int seconds) {
    const Ref<Tool2Clock> clock = Make<Tool2Clock>();
    clock->uiType = Tool2Clock::UIType::时时分分秒秒;
    clock->SetClock(hours, minutes, seconds);
    clock->StartClock();
    return clock;
  }
};

TEST_F(Tool2ClockTest, KeepsPaceWithTheVirtualClockOverTenMinutesAtAnyFrameRate) {
  // Half a second past the tenth minute, so that a whole count of seconds can lie within the tolerance.
  constexpr double kTenMinutes = 600.5, kTolerance = 0.001;
  for (const int fps : {30, 60, 120}) {
    framesPerSecond = fps;
    const Ref<Tool2Clock> clock = StartedClock(0, 20, 0);
    const double start = Clock::Time();
    RunSeconds(kTenMinutes);
    const double elapsed = Clock::Time() - start;
    // The 20-minute preset less what is left gives the seconds counted. After 600.5 seconds the
    // tolerance is about 0.6, so both 600 and 601 pass, but a clock off by one more second fails.
    const int counted = 20 * 60 - (clock->Mintue() * 60 + clock->Second());
    EXPECT_NEAR(counted, elapsed, elapsed * kTolerance) << fps << " frames a second";
    clock->Host()->Destroy();
  }
}

TEST_F(Tool2ClockTest, CountsDownThroughMinutesAndHoursAndEndsOnce) {
  const Ref<Tool2Clock> clock = StartedClock(0, 3, 0);
  int ends = 0;
  clock->endAction = [&ends] { ++ends; };
  std::vector<std::string> shown;
  clock->refreshAction = [&shown](const std::string& time) { shown.push_back(time); };
  EXPECT_EQ(clock->TimeStr(), "00:03:00");
  // The extra hundredth rounds to 61 frames at 60 a second, one frame past the full second, so the
  // reading doesn't hang on the exact boundary.
  RunSeconds(1.01);
  EXPECT_EQ(clock->TimeStr(), "00:02:59");
  // This runs about a second past the end, so an end action that repeated would show in the count.
  RunSeconds(180);
  EXPECT_EQ(clock->TimeStr(), "00:00:00");
  EXPECT_EQ(clock->CurState(), Tool2Clock::ClockState::End);
  EXPECT_EQ(ends, 1);
  EXPECT_THAT(shown, testing::IsSupersetOf({"00:02:00", "00:01:00"}));

  // The first second has to borrow from the hour through both minutes and seconds.
  const Ref<Tool2Clock> hour = StartedClock(1, 0, 0);
  RunSeconds(1.01);
  EXPECT_EQ(hour->TimeStr(), "00:59:59");
}

TEST_F(Tool2ClockTest, StartsOverFromThePresetOnlyOnceEndedOrStopped) {
  const Ref<Tool2Clock> clock = StartedClock(0, 1, 0);
  RunSeconds(10.01);
  // Starting a running clock must not reset it: 50 seconds stay left of the minute.
  clock->StartClock();
  EXPECT_EQ(clock->Second(), 50);
  clock->PauseClock();
  RunSeconds(5);
  EXPECT_EQ(clock->Second(), 50);

  int stops = 0;
  clock->stopAction = [&stops] { ++stops; };
  clock->SetIsEnable(false);
  EXPECT_EQ(clock->CurState(), Tool2Clock::ClockState::Stop);
  EXPECT_EQ(clock->TimeStr(), "00:00:00");
  EXPECT_EQ(stops, 1);
  clock->StartClock();
  EXPECT_EQ(clock->TimeStr(), "00:01:00");
}

TEST_F(Tool2ClockTest, WritesEachFormat) {
  Tool2Clock& clock = *Make<Tool2Clock>();
  const std::pair<Tool2Clock::UIType, std::string> cases[] = {
      {Tool2Clock::UIType::时分秒, "1:5:9"},   {Tool2Clock::UIType::时分, "1:5"},
      {Tool2Clock::UIType::时, "1"},           {Tool2Clock::UIType::分秒, "5:9"},
      {Tool2Clock::UIType::秒, "9"},           {Tool2Clock::UIType::时时分分秒秒, "01:05:09"},
      {Tool2Clock::UIType::时时分分, "01:05"}, {Tool2Clock::UIType::时时, "01"},
      {Tool2Clock::UIType::分分秒秒, "05:09"}, {Tool2Clock::UIType::秒秒, "09"},
  };
  for (const auto& [type, text] : cases) {
    clock.uiType = type;
    // The parts go in unpadded, so the two-digit formats must add the zero themselves.
    EXPECT_EQ(clock.ChangeUIType("1", "5", "9"), text);
  }
}

}  // namespace
