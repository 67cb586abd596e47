#pragma once

#include <functional>

#include "engine/base/service.h"
#include "engine/scene/component.h"

namespace Zorl::UnityCoreModule {

/// Whether a timer that reaches its end tells its listeners. Core holds them back while no one is signed in.
struct TimerHooks {
  static TimerHooks& Current() { return Service<TimerHooks>(); }

  std::function<bool()> completes = [] { return true; };
};

/// Moves a time from `From` to `To`, up or down, while `timing` is on.
class Timer : public Component {
 public:
  /// Whether a change came from running, or from a setter.
  enum class TimerValueChangedCausation { Time, Modify };
  /// Handlers get the timer, the cause, the new value and how much it changed.
  using ValueChanged = Signal<Ref<Timer>, TimerValueChangedCausation, float, float>;

  struct TimerSnapshot {
    bool timing = false, realtime = false;
    int loopTime = 0;
    float from = 0, to = 0, time = 0, progress = 1, second = 0;
  };

  float From() const { return from; }
  float To() const { return to; }
  float Time() const { return time; }
  float Progress() const { return progress; }
  /// The time without its fraction.
  float Second() const { return second; }

  // These keep the time between the ends. They throw on not-a-number; only `To` may be infinite.
  void SetFrom(float value);
  void SetTo(float value);
  void SetTime(float value);
  void SetProgress(float value);

  TimerSnapshot Snapshot() const { return {timing, realtime, loopTime, from, to, time, progress, second}; }
  /// The time with two decimals.
  std::string ToString() const;

  bool timing = false;
  /// Ignores the time scale.
  bool realtime = false;
  /// Further runs after this one; negative for no end. Turning `timing` on in `Completed` does not repeat it.
  int loopTime = 0;

  /// Raised only while a user is signed in.
  Signal<Ref<Timer>> Completed;
  ValueChanged TimeChanged, SecondChanged, ProgressChanged;

 private:
  using Causation = TimerValueChangedCausation;

  void Update() override;
  void Complete();
  void MoveTo(float value, Causation causation);
  void Change(float& field, float value, const ValueChanged& event, Causation causation);

  float from = 0, to = 0, time = 0, progress = 1, second = 0;

  REFLECTED(Timer)
};

}  // namespace Zorl::UnityCoreModule
