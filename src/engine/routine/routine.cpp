/*
 * Steps coroutines by the phases of a frame. `StartRoutine` lists a routine's shared `State` with
 * the one `Runner` and runs it to its first wait. `Routines::Update` and `Routines::EndFrame` then
 * step the listed ones, and `EndFrame` drops those that no longer run. The promise's
 * `await_transform` overloads and `WaitFor` write into the `State` what is waited for, and
 * `Advance` reads it to decide whether to resume. A nested routine has no host and is driven by
 * the routine that awaits it.
 */
#include "engine/routine/routine.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/guard.h"
#include "engine/base/service.h"

namespace {

enum class Phase { Update, EndOfFrame };

// Frame times are floats, so sixty of them may fall a hair short of a second.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

struct Routine::State {
  std::coroutine_handle<> frame;
  Ref<Object> self;
  std::exception_ptr error;

  // What it waits for: a nested routine, or a phase and perhaps a condition.
  std::shared_ptr<State> nested;
  // Empty before the first step and while the body runs; set again by the next wait.
  std::optional<Phase> phase;
  int64_t waitingSince = 0;
  void* wait = nullptr;
  bool (*isOver)(void*) = nullptr;

  // Only a routine that was started, not nested, has a host.
  Ref<RoutineHost> host;
  // The host's epoch at the start. `StopAllRoutines` only raises the host's count, so that every
  // routine with an older one stops being hosted at once.
  unsigned hostEpoch = 0;
  bool isListed = false;
  bool isExecuting = false;

  ~State() { frame.destroy(); }

  // `done()` may be asked only of a suspended coroutine, hence the flag first. A method whose
  // object is gone counts as finished, so its frame is never resumed with a dangling `this`.
  bool IsFinished() const { return !isExecuting && (frame.done() || (!self.IsEmpty() && !self)); }
  bool IsHosted() const { return host && host->epoch == hostEpoch; }
  bool IsRunning() const { return IsHosted() && !IsFinished(); }

  bool WaitIsOver(Phase now) const {
    if (now != *phase) return false;
    // A condition met first in frame 10 is not asked before frame 11; a timed wait would otherwise
    // count down a frame that it did not wait through.
    return now == Phase::EndOfFrame || (Clock::FrameCount() > waitingSince && isOver(wait));
  }

  /// Runs as far as it can in this phase, while `root` stays hosted. True once it has finished.
  bool Advance(const State& root, Phase now) {
    while (!IsFinished()) {
      if (nested && !nested->Advance(root, now)) return false;
      if (phase && !WaitIsOver(now)) return false;
      // The condition just asked, or the nested routine, may have stopped the root. `isExecuting`
      // catches a routine that stops and starts itself from inside: its `Step` must not resume a
      // frame that is running.
      if (!root.IsHosted() || isExecuting) return false;
      if (IsFinished()) break;
      nested.reset();
      phase.reset();
      isExecuting = true;
      frame.resume();
      isExecuting = false;
      // A new wait is never over within the same step, but a nested routine alone lets the loop go
      // on and run it to its first wait.
      if (phase) return false;
    }
    return true;
  }

  void Step(Phase now) {
    const bool succeeded = Guard("routine", [&] {
      if (Advance(*this, now) && error) std::rethrow_exception(std::exchange(error, nullptr));
    });
    // A condition that throws leaves the frame suspended, so the routine is taken off its host and
    // not asked again.
    if (!succeeded) host = nullptr;
  }
};

namespace {

struct Runner : RoutineHost {
  std::vector<std::shared_ptr<Routine::State>> routines;

  void Step(Phase phase) {
    // Routines started meanwhile have had their first step already.
    for (size_t i = 0, count = routines.size(); i < count; ++i) {
      if (Routine::State& routine = *routines[i]; routine.IsRunning()) routine.Step(phase);
    }
  }

