/*
 * Turns JSON table rows into typed configs, checking them as they are read. Every getter goes
 * through Cell, and the number and list getters build on GetString, so null cells and text forms
 * are handled in one place. The constructors read their columns at once and throw on a row they
 * refuse, so a config that exists has passed its checks. The game's time type decides which timing
 * columns a level or round row must have.
 */
#include "games/framework/game_config.h"

#include <algorithm>
#include <stdexcept>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/protocol/protocol.h"
#include "util/json_utils.h"

namespace Games {
namespace {

constexpr Color kUnknownFill{0.5f, 0.5f, 0.5f, 1};
constexpr std::string_view kRepeatMark = "*";

// Tries the text as an enumerator's name first, in upper case, and then as a number, which must
// belong to the enum.
protocol::GameTypeAbility ParseAbilityType(const std::string& text) {
  protocol::GameTypeAbility ability;
  if (protocol::GameTypeAbility_Parse(ToUpper(text), &ability)) return ability;
  const int number = ParseInt(text);
  if (!protocol::GameTypeAbility_IsValid(number)) throw std::out_of_range(text + " is no ability type");
  return static_cast<protocol::GameTypeAbility>(number);
}

GameAbility ParseAbility(const std::string& text) {
  // Replacing the word with "10" turns "Ability07" into "1007", the enumerator's value. Text that
  // is already "1007" passes through unchanged.
  const std::string number = Replace(ToLower(text), "ability", "10");
  const auto ability = static_cast<GameAbility>(ParseInt(number));
  if (ability < GameAbility::Ability01 || ability > GameAbility::Ability22)
    throw std::out_of_range(text + " is no ability");
  return ability;
}

}  // namespace

const Json& Config::Cell(const Column& column) const {
  // A Column made from a key keeps its index of -1, so a negative index means lookup by key; `at`
  // throws if the key is absent.
  if (column.index < 0) return jsonData.at(column.key);
  if (column.index >= std::ssize(jsonData)) throw std::out_of_range(Format("there is no column {0}", column.index));
  return *std::next(jsonData.begin(), column.index);
}

std::string Config::GetString(const Column& column) const {
  return Cell(column).is_null() ? "" : TextForm(Cell(column));
}

// Only a null cell becomes 0 here; a cell with an empty string still goes to ParseInt.
int Config::GetInt(const Column& column) const { return Cell(column).is_null() ? 0 : ParseInt(GetString(column)); }

float Config::GetFloat(const Column& column) const {
  return Cell(column).is_null() ? 0 : ParseFloat(GetString(column));
}

bool Config::GetBool(const Column& column) const {
  const std::string text = ToLower(GetString(column));
  // Empty text, which is also what a null cell gives, passes the check and reads as false.
  Require(text.empty() || text == "true" || text == "false", text + " is neither true nor false");
  return text == "true";
}

std::vector<std::string> Config::GetStringArray(const Column& column, char separator) const {
  const std::string text = GetString(column);
  // Empty text gives no pieces at all, so the number arrays below have no empty piece to parse.
  return text.empty() ? std::vector<std::string>() : Split(text, {&separator, 1});
}

std::vector<int> Config::GetIntArray(const Column& column, char separator) const {
  std::vector<int> numbers;
  for (const std::string& piece : GetStringArray(column, separator)) numbers.push_back(ParseInt(piece));
  return numbers;
}

std::vector<float> Config::GetFloatArray(const Column& column, char separator) const {
  std::vector<float> numbers;
  for (const std::string& piece : GetStringArray(column, separator)) numbers.push_back(ParseFloat(piece));
  return numbers;
}

int Config::IndexOfName(const std::string& text, const std::vector<std::string>& names) {
  const auto named = std::ranges::find(names, ToLower(text), ToLower);
  // A number wins over a name. If neither fits, the search ends at names.size(), which the range
  // check below rejects. Among the four time types, "roundnegative" and "3" both give 3, while "4"
  // throws.
  const int index = TryParseInt(text).value_or(named - names.begin());
  if (index < 0 || index >= std::ssize(names)) throw std::out_of_range(text + " is none of " + Join(names, ", "));
  return index;
}

void Config::Require(bool condition, const std::string& rule) const {
  // The whole row goes into the message, so that the offending one can be found in its table.
  if (!condition) throw std::invalid_argument(rule + ": " + jsonData.dump());
}

// The Config base must be built first, because every getter here reads its `jsonData`. A colour
// that cannot be parsed becomes grey instead of throwing, but a missing colour column still
// throws.
GameConfig::GameConfig(const Json& row)
    : Config(row),
      gameID(GetInt("GameID")),
      planName(GetInt("PlanName")),
      plan(GetInt("PlanType")),
      gameName(GetString("GameName")),
      gameTimeType(
          GetEnum<GameTimeType>("GameTimeType", {"LevelPositive", "RoundPositive", "LevelNegative", "RoundNegative"})),
      gameTypeAbility(ParseAbilityType(GetString("GameAbilityMainType"))),
      gameIconName(GetString("GameDisplaySpriteFileName")),
      gameBackgroundIconName(GetString("GameBackgroundSpriteFileName")),
      gameBackgroundFillColor(Color::Parse(GetString("GameBackgroundColor")).value_or(kUnknownFill)),
      gameDescription(GetString("GameDescription")),
      gameSkill(GetString("GameMethod")),
      gameConcept(GetString("GameConcept")),
      show321(GetFlag("ShowCountdown")),
      gameLevelStartShow321Mode(GetEnum<GameLevelStartShow321Mode>("FirstPlayEnter", {"After321", "With321"})),
      comboRefresh(GetFlag("ComboRefresh")),
      languageSwitchable(GetInt("LanguageSwitchable")),
      canSkipRound(GetFlag("CanSkipRound")),
      modelNames(GetStringArray("ModelLanguage")) {
  for (const std::string& name : GetStringArray("IncreaseAbility")) increaseAbility.push_back(ParseAbility(name));
  // ChoiceGameModel indexes the names by variant, so three variants with two names are refused.
  // Below two variants no name is demanded.
  Require(languageSwitchable < 2 || std::ssize(modelNames) >= languageSwitchable, "every variant needs a name");
}

LevelConfig::LevelConfig(const Json& row, GameTimeType timing)
    : Config(row),
      levelID(GetInt("Level")),
      incorrectTimeMaxValue(GetInt("ErrorTimes")),
      parScore(GetInt("ParScore")),
      topScore(GetInt("TopScore")) {
  std::vector<std::string> pieces = GetStringArray("Rounds");
  // "1,2,3,*" gives rounds 1, 2 and 3 with the last one repeating. The mark counts only after
  // another piece, and must be removed before the rest are parsed as numbers.
  allowRepeatLastRoundConfig = pieces.size() > 1 && pieces.back() == kRepeatMark;
  if (allowRepeatLastRoundConfig) pieces.pop_back();
  for (const std::string& piece : pieces) roundsIDs.push_back(ParseInt(piece));

  // Games timed by round keep their bonus in the round table, so their level rows need not have
  // the columns below.
  if (IsTimedByRound(timing)) return;
  bonusScore = GetFloat("LevelBonusScore");
  bonusTime = GetFloat("LevelBonusTime");
  if (CountsDown(timing)) levelTime = GetFloat("TotalTime");
}

RoundConfig::RoundConfig(const Json& row, GameTimeType timing)
    : Config(row),
      timing(timing),
      roundID(GetInt("RoundId")),
      correctScore(GetFloat("CorrectScore")),
      incorrectScore(GetFloat("IncorrectScore")) {
  // LevelPositive reads none of these four columns, LevelNegative only the penalty, RoundPositive
  // the two for the bonus, and RoundNegative all of them. A column that is not read may be absent
  // from the table.
  if (CountsDown(timing)) punishTime = GetFloat("PunishTime");
  if (!IsTimedByRound(timing)) return;
  bonusScore = GetFloat("BonusScore");
  bonusTime = GetFloat("BonusTime");
  if (CountsDown(timing)) roundTime = GetFloat("RoundTimes");
}

ComboConfig::ComboConfig(const Json& row)
    : Config(row),
      threshold(GetInt("ComboCount")),
      duration(GetFloat("NoInputClearComboTime")),
      scoreMultiplier(GetFloat("ScoreRatio")) {}

// A null cell hides its part of the bar, but a missing column throws.
TopSettingConfig::TopSettingConfig(const Json& row)
    : Config(row),
      showScore(GetFlag("OpenScore")),
      showIncorrectCount(GetFlag("OpenScoring")),
      showProgress(GetFlag("OpenProgress")),
      showTime(GetFlag("OpenGameTime")),
      showCombo(GetFlag("OpenCombo")),
      showBonus(GetFlag("OpenGameTimeSlider")) {}

}  // namespace Games
