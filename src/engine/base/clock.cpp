/*
 * Keeps the frame times in one State service, which Advance moves once per frame and the getters
 * read. Advance feeds real time, a scaled time whose steps are bounded, and the virtual wall
 * clock. The frame figures are plain fields without a lock; the wall clock's two fields are
 * atomic, since other threads may read it.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/base/service.h"

namespace Clock {
namespace {

// After a stall, scaled time takes one bounded step instead of leaping.
constexpr double kLongestScaledStep = 1.0 / 3;
/// A frame after the frame loop rested takes its time whole, up to the longest rest and more, but not a suspension's.
constexpr double kLongestStepAfterRest = 1;

struct State {
  double delta = 0, realDelta = 0, time = 0, realTime = 0;
  float scale = 1;
  int64_t frame = 0;
  double wakeWithin = std::numeric_limits<double>::infinity();
  std::atomic<bool> isVirtual = false;
  std::atomic<double> virtualMilliseconds = 0;
};

}  // namespace

float DeltaTime() { return static_cast<float>(Service<State>().delta); }
float RealDeltaTime() { return static_cast<float>(Service<State>().realDelta); }
double Time() { return Service<State>().time; }
double RealTime() { return Service<State>().realTime; }
int64_t FrameCount() { return Service<State>().frame; }
float TimeScale() { return Service<State>().scale; }
void SetTimeScale(float scale) { Service<State>().scale = std::max(scale, 0.f); }

bool IsVirtual() {
  const State* state = ExistingService<State>();
  // With no State yet, the wall clock counts as the machine's.
  return state && state->isVirtual;
}

int64_t UnixMilliseconds() {
  using namespace std::chrono;
  if (IsVirtual()) return std::llround(Service<State>().virtualMilliseconds.load());
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void SetVirtualWallClock(int64_t unixMilliseconds) {
  // The time is stored before the flag, so a thread that sees the flag set finds the new time too.
  Service<State>().virtualMilliseconds = static_cast<double>(unixMilliseconds);
  Service<State>().isVirtual = true;
}

void WakeWithin(double realSeconds) {
  State& state = Service<State>();
  state.wakeWithin = std::min(state.wakeWithin, realSeconds);
}

double TakeWake() { return std::exchange(Service<State>().wakeWithin, std::numeric_limits<double>::infinity()); }

void Advance(double realSeconds, bool isAfterRest) {
  State& state = Service<State>();
  state.realDelta = realSeconds;
  // The cap applies before the scale: a stall of 2 s at scale 0.5 adds 1/6 s to scaled time but 2
  // s to real time.
  state.delta = std::min(realSeconds, isAfterRest ? kLongestStepAfterRest : kLongestScaledStep) * state.scale;
  state.realTime += state.realDelta;
  state.time += state.delta;
  // Runs on even while the machine's clock is in use; SetVirtualWallClock overwrites it.
  state.virtualMilliseconds += realSeconds * 1000;
  ++state.frame;
}

}  // namespace Clock
