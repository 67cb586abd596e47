/*
 * Counts a preset down to zero, one second at a time, and reports each change through callbacks.
 * Frame time enters through Update and Advance, which gathers it until Step can take whole seconds
 * off. Step formats the new time through RefreshView and ends the run at zero. Only a clock in the
 * Start state counts.
 */
#include "tools/tool2_clock.h"

#include "engine/base/clock.h"

REFLECT(Tool2Clock, HotFixBaseInheritMono, uiType, isPreheat)

namespace {

constexpr float kStepSeconds = 1;
constexpr int kSixty = 60;

std::string TwoDigits(const std::string& number) { return number.size() < 2 ? "0" + number : number; }

}  // namespace

void Tool2Clock::SetIsEnable(bool enable) {
  if (!enable) StopClock();
  isEnable = enable;
}

void Tool2Clock::SetClock(int hour, int mintue, int second) {
  HourPre = hour;
  MintuePre = mintue;
  SecondPre = second;
  Init();
}

void Tool2Clock::Init() {
  timer = isPreheat ? kStepSeconds : 0;
  curState = ClockState::None;
  _hour = HourPre;
  _mintue = MintuePre;
  _second = SecondPre;
  isEnable = false;
  RefreshView();
}

void Tool2Clock::StartClock() {
  // The preset must be back before the state turns to Start, because StopClock and a finished run
  // both leave zeros behind.
  if (curState == ClockState::End || curState == ClockState::Stop) Init();
  if (curState == ClockState::Start) return;
  curState = ClockState::Start;
  // A resumed clock comes through here too, so the part of a second gathered before the pause is
  // dropped.
  timer = isPreheat ? kStepSeconds : 0;
  RefreshView();
  if (startAction) startAction();
}

void Tool2Clock::PauseClock() {
  if (curState == ClockState::Pause) return;
  curState = ClockState::Pause;
  RefreshView();
  if (pauseAction) pauseAction();
}

void Tool2Clock::EndClock() {
  if (curState == ClockState::End) return;
  curState = ClockState::End;
  RefreshView();
  if (endAction) endAction();
}

void Tool2Clock::StopClock() {
  if (curState == ClockState::Stop) return;
  _hour = _mintue = _second = 0;
  curState = ClockState::Stop;
  RefreshView();
  if (stopAction) stopAction();
}

void Tool2Clock::Advance(float seconds) {
  if (curState != ClockState::Start) return;
  // The state is tested again on each pass because Step may end the clock, or a callback may pause
  // it, while time is left over.
  timer += seconds;
  // What a frame brings beyond the whole second counts towards the next one, so the clock keeps pace at any frame rate.
  while (timer >= kStepSeconds && curState == ClockState::Start) {
    timer -= kStepSeconds;
    Step();
  }
}

// Borrows from the next larger unit, so 1:00:00 becomes 0:59:59. A preset of zero passes all three
// branches unchanged and ends on its first step.
void Tool2Clock::Step() {
  if (_second > 0) {
    --_second;
  } else if (_mintue > 0) {
    --_mintue;
    _second = kSixty - 1;
  } else if (_hour > 0) {
    --_hour;
    _mintue = _second = kSixty - 1;
  }
  RefreshView();
  if (_hour == 0 && _mintue == 0 && _second == 0) EndClock();
}

void Tool2Clock::RefreshView() {
  timeStr = ChangeUIType(std::to_string(_hour), std::to_string(_mintue), std::to_string(_second));
  if (refreshAction) refreshAction(timeStr);
}

std::string Tool2Clock::ChangeUIType(std::string h, std::string m, std::string s) const {
  // Relies on the order of UIType: each two-digit form stands at or after this one.
  if (uiType >= UIType::时时分分秒秒) {
    h = TwoDigits(h);
    m = TwoDigits(m);
    s = TwoDigits(s);
  }
  switch (uiType) {
    case UIType::时分秒:
    case UIType::时时分分秒秒: return h + ":" + m + ":" + s;
    case UIType::时分:
    case UIType::时时分分: return h + ":" + m;
    case UIType::时:
    case UIType::时时: return h;
    case UIType::分秒:
    case UIType::分分秒秒: return m + ":" + s;
    case UIType::秒:
    case UIType::秒秒: return s;
  }
  return timeStr;
}

void Tool2Clock::Update() { Advance(Clock::DeltaTime()); }
