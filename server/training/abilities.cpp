#include "server/training/abilities.h"

#include <algorithm>
#include <cmath>

#include "server/core/domain.h"
#include "server/core/events.h"

namespace server {
namespace {

constexpr int kGrades = 7;
/// The share of the scale that merely finishing a game of the first grade shows.
constexpr double kFloor = 0.2;
/// How far one play moves an ability towards what it showed. A bad play costs less than a good one earns.
constexpr double kRise = 0.4, kFall = 0.1;
/// The characters a minute that count for half of the scale.
constexpr double kMiddleSpeed = 600;
constexpr int kRecentReadings = 5;
/// Anyone can set the slider to its top for a moment.
constexpr int kSecondsToProveSpeed = 60;

double AbilityOfSpeed(double speed) { return kAbilityTotal * speed / (speed + kMiddleSpeed); }

void Store(Call& call, GameAbility ability, double value) {
  call.db.Run("REPLACE INTO abilityDays VALUES (?, ?, ?, ?)", call.user, call.today, ability, value);
  // The latest of each user's, which the ranking orders without reading everyone's days.
  call.db.Run(
      "INSERT INTO abilityLatest VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT DO UPDATE SET day = ?3, value = ?4 WHERE day <= ?3",
      call.user, ability, call.today, value);
}

/// Reading ability is the mean of five parts: the four abilities and the score of the recent reading speed. A part
/// not yet trained or read counts 0, so that it is never above all the figures shown beside it.
void UpdateReadingAbility(Call& call) {
  double sum = 0;
  for (const GameAbility ability : kCensusAbilities)
    sum += ability == READ_TOTAL ? AbilityOfSpeed(RecentSpeed(call)) : AbilityOf(call, ability);
  if (sum == 0) return;
  const double value = sum / std::ssize(kCensusAbilities);
  Store(call, READ_TOTAL, value);
  call.Notify(ReadingAbilityChanged{value});
}

void LearnFromGame(Call& call, const GameFinished& game) {
  if (game.isSkipped || game.ability == READ_NORMAL) return;
  const auto ability = static_cast<GameAbility>(game.ability);
  call.db.Run("INSERT INTO abilityPlays VALUES (?, ?, ?, ?, ?, ?, ?)", call.user, call.today, game.gameId, ability,
              game.grade, game.score, game.standing);
  // A play that scored nothing shows nothing of the ability, neither a first value nor a fall.
  if (game.score <= 0) return;

  const double shown =
      kAbilityTotal * std::lerp(kFloor, 1, (std::clamp(game.grade, 1, kGrades) - 1 + game.standing) / kGrades);
  const double before = AbilityOf(call, ability);
  Store(call, ability, before == 0 ? shown : std::lerp(before, shown, shown > before ? kRise : kFall));
  UpdateReadingAbility(call);
}

void LearnFromReading(Call& call, const ReadingSettled& reading) {
  call.db.Run("INSERT INTO abilityReadings VALUES (?, ?, ?, ?, 0)", call.user, call.today, reading.seconds,
              reading.averageSpeed);
  UpdateReadingAbility(call);
}

RequestUserTaskObtainAbility_S2C TodaysCensus(Call& call, const RequestUserTaskObtainAbility_C2S&) {
  RequestUserTaskObtainAbility_S2C reply;
  *reply.mutable_censusability() = Census(call, call.today - 1);
  reply.set_abilitytotal(std::to_string(kAbilityTotal));
  return reply;
}

const DomainEntry kAbilities("abilities", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE ability_days (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      ability INTEGER NOT NULL,
      value REAL NOT NULL,
      PRIMARY KEY (user, ability, day));
    CREATE TABLE ability_plays (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      game INTEGER NOT NULL,
      ability INTEGER NOT NULL,
      grade INTEGER NOT NULL,
      score INTEGER NOT NULL,
      standing REAL NOT NULL);
    CREATE INDEX ability_plays_by_user ON ability_plays (user, day);
    CREATE TABLE ability_readings (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      seconds INTEGER NOT NULL,
      speed INTEGER NOT NULL);
    CREATE INDEX ability_readings_by_user ON ability_readings (user, day))");
  domain.Migrate(2, R"(
    CREATE TABLE ability_latest (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      ability INTEGER NOT NULL,
      day INTEGER NOT NULL,
      value REAL NOT NULL,
      PRIMARY KEY (user, ability));
    CREATE INDEX ability_latest_by_value ON ability_latest (ability, value DESC, user);
    INSERT INTO ability_latest SELECT user, ability, max(day), value FROM ability_days GROUP BY user, ability)");
  // The questionnaire's passage is a reading test: it counts however short it was.
  domain.Migrate(3, "ALTER TABLE ability_readings ADD COLUMN isTest INTEGER NOT NULL DEFAULT 0");
  // Every name of the schema in one style, camel case.
  domain.Migrate(4, R"(
    ALTER TABLE ability_days RENAME TO abilityDays;
    ALTER TABLE ability_latest RENAME TO abilityLatest;
    ALTER TABLE ability_plays RENAME TO abilityPlays;
    ALTER TABLE ability_readings RENAME TO abilityReadings;
    DROP INDEX ability_latest_by_value;
    CREATE INDEX abilityLatestByValue ON abilityLatest (ability, value DESC, user);
    DROP INDEX ability_plays_by_user;
    CREATE INDEX abilityPlaysByUser ON abilityPlays (user, day);
    DROP INDEX ability_readings_by_user;
    CREATE INDEX abilityReadingsByUser ON abilityReadings (user, day))");
  // A game's last play among a year's is found without reading the user's other games.
  domain.Migrate(5, "CREATE INDEX abilityPlaysByGame ON abilityPlays (user, game)");
  // The analysis shows, by ability, the best play and how many there were: kept as the plays arrive, as the rankings
  // are, rather than read from all of a year's. Of plays that stand as high, the first is the best.
  domain.Migrate(6, R"(
    CREATE TABLE abilityBests (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      ability INTEGER NOT NULL,
      game INTEGER NOT NULL,
      grade INTEGER NOT NULL,
      score INTEGER NOT NULL,
      standing REAL NOT NULL,
      plays INTEGER NOT NULL,
      PRIMARY KEY (user, ability)) WITHOUT ROWID;
    INSERT INTO abilityBests
      SELECT user, ability, game, grade, score, MAX(standing), COUNT(*) FROM abilityPlays GROUP BY user, ability;
    CREATE TRIGGER abilityBestsPlayed AFTER INSERT ON abilityPlays BEGIN
      INSERT INTO abilityBests VALUES (NEW.user, NEW.ability, NEW.game, NEW.grade, NEW.score, NEW.standing, 1)
        ON CONFLICT DO UPDATE SET plays = plays + 1,
          game = iif(excluded.standing > standing, excluded.game, game),
          grade = iif(excluded.standing > standing, excluded.grade, grade),
          score = iif(excluded.standing > standing, excluded.score, score),
          standing = max(excluded.standing, standing);
    END)");
  domain.On(LearnFromGame);
  domain.On(LearnFromReading);
  domain.Handle(TodaysCensus);
});

}  // namespace

