#pragma once

#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "devtools/drive/game_moves.h"
#include "games/framework/game.h"

/// Plays a game through real taps, as a signed-in user.
class GameBot {
 public:
  using Skill = PlayerSkill;

  explicit GameBot(int gameId, DriverOptions options = Quick());
  /// Fewer frames a second, since most of a game is waiting.
  static DriverOptions Quick();

  /// Starts the grade, without its detail screen or lesson, and waits for its first round.
  void Start(int grade);
  /// Plays the running game until its result screen shows, and gives the score.
  int Finish(Skill skill);
  int Play(int grade, Skill skill);
  /// Expects a good player to reach each grade's "ParScore" without a mistake, and a bad one to end with less.
  /// With VELORIN_DEMO_FOLDER set, it records the game's demonstration there instead.
  /// `forcedMistakes` is for a game that counts the question left open by its clock.
  void PlayEveryGrade(int forcedMistakes = 0);

  /// The running game.
  template <class T>
  static T& Current() {
    return *Games::Game::Current().As<T>();
  }
  /// At once, on the middle of the object, moving or not.
  static void Tap(Driver& driver, const Ref<SceneObject>& object) { driver.TapAt(object->WorldRect().Center()); }

  Driver driver;

 private:
  void RecordDemonstration(const std::filesystem::path& file);

  int gameId;
  int mistakes = 0;
};
