/*
 * Drives the four timers that GameManager owns and turns the bonus timer's progress into points
 * for the top bar. Wind sets up the main and bonus clocks but leaves them stopped, so Run and
 * StartBonus must follow. ShowBonus keeps `bonusScore` up to date, and StopBonus collects it.
 */
#include "games/framework/game_clocks.h"

#include <limits>

#include "engine/base/math.h"
#include "games/framework/game_node.h"
#include "games/framework/game_top.h"

namespace Games {
namespace {

using Timer = GameManager::Timer;

constexpr float kEndless = std::numeric_limits<float>::infinity();

GameManager& Manager() { return *GameManager::Instance(); }

void WindTimer(Timer& timer, float from, float to) {
  timer.timing = false;
  timer.SetFrom(from);
  timer.SetTo(to);
  timer.SetTime(from);
}

}  // namespace

void GameClocks::Reset() {
  for (const Ref<Timer>& timer : {Manager().mainTimer, Manager().levelTimer, Manager().roundTimer})
    WindTimer(*timer, 0, kEndless);
  WindTimer(*Manager().bonusTimer, 0, 0);
}

void GameClocks::Wind(float limit, bool countsDown, float bonusSeconds, std::optional<float> shown) {
  // Counting up has no end, so the main clock then runs from `limit` towards infinity.
  WindTimer(*Manager().mainTimer, limit, countsDown ? 0 : kEndless);
  WindTimer(*Manager().bonusTimer, bonusSeconds, 0);
  // Must be set before ShowBonus is called below, which does nothing without it.
  shownBonus = shown;
  Manager().gameNode->gameTop->ShowBonus(shown.has_value());
  ShowBonus(Manager().bonusTimer->Progress());
}

void GameClocks::ShowBonus(float progress) {
  if (!shownBonus) return;
  // With a whole bonus of 200 and a progress of 0.25, 150 points are left and the bar stands at
  // 0.75.
  bonusScore = *shownBonus * (1 - Clamp01(progress));
  Manager().gameNode->gameTop->SetBonus(FloorToInt(bonusScore), 1 - progress);
}

void GameClocks::Run(bool isOn) {
  Manager().mainTimer->timing = Manager().levelTimer->timing = Manager().roundTimer->timing = isOn;
}

void GameClocks::Pause() {
  Run(false);
  // Notes whether the bonus was running, so that Unpause does not start one that was already
  // stopped.
  shouldUnpauseBonus = std::exchange(Manager().bonusTimer->timing, false);
}

void GameClocks::Unpause() {
  Run(true);
  if (shouldUnpauseBonus) StartBonus(true);
}

void GameClocks::Penalise(float seconds) {
  Timer& timer = *Manager().mainTimer;
  // The flag is raised just for this SetTime and then put back as it was.
  const bool wasScrolling = std::exchange(Manager().shouldMainTimerTextScroll, true);
  // Moves towards the clock's end whichever way it runs: a penalty of 5 turns 30 into 25 when
  // counting down to 0, and into 35 when counting up.
  timer.SetTime(MoveTowards(timer.Time(), timer.To(), seconds));
  Manager().shouldMainTimerTextScroll = wasScrolling;
}

void GameClocks::EmptyBonus() {
  Timer& timer = *Manager().bonusTimer;
  timer.SetTime(timer.To());
}

std::optional<float> GameClocks::StopBonus() {
  const bool wasRunning = std::exchange(Manager().bonusTimer->timing, false);
  // The points are cleared even if the clock was stopped, so they cannot be collected twice. A
  // bonus held by Pause counts as stopped here and gives nothing.
  const float bonus = std::exchange(bonusScore, 0);
  return wasRunning ? std::optional(bonus) : std::nullopt;
}

}  // namespace Games