// The latest day's first, in the order of the user's index, so that only the recent are read of a year's.
double RecentSpeed(Call& call) {
  return call.db
      .First(
          "SELECT AVG(speed) AS speed FROM (SELECT speed FROM abilityReadings WHERE user = ? AND speed > 0 AND "
          "(seconds >= ? OR isTest) ORDER BY day DESC, rowid DESC LIMIT ?)",
          call.user, kSecondsToProveSpeed, kRecentReadings)
      ->Real("speed");
}

void LearnFromReadingTest(Call& call, int seconds, int speed) {
  if (speed <= 0 || call.db.Exists("SELECT 1 FROM abilityReadings WHERE user = ? AND isTest", call.user)) return;
  call.db.Run("INSERT INTO abilityReadings VALUES (?, ?, ?, ?, 1)", call.user, call.today, seconds, speed);
  UpdateReadingAbility(call);
}

double AbilityOn(Call& call, GameAbility ability, Day day) {
  const auto row = call.db.First(
      "SELECT value FROM abilityDays WHERE user = ? AND ability = ? AND day <= ? ORDER BY day DESC LIMIT 1", call.user,
      ability, day);
  return row ? row->Real("value") : 0;
}

google::protobuf::RepeatedPtrField<CensusAbility> Census(Call& call, Day since) {
  google::protobuf::RepeatedPtrField<CensusAbility> census;
  for (const GameAbility ability : kCensusAbilities) {
    const double now = AbilityOf(call, ability), before = AbilityOn(call, ability, since);
    CensusAbility& entry = *census.Add();
    entry.set_ability(ability);
    entry.set_abilityscore(AbilityText(now));
    entry.set_abilityscale(FractionText(Growth(now, before)));
    entry.set_abilityproportion(FractionText(now / kAbilityTotal));
    entry.set_abilityplus(AbilityText(now - before));
  }
  return census;
}

double Growth(double now, double before) { return std::clamp((now - before) / kAbilityTotal, 0.0, 1.0); }

}  // namespace server
