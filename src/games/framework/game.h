#pragma once

#include "engine/assets/bundle.h"
#include "games/framework/game_catalogue.h"
#include "games/framework/game_clocks.h"
#include "games/framework/game_config.h"
#include "games/framework/game_manager.h"
#include "games/framework/medals.h"
#include "games/framework/round_sequence.h"
#include "zorl/engine/coroutine_runner.h"

class GameNode;

namespace Games {

class Game;

/// The content check's reading of the games' tables, each game in no scene.
class GameTables {
 public:
  using Rounds = std::vector<std::unique_ptr<RoundConfig>>;

  /// Reads every table of every game, and throws on a row that is refused.
  static void CheckAll();
  /// Throws if the game's round row refuses `row`: a row `Require`s what its generator needs.
  static void CheckRoundRow(int gameID, const Json& row);
  /// The level's round rows, in its order.
  static Rounds ReadRounds(const Game& game, const LevelConfig& level, const Json& table, GameTimeType timing);
};

/// Plays one level of a training game: its rounds, clocks, score and report (docs/games.md). A game derives from
/// `GameOf`, is named "Game" and its id, and is made anew for every play. Its clocks and the count of its rounds are
/// parts of their own, `GameClocks` and `RoundSequence`.
class Game : public HotFixBaseInheritMono {
 public:
  using RoundEnd = Games::RoundEnd;

  /// Loads the game that `GameManager` has chosen into the in-game screen, and starts it.
  static void Play();
  /// Empty unless a game is loaded.
  static Ref<Game> Current() { return Service<Ref<Game>>(); }

  // Answers count only while a round runs. Overrides call the base.
  virtual void Correct(int times = 1);
  virtual void Incorrect(int times = 1);
  /// An answer scored by how near it came: `share` of the round's score, times the combo, which rises either way. A
  /// wrong one ends the streak, takes the round's bonus and counts towards the error limit, but costs no heart, score
  /// or time: for a game that shows no hearts and grades every answer.
  void GradeAnswer(float share, bool isRight);
  void OnGameTopSkipButtonClick() { rounds.Skip(); }
  /// Holds the clocks for an animation in the middle of a round.
  void Pause();
  void Unpause();

  int GameID() const;
  const GameConfig& GetConfig() const;
  // The level and the top setting are there from `Init` on, the round from `LevelEnter` on.
  const LevelConfig& GetLevelConfig() const { return levelConfig.value(); }
  const TopSettingConfig& GetTopSetting() const { return topSettingConfig.value(); }
  const RoundConfig& GetRoundConfig() const { return *roundConfigs.at(rounds.Row()); }
  int RoundIndex() const { return rounds.Index(); }
  bool IsGaming() const { return rounds.IsRunning(); }
  /// The count of the rounds and their answers: from `LevelEnter` on, and their ends from `RoundExit` on.
  const RoundSequence& Rounds() const { return rounds; }
  /// What an answer changes on the screen besides the score, such as the text typed so far: the bench waits for it.
  virtual std::string AnswerShown() const { return {}; }
  /// The in-game screen: the score, the hint, the result mark, the effects and the free area.
  static Ref<GameNode> GetGameNode() { return GameManager::Instance()->gameNode; }

  /// A table in the game's folder, by its whole name.
  Json GetJsonData(const std::string& key) const;
  /// From the game's "Sprite/DefaultLoad"; null if it is not there.
  SpritePtr GetSprite(const std::string& key) const;
  /// From the game's own sounds, or else the common ones.
  void PlaySound(const std::string& name, float pitch = 1) const;
  /// Runs a routine on the shared runner, which outlives screens, and stops it when the game is destroyed.
  RoutineHost::Started StartOnRunner(Routine routine);

 protected:
  /// `Correct` and `Incorrect` sound the verdict: a right answer's sound rises with the streak. A game that shows its
  /// verdicts later, at the end of a round, turns this off and calls `PlayVerdictSound` then.
  bool soundsVerdicts = true;
  void PlayVerdictSound(bool isRight) const;
  /// A step of the round, in a game whose round takes several.
  void CountStep() { rounds.Step(); }

  // The stages, in order: EarlyInit, Init, LevelEnter, the first round, then RoundExit and RoundEnter before each
  // further round, and LevelExit. So LevelEnter sets up the first round, and LevelExit closes the last.
  virtual Routine EarlyInit() { co_return; }
  virtual Routine Init() { co_return; }
  // The level's entry and exit are a round's, unless a game has more to do.
  virtual Routine LevelEnter() { return RoundEnter(); }
  virtual Routine RoundEnter() = 0;
  virtual Routine RoundExit() = 0;
  virtual Routine LevelExit() { return RoundExit(); }

  /// Asked once a frame while a round runs.
  virtual bool IsRoundOver() const = 0;
  // At most one of these says how the round ended; none does after a skip. The round is still running.
  virtual void OnIncorrectCountUp() {}
  /// Also when a wrong answer's penalty emptied the clock.
  virtual void OnTimeOver() {}
  virtual void PreRoundOver() {}
  /// Before the time-up overlay.
  virtual void ShowTimeBegin() {}

  /// The game's own medal rules. The base then counts the rules that games share, unless the game has: the score
  /// (rule 1002), the best streak (1003), a play without a mistake (1013) and the pace of its rounds (1018).
  virtual void OnPopulateMedalData(MedalTasks&) {}
  /// What the server keeps of a user's first task.
  virtual std::optional<std::string> OnPopulateFirstTaskGameString() { return {}; }
  /// The music to play throughout; empty for none.
  virtual std::string BgmName() const { return ""; }
  /// Which of the root's `ScriptableObjectOwner` assets becomes `scriptableObject`; nothing for a random one.
  virtual std::optional<int> ScriptableObjectIndex() const { return 0; }
  /// For the content check: read the game's further tables here. The game is in no scene.
  virtual void CheckTables() const {}
  virtual std::unique_ptr<RoundConfig> ReadRoundConfig(const Json& row) const = 0;

  void OnDestroy() override;

  Ref<Component> scriptableObject;

 private:
  friend GameTables;

  Routine PlayEnumerator();
  void SetUpLevel();
  Routine EnterLevel();
  Routine EnterNextRound();
  Routine PlayRound();
  void EndRound(RoundEnd end);
  void OnReportResult();

  BundlePtr spriteAssetBundle;
  std::optional<LevelConfig> levelConfig;
  std::optional<TopSettingConfig> topSettingConfig;
  GameTables::Rounds roundConfigs;
  RoundSequence rounds;
  GameClocks clocks;
  std::vector<Zorl::UnityCoreModule::Guid> runnerRoutines;

  REFLECTED(Game)
};

/// A game whose round table is read into `Row`. Its `REFLECT` names `Game` as the base.
template <std::derived_from<RoundConfig> Row>
class GameOf : public Game {
 public:
  const Row& Round() const { return static_cast<const Row&>(GetRoundConfig()); }

 private:
  std::unique_ptr<RoundConfig> ReadRoundConfig(const Json& row) const final { return std::make_unique<Row>(row); }
};

}  // namespace Games
