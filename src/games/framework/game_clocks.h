#pragma once

#include <optional>

#include "games/framework/game_manager.h"

namespace Games {

/// The clocks of a play as the base drives them: the main one, which ends a round or the level; the play time of each;
/// and the bonus, which runs down while a round is answered and is shown as the points it still pays.
class GameClocks {
 public:
  /// Play time, without entrances and exits.
  static float RoundSeconds() { return GameManager::Instance()->roundTimer->Time(); }
  static float LevelSeconds() { return GameManager::Instance()->levelTimer->Time(); }

  /// Stops them all, with nothing on them: before a game loads.
  static void Reset();
  /// Sets the main clock at `limit`, to count down to nothing or up without end, and the bonus to run down from
  /// `bonusSeconds`; `shownBonus` is the whole bonus in points, if the top bar shows it.
  void Wind(float limit, bool countsDown, float bonusSeconds, std::optional<float> shownBonus);
  /// Follows the bonus clock on the top bar.
  void ShowBonus(float progress);

  /// All but the bonus's.
  static void Run(bool isOn);
  static void StartBonus(bool isOn) { GameManager::Instance()->bonusTimer->timing = isOn; }
  /// Holds them all for an animation in the middle of a round; `Unpause` goes on with those that ran.
  void Pause();
  void Unpause();
  /// A wrong answer's penalty moves the main clock on.
  static void Penalise(float seconds);
  /// The bonus is running, or held by a pause.
  bool IsBonusRunning() const { return GameManager::Instance()->bonusTimer->timing || shouldUnpauseBonus; }
  /// Runs the bonus out: its round pays none.
  static void EmptyBonus();
  /// Stops the bonus, and gives what it would pay if it was running.
  std::optional<float> StopBonus();

 private:
  std::optional<float> shownBonus;
  /// What finishing the round now would add.
  float bonusScore = 0;
  bool shouldUnpauseBonus = false;
};

}  // namespace Games
