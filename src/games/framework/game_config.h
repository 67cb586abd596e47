#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/io/json.h"

namespace protocol {
enum GameTypeAbility : int;
}

namespace Games {

/// Whether the clock counts up or down, and over the level or over each round.
enum class GameTimeType { LevelPositive, RoundPositive, LevelNegative, RoundNegative };
enum class GameLevelStartShow321Mode { After321, With321 };
enum class GameGrade { Default, Primary, Middle, Advanced, Superfine, Elite, Professor, Master };

inline namespace Model {

/// A finer ability that a game trains: 1001 to 1022, named "Ability01" to "Ability22" in the tables.
enum class GameAbility { Ability01 = 1001, Ability22 = 1022 };

/// A row of a table, with typed getters by key or by column. They throw on a missing or malformed cell.
class Config {
 public:
  static constexpr char Comma = ',', Semicolon = ';';

  /// Names a cell.
  struct Column {
    Column(const char* key) : key(key) {}
    Column(std::string key) : key(std::move(key)) {}
    Column(int index) : index(index) {}
    std::string key;
    int index = -1;
  };

  explicit Config(const Json& jsonData) : jsonData(jsonData) {}
  virtual ~Config() = default;

  /// A null cell reads as empty, 0 or false.
  std::string GetString(const Column& column) const;
  int GetInt(const Column& column) const;
  float GetFloat(const Column& column) const;
  /// Reads the words true and false.
  bool GetBool(const Column& column) const;
  /// Any integer but 0 is true.
  bool GetFlag(const Column& column) const { return GetInt(column) != 0; }
  std::vector<std::string> GetStringArray(const Column& column, char separator = Comma) const;
  std::vector<int> GetIntArray(const Column& column, char separator = Comma) const;
  std::vector<float> GetFloatArray(const Column& column, char separator = Comma) const;
  /// The row whole, for a rule shared with the server that reads the tables itself.
  const Json& Row() const { return jsonData; }
  /// By one of `names`, in any case, or by number. The enumerators must count from 0.
  template <class Enum>
  Enum GetEnum(const Column& column, const std::vector<std::string>& names) const {
    return static_cast<Enum>(IndexOfName(GetString(column), names));
  }

 protected:
  /// For a reader to refuse a row that its game could not play.
  void Require(bool condition, const std::string& rule) const;

  Json jsonData;

 private:
  const Json& Cell(const Column& column) const;
  static int IndexOfName(const std::string& text, const std::vector<std::string>& names);
};

/// A row of "gameconfig". The name, the description, the skill and the concept are text ids.
struct GameConfig : Config {
  explicit GameConfig(const Json& row);

  int gameID, planName, plan;
  std::string gameName;
  GameTimeType gameTimeType;
  protocol::GameTypeAbility gameTypeAbility;
  std::string gameIconName, gameBackgroundIconName;
  Color gameBackgroundFillColor;
  std::vector<GameAbility> increaseAbility;
  std::string gameDescription, gameSkill, gameConcept;
  bool show321;
  GameLevelStartShow321Mode gameLevelStartShow321Mode;
  /// The combo ends with each round.
  bool comboRefresh;
  /// The number of variants; with more than one, the player chooses.
  int languageSwitchable;
  bool canSkipRound;
  std::vector<std::string> modelNames;
};

/// A row of a game's level table. What its timing has no use for is 0.
struct LevelConfig : Config {
  LevelConfig(const Json& row, GameTimeType timing);

  int levelID;
  /// The last round comes again until the clock or the hearts run out.
  bool allowRepeatLastRoundConfig = false;
  std::vector<int> roundsIDs;
  /// The hearts; 0 for no limit.
  int incorrectTimeMaxValue;
  /// A decent score, and the most that the rounds can give: the server takes no score above it.
  int parScore, topScore;
  float levelTime = 0, bonusScore = 0, bonusTime = 0;
};

/// A row of a game's round table. A game's own derives from one of the four below; what that has no use for is 0.
struct RoundConfig : Config {
  GameTimeType timing;
  int roundID;
  float correctScore, incorrectScore;
  float punishTime = 0, roundTime = 0, bonusScore = 0, bonusTime = 0;

 protected:
  RoundConfig(const Json& row, GameTimeType timing);
};

template <GameTimeType kTiming>
struct TimedRoundConfig : RoundConfig {
  explicit TimedRoundConfig(const Json& row) : RoundConfig(row, kTiming) {}
};
using LevelPositiveRoundConfig = TimedRoundConfig<GameTimeType::LevelPositive>;
using RoundPositiveRoundConfig = TimedRoundConfig<GameTimeType::RoundPositive>;
using LevelNegativeRoundConfig = TimedRoundConfig<GameTimeType::LevelNegative>;
using RoundNegativeRoundConfig = TimedRoundConfig<GameTimeType::RoundNegative>;

/// One step of the combo ladder.
struct ComboConfig : Config {
  explicit ComboConfig(const Json& row);

  int threshold;
  /// The seconds without a right answer after which the combo ends.
  float duration;
  float scoreMultiplier;
};

/// What the top bar shows in one play mode.
struct TopSettingConfig : Config {
  explicit TopSettingConfig(const Json& row);

  bool showScore, showIncorrectCount, showProgress, showTime, showCombo, showBonus;
};

}  // namespace Model

constexpr bool IsTimedByRound(GameTimeType timing) {
  return timing == GameTimeType::RoundPositive || timing == GameTimeType::RoundNegative;
}
constexpr bool CountsDown(GameTimeType timing) {
  return timing == GameTimeType::LevelNegative || timing == GameTimeType::RoundNegative;
}

}  // namespace Games
