#pragma once

#include "engine/assets/bundle.h"
#include "games/framework/game_catalogue.h"
#include "games/framework/game_config.h"
#include "games/framework/game_manager.h"
#include "games/framework/medals.h"
#include "zorl/engine/coroutine_runner.h"

class GameNode;

namespace Games {

/// Plays one level of a training game: its rounds, clocks, score and report (docs/games.md). A game derives from
/// `GameOf`, is named "Game" and its id, and is made anew for every play.
class Game : public HotFixBaseInheritMono {
 public:
  /// Why a round ended: all its answers were right, or one was wrong or the hearts ran out, or it was skipped, or its
  /// clock ran out. Only a round answered without a mistake pays its time bonus.
  enum class RoundEnd { Answered, Mistakes, Skipped, Clock };

  /// Loads the game that `GameManager` has chosen into the in-game screen, and starts it.
  static void Play();
  /// Empty unless a game is loaded.
  static Ref<Game> Current() { return Service<Ref<Game>>(); }

  /// For the content check: reads every table of every game, and throws on a row that is refused.
  static void CheckAllTables();
  /// Throws if the game's round row refuses `row`: a row `Require`s what its generator needs.
  static void CheckRoundRow(int gameID, const Json& row);

  // Answers count only while a round runs. Overrides call the base.
  virtual void Correct(int times = 1);
  virtual void Incorrect(int times = 1);
  /// An answer scored by how near it came: `share` of the round's score, times the combo, which rises either way. A
  /// wrong one ends the streak, takes the round's bonus and counts towards the error limit, but costs no heart, score
  /// or time: for a game that shows no hearts and grades every answer.
  void GradeAnswer(float share, bool isRight);
  void OnGameTopSkipButtonClick() { roundSkipped = true; }
  /// Holds the clocks for an animation in the middle of a round.
  void Pause();
  void Unpause();

  int GameID() const;
  const GameConfig& GetConfig() const;
  // The level and the top setting are there from `Init` on, the round from `LevelEnter` on.
  const LevelConfig& GetLevelConfig() const { return levelConfig.value(); }
  const TopSettingConfig& GetTopSetting() const { return topSettingConfig.value(); }
  const RoundConfig& GetRoundConfig() const { return *roundConfigs.at(configIndex); }
  int RoundIndex() const { return roundIndex; }
  int RoundCount() const { return roundCount; }
  bool IsGaming() const { return isGaming; }
  int IncorrectTime() const { return incorrectTime; }
  /// The hearts were gone, and there was one more wrong answer.
  bool IsIncorrectTimeUp() const;
  /// The right answers since the last wrong one, and the longest such run in this play.
  const AnswerStreak& Streak() const { return streak; }
  /// The seconds of the rounds that ended answered, each with a right answer in it.
  const Pace& RoundPace() const { return roundPace; }
  /// How the last round ended: from its end on, so in `RoundExit` and `LevelExit`.
  RoundEnd LastRoundEnd() const { return lastRoundEnd; }
  /// Play time, without entrances and exits.
  static float RoundSeconds() { return GameManager::Instance()->roundTimer->Time(); }
  static float LevelSeconds() { return GameManager::Instance()->levelTimer->Time(); }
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
  using RoundConfigs = std::vector<std::unique_ptr<RoundConfig>>;

  static std::unique_ptr<Object> MakeForChecks(int gameID);

  Routine PlayEnumerator();
  void ChooseDataAsset();
  void SetUpLevel();
  RoundConfigs ReadRounds(const LevelConfig& level, const Json& table, GameTimeType timing) const;
  Routine EnterLevel();
  Routine EnterNextRound();
  Routine PlayRound();
  std::optional<RoundEnd> FindRoundEnd() const;
  void EndRound(RoundEnd end);
  bool HasNextRound() const;
  void WindClocks();
  void ShowBonus(float progress);
  void OnMainTimerSecondChanged(float second) const;
  void CountSharedMedals(MedalTasks& medals) const;
  void OnReportResult();

  BundlePtr spriteAssetBundle;
  std::optional<LevelConfig> levelConfig;
  std::optional<TopSettingConfig> topSettingConfig;
  RoundConfigs roundConfigs;
  size_t configIndex = 0;
  int roundIndex = 0, roundCount = 0, incorrectTime = 0, roundMistakes = 0, roundRights = 0;
  AnswerStreak streak;
  Pace roundPace;
  RoundEnd lastRoundEnd = RoundEnd::Answered;
  std::vector<Zorl::UnityCoreModule::Guid> runnerRoutines;
  /// What finishing the round now would add.
  float bonusScore = 0;
  bool isGaming = false, isLevelOver = false, timeOver = false, roundSkipped = false, levelSkipped = false;
  bool shouldUnpauseBonusTimer = false;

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
