/*
 * Steps routines and delays through frames and clock advances, and checks when each one resumes,
 * ends or fails. Walker's routines append to its trail as they go, so the order of their steps can
 * be read as one string. Delays do the same with a local string of calls.
 */
#include <limits>

#include "engine/base/clock.h"
#include "engine/routine/routine_of.h"
#include "tests/support/engine_test.h"

namespace {

class Walker : public Component {
 public:
  Routine Walk() {
    trail += "a";
    co_await WaitSeconds(1);
    co_await Inner();
    trail += "d";
  }
  Routine Inner() {
    trail += "b";
    co_await EndOfFrame();
    trail += "c";
  }
  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("bad");
  }
  Routine CallFailing() {
    co_await Fail();
    trail += "never";
  }
  Routine DestroySelf(int* steps) {
    Host()->Destroy();
    trail += "still safe";
    // The count lives outside the walker, so the test can read it after the walker is gone.
    ++*steps;
    co_await NextFrame();
    ++*steps;
  }

  /// Counts frames until `frames` have passed, and finds their number.
  RoutineOf<int> CountFrames(int frames) {
    const auto counted = std::make_shared<int>();
    // The counter is shared by the routine and the returned handle, so it can be read during the
    // count and after it.
    return {Counting(frames, counted), counted};
  }
  Routine Counting(int frames, RoutineOf<int>::Slot counted) {
    for (; *counted < frames; ++*counted) co_await NextFrame();
  }
  Routine AddCounts() {
    for (const int frames : {2, 3}) {
      const RoutineOf<int> count = CountFrames(frames);
      co_await count;
      trail += std::to_string(count.Result());
    }
  }

  std::string trail;
};

struct RoutineTest : EngineTest {
  Ref<Walker> walker = Make<Walker>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceNestsAndResumesWhereItWasStopped) {
  const Routine walk = walker->StartRoutine(walker->Walk());
  EXPECT_EQ(walker->trail, "a");
  RunFrames(30);
  walk.Stop();
  RunSeconds(2);
  walker->StartRoutine(walk);
  // The wait of one second is 60 frames: 30 passed before the stop, and the two seconds while
  // stopped do not count, so 29 more leave it one short.
  RunFrames(29);
  EXPECT_EQ(walker->trail, "a");
  RunFrames();
  // Inner's wait for the end of the frame is over within the same frame, so the rest of the trail
  // comes at once.
  EXPECT_EQ(walker->trail, "abcd");
  EXPECT_TRUE(walk.IsFinished());
}

TEST_F(RoutineTest, WhatARoutineFindsIsReadAfterItAndOutlivesTheCallersFrame) {
  walker->StartRoutine(walker->AddCounts());
  RunFrames(6);
  EXPECT_EQ(walker->trail, "23");

  // Started on its own, it is read whenever its holder likes.
  const RoutineOf<int> count = walker->CountFrames(4);
  walker->StartRoutine(count);
  EXPECT_EQ(count.Result(), 0);
  RunFrames(5);
  EXPECT_TRUE(count.IsFinished());
  EXPECT_EQ(count.Result(), 4);
}

TEST_F(RoutineTest, EndsWithDeactivationAndWithItsObjectWhoeverHostsIt) {
  walker->StartRoutine(walker->Walk());
  // Deactivation ends the routine rather than pausing it, so activating the walker again does not
  // bring it back.
  walker->SetActive(false);
  walker->SetActive(true);
  RunSeconds(2);
  EXPECT_EQ(walker->trail, "a");

  int steps = 0;
  // The routine is started on another walker, but its code belongs to the one it destroys: the
  // first count is made, and the wait after it never returns.
  Make<Walker>()->StartRoutine(walker->DestroySelf(&steps));
  RunFrames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, AFailureEndsTheCallerAndReachesTheGuardOnce) {
  walker->StartRoutine(walker->CallFailing());
  RunFrames(3);
  EXPECT_EQ(walker->trail, "");
  EXPECT_THAT(TakeCaughtExceptions(), testing::ElementsAre("routine: bad"));
}

TEST_F(RoutineTest, DelaysKeepTheirKindOfTimeAndGoWithTheirOwner) {
  std::string calls;
  // At a scale of 0 the scaled delay never falls due, while real time still runs.
  Clock::SetTimeScale(0);
  Delay(AppLifetime(), 1, [&] { calls += "scaled"; });
  DelayReal(AppLifetime(), 1, [&] { calls += "real"; });
  DelayReal(walker, 1, [&] { calls += "orphan"; });
  walker->Host()->Destroy();
  RunSeconds(1);
  EXPECT_EQ(calls, "real");
}

TEST_F(RoutineTest, AWaitAsksTheFrameLoopToWakeWhenItFallsDue) {
  RunFrames();
  // Takes away any wake asked for earlier, so that the next one read comes from the delays below.
  Clock::TakeWake();
  Clock::SetTimeScale(2);
  Delay(AppLifetime(), 3, [] {});
  DelayReal(AppLifetime(), 1, [] {});
  RunSeconds(0.5);
  // After half a second the real delay has 0.5 left. The scaled one has 2 of its 3 seconds left,
  // which is 1 real second at double speed, so the nearer wins.
  EXPECT_NEAR(Clock::TakeWake(), 0.5, 0.02);
  EXPECT_EQ(Clock::TakeWake(), std::numeric_limits<double>::infinity());
  RunSeconds(2);
  Clock::TakeWake();
  RunFrames();
  EXPECT_EQ(Clock::TakeWake(), std::numeric_limits<double>::infinity());
}

TEST_F(RoutineTest, AStallTakesABoundedStepAndARestItsWholeTime) {
  std::string calls;
  Delay(AppLifetime(), 0.4, [&] { calls += "a"; });
  Clock::Advance(0.45);
  Routines::Update();
  // The step was cut to less than 0.4, or the delay would have been called.
  EXPECT_EQ(calls, "");
  Delay(AppLifetime(), 0.4, [&] { calls += "b"; });
  // Told that this was a rest, the clock takes the whole 0.45, enough for both delays.
  Clock::Advance(0.45, true);
  Routines::Update();
  EXPECT_EQ(calls, "ab");
}

}  // namespace