  void Sweep() {
    // Freeing a frame runs destructors, which may start routines.
    for (auto& routine : std::exchange(routines, {})) {
      // A routine stopped by now leaves the list with its flag cleared, so that `StartRoutine` can
      // list it again later.
      routine->isListed = routine->IsRunning();
      if (routine->isListed) routines.push_back(std::move(routine));
    }
  }
};

template <class Time>
Routine CallAfter(Owner owner, Time time, std::function<void()> action) {
  // The captured parameters live in the coroutine frame, which outlasts the wait. A lost owner
  // ends the wait early, so the owner is asked again before the action.
  co_await WaitUntil{[&] { return !owner || time.IsOver(); }};
  if (owner && action) action();
}

}  // namespace

bool WaitSeconds::IsOver() {
  // Each call takes off one frame's time, so it must be asked just once a frame.
  if ((remaining -= Clock::DeltaTime()) <= kTimeTolerance) return true;
  // With 0.5 scaled seconds left at a time scale of 2, the clock is given 0.25. At a scale of 0
  // there is nothing to divide by.
  if (Clock::TimeScale() > 0) Clock::WakeWithin(remaining / Clock::TimeScale());
  return false;
}

bool WaitRealSeconds::IsOver() {
  if ((remaining -= Clock::RealDeltaTime()) <= kTimeTolerance) return true;
  Clock::WakeWithin(remaining);
  return false;
}

void Routine::Stop() const {
  if (state) state->host = nullptr;
}
bool Routine::IsRunning() const { return state && state->IsRunning(); }
bool Routine::IsFinished() const { return !state || state->IsFinished(); }

Routine Routine::promise_type::get_return_object() {
  Routine routine;
  routine.state = std::make_shared<State>();
  state = routine.state.get();
  state->frame = std::coroutine_handle<promise_type>::from_promise(*this);
  state->self = self;
  return routine;
}

void Routine::promise_type::unhandled_exception() { state->error = std::current_exception(); }

void Routine::promise_type::WaitFor(void* wait, bool (*isOver)(void*)) {
  state->phase = Phase::Update;
  state->waitingSince = Clock::FrameCount();
  state->wait = wait;
  state->isOver = isOver;
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  state->phase = Phase::EndOfFrame;
  return {};
}

Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine nested) {
  if (nested.IsRunning()) {
    // One that runs already is stepped by its own host, so it is only watched; being stopped ends
    // the wait too. The awaiter's handle keeps the pointer valid.
    WaitFor(nested.state.get(), [](void* other) { return !static_cast<State*>(other)->IsRunning(); });
  } else {
    state->nested = nested.state;
  }
  return {{}, std::move(nested)};
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
  // Passes a nested routine's error on to the one awaiting it. A routine that was hosted has had
  // its error taken by `Step`.
  if (nested && nested.state->error) std::rethrow_exception(std::exchange(nested.state->error, nullptr));
}

RoutineHost::Started RoutineHost::StartRoutine(Routine routine) {
  if (routine.IsFinished() || routine.IsRunning() || !CanRunRoutines()) return {routine};
  Routine::State& state = *routine.state;
  state.host = this;
  state.hostEpoch = epoch;
  if (!std::exchange(state.isListed, true)) Service<Runner>().routines.push_back(routine.state);
  // A stopped routine still has its pending wait or nested routine, and goes on from there at the
  // next step.
  if (!state.phase && !state.nested) state.Step(Phase::Update);
  return {routine};
}

RoutineHost::Started Delay(const Owner& owner, double seconds, std::function<void()> action) {
  return Service<Runner>().StartRoutine(CallAfter(owner, WaitSeconds(seconds), std::move(action)));
}

RoutineHost::Started DelayReal(const Owner& owner, double seconds, std::function<void()> action) {
  return Service<Runner>().StartRoutine(CallAfter(owner, WaitRealSeconds(seconds), std::move(action)));
}

void Routines::Update() { Service<Runner>().Step(Phase::Update); }

void Routines::EndFrame() {
  Service<Runner>().Step(Phase::EndOfFrame);
  Service<Runner>().Sweep();
}
