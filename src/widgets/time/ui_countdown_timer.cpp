/*
 * Counts down in whole seconds and writes each digit to its own label. StartCountdown fixes the
 * end as a server timestamp, and Countdown then ticks on the local clock. Hiding the object stops
 * the routine; showing it again makes ResumeCountdown work out the remainder from that timestamp,
 * so hidden time counts as well. Both ways of running out end in Complete.
 */
#include "widgets/time/ui_countdown_timer.h"

#include "core/runtime_tool.h"
#include "engine/base/clock.h"
#include "engine/ui/text.h"
#include "net/server_time_manager.h"

REFLECT(UICountdownTimer, Component, daysTens, daysUnits, hoursTens, hoursUnits, minutesTens, minutesUnits, secondsTens,
        secondsUnits, StopCountdown, SetColor)

namespace {

int64_t ServerNow() { return Manager::ServerTimeManager::Instance()->GetServerTimestamp(); }

void ShowPair(Text& tens, Text& units, int64_t number) {
  // The tens are not limited to one digit: 120 hours without day labels put 12 in the first label
  // and 0 in the second.
  tens.SetText(std::to_string(number / 10));
  units.SetText(std::to_string(number % 10));
}

}  // namespace

void UICountdownTimer::StartCountdown(int64_t seconds, Callback<> onCountdownComplete,
                                      const Ref<SceneObject>& objectToClose) {
  StopCountdown();
  totalSeconds = seconds;
  endTimestamp = ServerNow() + seconds;
  closeObj = objectToClose;
  // On a hidden object only the end is noted, and OnEnable picks the countdown up from there.
  if (IsActive()) countdownCoroutine = StartRoutine(Countdown(std::move(onCountdownComplete)));
}

void UICountdownTimer::ResumeCountdown(Callback<> onCountdownComplete) {
  StopCountdown();
  totalSeconds = endTimestamp - ServerNow();
  // If the end passed while the object was hidden, it completes at once instead of starting a
  // routine.
  if (totalSeconds < 1) return Complete(onCountdownComplete);
  countdownCoroutine = StartRoutine(Countdown(std::move(onCountdownComplete)));
}

void UICountdownTimer::SetColor(const std::string& colorStr) {
  const Color color = ColorUtils::ConvertHexColorToColor(colorStr);
  for (const Ref<Text>& digit : {hoursTens, hoursUnits, minutesTens, minutesUnits, secondsTens, secondsUnits}) {
    digit->SetColor(color);
  }
  if (!HasDays()) return;
  daysTens->SetColor(color);
  daysUnits->SetColor(color);
}

Routine UICountdownTimer::Countdown(Callback<> onComplete) {
  // Each second is measured from the start, so that the frames' overshoot does not add up.
  for (double nextTick = Clock::Time() + 1; totalSeconds > 0; --totalSeconds, ++nextTick) {
    ShowDigits(totalSeconds);
    // Started at 100, the ticks are due at 101 and 102; if the first wait ends at 101.02, the next
    // lasts 0.98 seconds.
    co_await WaitSeconds(nextTick - Clock::Time());
  }
  Complete(onComplete);
}

void UICountdownTimer::Complete(const Callback<>& onComplete) {
  // The loop stops after showing 1, so the zeros are drawn here, before the callback runs.
  ShowDigits(0);
  onComplete();
  if (closeObj) closeObj->SetActive(false);
}

void UICountdownTimer::ShowDigits(int64_t seconds) {
  const int64_t hours = seconds / 3600;
  if (HasDays()) ShowPair(*daysTens, *daysUnits, hours / 24);
  ShowPair(*hoursTens, *hoursUnits, HasDays() ? hours % 24 : hours);
  ShowPair(*minutesTens, *minutesUnits, seconds / 60 % 60);
  ShowPair(*secondsTens, *secondsUnits, seconds % 60);
}
