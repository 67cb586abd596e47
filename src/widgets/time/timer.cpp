/*
 * Runs a count that Update moves by the frame's time, firing the actions that fall due and
 * refreshing the text at each step. StartTime rewinds the count and copies the registered actions
 * for the run; ResetTimer does so at the end of the frame. At the limit, Finish either closes the
 * timer or restarts it, then calls the end action. The sign of refreshSpace sets the direction
 * throughout.
 */
#include "widgets/time/timer.h"

#include <charconv>

#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"

REFLECT(UGUIExtend::Timer, Component, isAutoPlay, allLength, refreshSpace, timeFormat, isOnce, currentTime,
        timeTxtFormat, timerText, StartTime, ResetTimer, PauseTime, ContinueTime, CloseTimer, SetTimeText)

namespace UGUIExtend {

Ref<Timer> Timer::CreateTimer(const Ref<SceneObject>& target, float allLength, TimeFormat timeFormat, int refreshSpace,
                              bool isOnce, Callback<> action) {
  const Ref<Timer> timer = CreateTimer(target, isOnce, std::move(action));
  timer->timeFormat = timeFormat;
  timer->allLength = allLength;
  timer->refreshSpace = refreshSpace;
  timer->currentTime = timer->CountsUp() ? 0 : allLength;
  timer->timerText = target->GetComponent<Text>();
  if (timer->timerText) timer->timerText->SetText(timer->CurrentText());
  return timer;
}

Ref<Timer> Timer::CreateTimer(const Ref<SceneObject>& target, bool isOnce, Callback<> action) {
  const Ref<Timer> timer = target->GetOrAddComponent<Timer>();
  timer->isOnce = isOnce;
  timer->endAction = std::move(action);
  return timer;
}

void Timer::StartTime(float length) {
  // A paused timer still counts as begun, so this ignores it; ContinueTime is what resumes it.
  if (isBegin) return;
  if (length != kContinue) Rewind(length);
  tempAllUA = allUA;
  // On a hidden object the count is rewound but does not begin, so a later call can still start
  // it.
  if (IsAlive() && IsActive()) isTiming = isEnable = isBegin = true;
}

void Timer::ResetTimer(bool isStartTime, float length) {
  SetActive(true);
  // Clears isBegin, without which the delayed StartTime would return at once.
  CloseTimer();
  StartRoutine(RestartAtEndOfFrame(isStartTime, length));
}

void Timer::DestroyTimer() {
  CloseTimer();
  Remove();
}

void Timer::Clear() {
  allUA.clear();
  tempAllUA.clear();
}

void Timer::SetTimeText(const std::string& time) {
  float number = 0;
  const auto [end, error] = std::from_chars(time.data(), time.data() + time.size(), number);
  // The number must reach the end of the string: "75" is passed on, while "01:15" stops at the
  // colon and is not.
  if (error == std::errc() && *end == '\0') timerTxtAction(number);
  if (timerText) timerText->SetText(timeTxtFormat.empty() ? time : Format(timeTxtFormat, time));
}

void Timer::SetTimeTextColor(Color color) {
  if (timerText) timerText->SetColor(color);
}

void Timer::OnCreate() {
  if (!timerText) timerText = GetComponent<Text>();
}

void Timer::OnEnable() {
  isEnable = true;
  if (isAutoPlay) ResetTimer();
}

void Timer::Update() {
  if (!isTiming || !isEnable) return;
  currentTime += CountsUp() ? Clock::DeltaTime() : -Clock::DeltaTime();
  // Takes the action out of this run's map before calling it, so it runs once though the whole
  // part stays the same for many frames. The registered copy remains for the next run.
  if (const auto due = tempAllUA.extract(static_cast<int>(currentTime))) due.mapped()();

  const auto clamped = [this](float time) { return std::max(std::min(time, allLength), 0.f); };
  const auto hasReached = [this](float time) { return CountsUp() ? currentTime >= time : currentTime <= time; };
  currentTime = clamped(currentTime);
  if (!hasReached(clamped(nextTime))) return;
  SetTimeText(CurrentText());
  if (hasReached(CountsUp() ? allLength : 0)) return Finish();
  // Clamping makes the last step land on the limit: a length of 10 with a step of -3 refreshes at
  // 7, 4, 1 and 0.
  nextTime = clamped(nextTime + refreshSpace);
}

Routine Timer::RestartAtEndOfFrame(bool isStartTime, float length) {
  co_await EndOfFrame();
  isStartTime ? StartTime(length) : Rewind(length);
}

void Timer::Rewind(float length) {
  if (length != kSameLength) allLength = length;
  // Shortens a step that is longer than the run, and keeps the shorter step for later runs. A
  // length of 0 is left out because it would make the step 0 and turn an upward count downward.
  if (allLength > 0) refreshSpace = std::clamp(refreshSpace, -allLength, allLength);
  currentTime = CountsUp() ? 0 : allLength;
  nextTime = currentTime + refreshSpace;
  SetTimeText(CurrentText());
}

void Timer::Finish() {
  // An action of this frame may have hidden it, and a restart would show it again.
  if (!IsAlive() || !IsActive()) return;
  // The state is settled before the end action runs, so after a single run that action can call
  // StartTime again.
  isOnce ? CloseTimer() : ResetTimer();
  endAction();
}

std::string Timer::CurrentText() {
  // The colon formats round down and the others round to the nearest: 75.6 gives 01:15 but 76.
  // Minutes are not wrapped in MMSS, so 3725 gives 62:05.
  const int whole = FloorToInt(currentTime);
  switch (timeFormat) {
    case TimeFormat::HHMMSS:
      hours = whole / 3600;
      minutes = whole / 60 % 60;
      seconds = whole % 60;
      return Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
    case TimeFormat::MMSS:
      minutes = whole / 60;
      seconds = whole % 60;
      return Format("{0:00}:{1:00}", minutes, seconds);
    case TimeFormat::SS: return Format("{0:00}", RoundToInt(currentTime));
    case TimeFormat::S: return std::to_string(RoundToInt(currentTime));
  }
  return "";
}

}  // namespace UGUIExtend
