/*
 * Implements waits that are polled frame by frame and whose copies share one state. IsOver runs a
 * stored predicate at most once per frame number, and a combined or progress wait polls its inner
 * waits from within its own predicate. Resets pass down to them in the same way. The routine at
 * the end chains a delay, an inner routine and an action.
 */
#include "zorl/engine/waiters.h"

#include <cmath>
#include <stdexcept>

#include "engine/base/clock.h"

namespace Zorl::UnityCoreModule {
inline namespace Waiters {

struct Waiter::State {
  Completion completion;
  std::function<bool()> keepWaiting;
  Action reset;
  int64_t frameCount = Clock::FrameCount();
  bool isCompleted = false;
};

Waiter::Waiter() : Waiter(Completion::Final, [] { return false; }) { state->isCompleted = true; }

Waiter::Waiter(Completion completion, std::function<bool()> keepWaiting, Action reset)
    : state(std::make_shared<State>(completion, std::move(keepWaiting), std::move(reset))) {
  if (!state->keepWaiting) throw std::invalid_argument("predicate");
}

bool Waiter::IsOver() const {
  // A Final wait stays over once it has ended; a Passing one goes on to ask its predicate again in
  // later frames.
  if (state->isCompleted && state->completion == Completion::Final) return true;
  // A wait made or reset in frame 7 answers false in 7 without asking its predicate. It first asks
  // in 8, and further calls in 8 repeat that answer.
  if (std::exchange(state->frameCount, Clock::FrameCount()) != Clock::FrameCount())
    state->isCompleted = !state->keepWaiting();
  return state->isCompleted;
}

bool Waiter::Completed() const { return state->isCompleted; }

void Waiter::Reset() const {
  state->frameCount = Clock::FrameCount();
  state->isCompleted = false;
  if (state->reset) state->reset();
}

// The predicate compares the time from before the current step: for a wait of 0.5 and steps of
// 0.25 it sees 0, 0.25 and 0.5, and ends at the third look. A negative wait ends at the first.
TimeWaiter::TimeWaiter(float waitTime, float (*frameTime)(), std::shared_ptr<float> currentTime)
    : Waiter(
          Completion::Final, [=] { return std::exchange(*currentTime, *currentTime + frameTime()) < waitTime; },
          [=] { *currentTime = 0; }),
      waitTime(std::max(waitTime, 0.f)),
      currentTime(currentTime) {
  if (std::isnan(waitTime)) throw std::out_of_range("waitTime");
}

TimeWaiter Waiter::ScaledTime(float waitTime) { return {waitTime, Clock::DeltaTime}; }
TimeWaiter Waiter::RealTime(float waitTime) { return {waitTime, Clock::RealDeltaTime}; }

Waiter Waiter::Progress(const TimeWaiter& timeWaiter, std::function<void(float)> onProgressUpdateAction) {
  if (!onProgressUpdateAction) throw std::invalid_argument("onProgressUpdateAction");
  const auto keepWaiting = [=] {
    // Read before IsOver, which adds this frame's step. A wait of 0 takes the branch that reports
    // 1, so it is never divided by.
    const float passed = timeWaiter.CurrentTime();
    const bool isOver = timeWaiter.IsOver();
    onProgressUpdateAction(passed < timeWaiter.WaitTime() ? passed / timeWaiter.WaitTime() : 1);
    return !isOver;
  };
  return {Completion::Final, keepWaiting, [=] {
            timeWaiter.Reset();
            onProgressUpdateAction(0);
          }};
}

Waiter Waiter::True(std::function<bool()> predicate) {
  // An empty predicate stays unwrapped, so that the constructor can still see that it is empty and
  // throw.
  if (predicate) predicate = std::not_fn(std::move(predicate));
  return False(std::move(predicate));
}

Waiter Waiter::False(std::function<bool()> predicate) { return {Completion::Passing, std::move(predicate)}; }
Waiter Waiter::And(const Waiter& waiter1, const Waiter& waiter2) { return Combine(waiter1, waiter2, 2); }
Waiter Waiter::Or(const Waiter& waiter1, const Waiter& waiter2) { return Combine(waiter1, waiter2, 1); }

/// Always evaluates both, so that each can be asked afterwards.
Waiter Waiter::Combine(const Waiter& waiter1, const Waiter& waiter2, int needed) {
  const auto keepWaiting = [=] {
    const int first = waiter1.IsOver();
    // Counts the waits that are over. With one of two, 1 < 2 keeps And waiting, while 1 < 1 is
    // false and ends Or.
    return first + waiter2.IsOver() < needed;
  };
  return {Completion::Passing, keepWaiting, [=] {
            waiter1.Reset();
            waiter2.Reset();
          }};
}

}  // namespace Waiters

inline namespace Enumerators {

bool WaitDuring::Report(bool isOver, double remaining) const {
  // With 0.5 of 2 seconds left it reports 0.75. The end is given as 1 directly, without dividing.
  if (action) action(isOver ? 1 : static_cast<float>(1 - remaining / seconds));
  return isOver;
}

// The steps are taken by value, so they live in the routine itself across its waits. A delay of 0
// or less is skipped.
Routine WrappedEnumerator(WrappedSteps steps) {
  if (steps.delay > 0 && steps.realtime) co_await WaitRealSeconds(steps.delay);
  if (steps.delay > 0 && !steps.realtime) co_await WaitSeconds(steps.delay);
  if (steps.enumerator) co_await steps.enumerator;
  if (steps.action) steps.action();
}

}  // namespace Enumerators
}  // namespace Zorl::UnityCoreModule
