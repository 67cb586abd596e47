/*
 * Moves a time between two ends and tells listeners what changed. The per-frame update and the
 * setters meet in MoveTo, which clamps the time and then derives the whole seconds and the
 * progress from it. Once the time equals `to`, Complete stops the timer or rewinds it for another
 * run.
 */
#include "zorl/engine/timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/base/log.h"

REFLECT(Zorl::UnityCoreModule::Timer, Component, timing, realtime, loopTime, from, to, time, progress, Completed,
        TimeChanged, SecondChanged, ProgressChanged, SetFrom, SetTo, SetTime, SetProgress)

namespace Zorl::UnityCoreModule {
namespace {

void CheckIsNumber(float value) {
  if (std::isnan(value)) throw std::invalid_argument("不允许设置为非数字。");
}

}  // namespace

void Timer::SetFrom(float value) {
  CheckIsNumber(value);
  if (std::isinf(value)) throw std::overflow_error("不允许设置为无穷。");
  if (std::exchange(from, value) != value) MoveTo(time, Causation::Modify);
}

void Timer::SetTo(float value) {
  CheckIsNumber(value);
  if (std::exchange(to, value) != value) MoveTo(time, Causation::Modify);
}

void Timer::SetTime(float value) {
  CheckIsNumber(value);
  MoveTo(value, Causation::Modify);
}

void Timer::SetProgress(float value) {
  CheckIsNumber(value);
  if (value < 0 || value > 1) throw std::overflow_error("不允许设置为小于 0 或大于 1 的值。");
  // Zero goes straight to `from`, because scaling an infinite `to` by 0 would give not-a-number.
  if (value != progress) MoveTo(value == 0 ? from : Lerp(from, to, value), Causation::Modify);
}

std::string Timer::ToString() const { return fmt::format("{:.2f}", time); }

void Timer::Update() {
  if (!timing) return;
  MoveTo(MoveTowards(time, to, realtime ? Clock::RealDeltaTime() : Clock::DeltaTime()), Causation::Time);
  if (time == to) Complete();
}

void Timer::Complete() {
  // Off before the handlers run, so that a true value found afterwards can only come from one of
  // them.
  timing = false;
  if (TimerHooks::Current().completes()) Completed.Invoke(this);
  if (std::exchange(timing, false))
    EngineLog::Error("不允许在 Completed 中将 timing 设置为 True ，想要循环计时，请使用 loopTime 来控制。");
  if (loopTime == 0) return;
  // A loopTime of 2 gives three runs. A negative one is never counted down, so it never reaches 0.
  if (loopTime > 0) --loopTime;
  MoveTo(from, Causation::Time);
  timing = true;
}

void Timer::MoveTo(float value, Causation causation) {
  Change(time, std::clamp(value, std::min(from, to), std::max(from, to)), TimeChanged, causation);
  Change(second, std::trunc(time), SecondChanged, causation);
  // Equal ends give 1 instead of 0 / 0. Running down from 10 to 0, a time of 4 gives -6 / -10 =
  // 0.6.
  const double share = time == to ? 1 : (static_cast<double>(time) - from) / (static_cast<double>(to) - from);
  Change(progress, static_cast<float>(share), ProgressChanged, causation);
}

void Timer::Change(float& field, float value, const ValueChanged& event, Causation causation) {
  // Stored before the event: a TimeChanged handler reads the new time, but still the old second
  // and progress.
  const float old = std::exchange(field, value);
  if (old != value) event.Invoke(this, causation, value, value - old);
}

}  // namespace Zorl::UnityCoreModule
