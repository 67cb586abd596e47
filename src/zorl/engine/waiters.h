#pragma once

#include "engine/base/signal.h"
#include "engine/routine/routine.h"

namespace Zorl::UnityCoreModule {
inline namespace Waiters {

class TimeWaiter;

/// A wait that can be combined with others and asked afterwards whether it was the one that ended. Copies share one
/// wait. It is evaluated at most once a frame, and not in the frame that made or reset it.
///
///     const Waiter answered = Waiter::True([this] { return isAnswered; });
///     co_await (answered | Waiter::ScaledTime(3));
///     if (answered.Completed()) ...
class Waiter {
 public:
  /// One that is completed from the start.
  Waiter();

  static TimeWaiter ScaledTime(float waitTime);
  static TimeWaiter RealTime(float waitTime);
  /// Reports each frame the share of the time that had passed before it, and 1 at the end.
  static Waiter Progress(const TimeWaiter& timeWaiter, std::function<void(float)> onProgressUpdateAction);
  // These four look again whenever they are asked, so they may go back to waiting.
  static Waiter True(std::function<bool()> predicate);
  static Waiter False(std::function<bool()> predicate);
  static Waiter And(const Waiter& waiter1, const Waiter& waiter2);
  static Waiter Or(const Waiter& waiter1, const Waiter& waiter2);

  Waiter operator&(const Waiter& other) const { return And(*this, other); }
  Waiter operator|(const Waiter& other) const { return Or(*this, other); }

  /// Evaluates it, unless this frame has already.
  bool IsOver() const;
  /// What the last evaluation found.
  bool Completed() const;
  /// Starts it over, and what it is made of too.
  void Reset() const;

 protected:
  enum class Completion { Final, Passing };

  Waiter(Completion completion, std::function<bool()> keepWaiting, Action reset = {});

 private:
  struct State;

  static Waiter Combine(const Waiter& waiter1, const Waiter& waiter2, int needed);

  std::shared_ptr<State> state;
};

/// Completes in the frame after its time has run out.
class TimeWaiter : public Waiter {
 public:
  float WaitTime() const { return waitTime; }
  float CurrentTime() const { return *currentTime; }

 private:
  friend Waiter;

  TimeWaiter(float waitTime, float (*frameTime)(), std::shared_ptr<float> currentTime = std::make_shared<float>(0));

  float waitTime;
  std::shared_ptr<float> currentTime;
};

}  // namespace Waiters

inline namespace Enumerators {

/// Waits in scaled time, and reports each frame the share that has passed, exactly 1 at the end:
/// `co_await WaitDuring(0.3f, [this](float t) { icon->SetScale(t); });`
class WaitDuring {
 public:
  explicit WaitDuring(float seconds, std::function<void(float)> action = {})
      : wait(seconds), seconds(seconds), action(std::move(action)) {}

  bool IsOver() { return Report(wait.IsOver(), wait.remaining); }

 protected:
  bool Report(bool isOver, double remaining) const;

 private:
  WaitSeconds wait;
  float seconds;
  std::function<void(float)> action;
};

class WaitDuringRealtime : WaitDuring {
 public:
  explicit WaitDuringRealtime(float time, std::function<void(float)> action = {})
      : WaitDuring(time, std::move(action)), wait(time) {}

  bool IsOver() { return Report(wait.IsOver(), wait.remaining); }

 private:
  WaitRealSeconds wait;
};

/// The steps of a `WrappedEnumerator`; any may be left out.
struct WrappedSteps {
  float delay = 0;
  bool realtime = false;
  Routine enumerator;
  Action action;
};

/// Waits the delay, runs the inner routine to its end, and then calls the action.
Routine WrappedEnumerator(WrappedSteps steps);

}  // namespace Enumerators
}  // namespace Zorl::UnityCoreModule
