/*
 * Runs a clock that counts up to a limit, down to zero or up without end, and turns its reading
 * into text. `Init` sets the range, `Play` starts a routine that advances the time each frame, and
 * each step passes through `RefreshView`, which updates the text and tells listeners. `isInit` and
 * `isPause` guard this cycle: `Play` needs an initialised, paused clock, and both `Stop` and a
 * finished count require a new `Init`.
 */
#include "core/controls/timer.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "util/log_utils.h"

REFLECT(TWFrameWork::Timer, HotFixBaseInheritMono, curTimeTextRefreshAction, endAction, startTimeText, curTimeText,
        totalTimeText, systemFormat, timeFormat, totalTime, isAutoPlay, StartTimer, Play, Pause, Stop)

namespace TWFrameWork {
namespace {

/// The units of a format, in the order shown: 't' is tenths of a second. The padded layouts repeat these in the same
/// order; an unknown format has none.
std::string_view UnitsOf(TimeFormat format) {
  // Eleven layouts serve 22 formats, since the padded half repeats the order. `HHMMSS` is number
  // 16, and 16 % 11 = 5 selects "hms". A new format must keep both halves aligned.
  constexpr std::string_view kUnits[] = {"s", "st", "ms", "mst", "hm", "hms", "hmst", "dh", "dhm", "dhms", "dhmst"};
  const auto number = static_cast<size_t>(format);
  return number < 2 * std::size(kUnits) ? kUnits[number % std::size(kUnits)] : "";
}

}  // namespace

// Cuts off below a tenth instead of rounding, and treats negative time as 0: 65.49 becomes 654
// tenths, so 1 minute, 5 seconds and 4 tenths.
TimerData TimerData::Split(double totalSeconds) {
  const auto tenths = static_cast<int64_t>(std::max(totalSeconds, 0.0) * 10);
  const int64_t whole = tenths / 10;
  const int days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60, seconds = whole % 60;
  // Filled by position, so this order must match the fields of `TimerData`.
  return {hours,        minutes,      seconds,     days,       static_cast<int>(tenths % 10),
          days / 10,    days % 10,    hours / 10,  hours % 10, minutes / 10,
          minutes % 10, seconds / 10, seconds % 10};
}

// Units outside the format are left out, not carried over: 3700 seconds as `MMSS` reads "01:40".
std::string TimerData::ToText(TimeFormat format) const {
  const int width = format >= TimeFormat::SS ? 2 : 1;
  std::string text;
  for (const char unit : UnitsOf(format)) {
    const int value = unit == 'd' ? days : unit == 'h' ? hours : unit == 'm' ? minutes : seconds;
    // Tenths follow a point and are never padded; other units get a colon, except the first.
    text +=
        unit == 't' ? fmt::format(".{}", milliscond) : fmt::format("{}{:0{}}", text.empty() ? "" : ":", value, width);
  }
  return text;
}

void Timer::OnEnable() {
  if (isAutoPlay) StartTimer(totalTime);
}

// `Stop` resets the old run, and `Init` has to come before `Play`, which refuses a clock that is
// not initialised.
void Timer::StartTimer(double time, const std::string& format) {
  if (!format.empty()) timeFormat = format;
  Stop();
  Init(time);
  Play();
}

// For -90 the clock starts at 90; for 0 or more it starts at 0. `isInit` stays false during the
// refresh, so the texts change but listeners hear nothing yet.
void Timer::Init(double time) {
  Pause();
  isInit = false;
  totalTime = time;
  curTime = startTime = std::max(-time, 0.0);
  if (startTimeText) startTimeText->SetText(GetStartTimeFormat());
  if (totalTimeText) totalTimeText->SetText(GetTotalTimeFormat());
  RefreshView();
  isInit = true;
}

// After a `Pause` this resumes from `curTime`.
void Timer::Play() {
  if (!isInit) return LogUtils::Log("计时器播放失败，请先初始化,若是执意调用，请忽略此提示");
  if (!isPause) return LogUtils::Log("正在计时中 ，不可以再次play,若是执意调用，请忽略此提示");
  isPause = false;
  StartRoutine(coroutine = Count());
}

void Timer::Pause() {
  isPause = true;
  coroutine.Stop();
}

void Timer::Stop() {
  Pause();
  isInit = false;
  curTime = 0;
  RefreshView();
}

void Timer::Seek(double seek) { curTime = std::clamp(seek, 0.0, std::abs(totalTime)); }

std::string Timer::GetStartTimeFormat() const { return TimerData::Split(startTime).ToText(systemFormat); }
std::string Timer::GetTotalTimeFormat() const {
  return totalTime == 0 ? "∞" : TimerData::Split(totalTime).ToText(systemFormat);
}

Routine Timer::Count() {
  for (;;) {
    curTime += totalTime < 0 ? -Clock::DeltaTime() : Clock::DeltaTime();
    RefreshView();
    // A listener called by the refresh may have paused or stopped the clock; the count then ends
    // without `endAction`.
    if (isPause) co_return;
    if (totalTime < 0 ? curTime <= 0 : totalTime > 0 && curTime >= totalTime) break;
    WakeAtNextDigit();
    co_await NextFrame();
  }
  // The state is closed before the signal goes out, so that a listener can start the clock again;
  // nothing may touch the state after it.
  Pause();
  isInit = false;
  endAction.Invoke();
}

// At 12.3 seconds a clock without tenths is due in 0.7 counting up, in 0.3 counting down. The cap
// at `totalTime` keeps the end from being late. Dividing by the time scale converts to real time:
// 0.7 at double speed is 0.35. A scale of 0 leaves first, as no digit will change.
void Timer::WakeAtNextDigit() const {
  if (Clock::TimeScale() <= 0) return;
  const double digit = UnitsOf(systemFormat).find('t') != std::string_view::npos ? 0.1 : 1;
  const double into = std::fmod(curTime, digit);
  double due = totalTime < 0 ? into : digit - into;
  if (totalTime > 0) due = std::min(due, totalTime - curTime);
  Clock::WakeWithin(due / Clock::TimeScale());
}

// The text is stored even when no label is attached, so `CurShowTimeTime` stays current.
void Timer::RefreshView() {
  const TimerData reading = TimerData::Split(curTime);
  curShowTime = reading.ToText(systemFormat);
  if (!timeFormat.empty()) curShowTime = Format(timeFormat, curShowTime);
  if (curTimeText) curTimeText->SetText(curShowTime);
  if (isInit) curTimeTextRefreshAction.Invoke(reading);
}

}  // namespace TWFrameWork
