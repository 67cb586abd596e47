// The training games: which there are, and each user's grades, scores and medal progress in them.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

#include "net/tables/play_rules.h"
#include "server/achievements/medals.h"
#include "server/comments/comments.h"
#include "server/core/domain.h"
#include "server/core/doors.h"
#include "server/core/events.h"
#include "server/games/lessons.h"
#include "server/rankings/rankings.h"
#include "server/training/abilities.h"

namespace server {
namespace {

constexpr int kTopGrade = 7, kEarlierScores = 6;
/// A play's time is told in whole seconds, rounded up.
constexpr Time kRoundingOfPlayTime = kSecond;
/// The leaders that a result shows above the player's own place.
constexpr int kRankingRows = 4;
constexpr int64_t kLongestPlaySeconds = 24 * 60 * 60;
/// The medal rules that are counted here. Any other is the game's to count.
constexpr int kPlaysRule = 1004, kTotalScoreRule = 1005;
/// Scores are taken to lie on a bell around the grade's par, with this share of it as their deviation.
constexpr double kDeviation = 0.45;
constexpr double kLeastBeaten = 0.01, kMostBeaten = 0.99, kStruggling = 0.2;

struct MedalProgress {
  int64_t id;
  int rule, target, value;
  double term;

  bool IsFinished() const { return value >= target; }
};

/// The medals of each game's grade, in the order of their table, read from it once: a settle would otherwise look
/// through every game's.
class GradeMedals {
 public:
  explicit GradeMedals(Tables& tables) {
    for (const Json& row : tables.Rows("TrainMedal")) {
      medals[{row.at("GameId"), row.at("Grade")}].push_back(
          {row.front(), row.at("AchievementTagsTypeId"), row.at("TargetMaxValue"), 0, row.at("AchievementTerm")});
    }
  }

  /// Each with a value of 0.
  std::vector<MedalProgress> Of(int game, int grade) const {
    const auto found = medals.find({game, grade});
    return found == medals.end() ? std::vector<MedalProgress>() : found->second;
  }

 private:
  std::map<std::pair<int, int>, std::vector<MedalProgress>> medals;
};

/// What each game's grade says of its plays, for the rules of what a play earns, read from the tables once.
class GradeRules {
 public:
  explicit GradeRules(Tables& tables) {
    for (const Json& game : tables.Rows("gameconfig")) {
      const int id = game.at("GameID");
      for (const Json& level : tables.Rows(fmt::format("Game{}LevelConfig", id))) {
        std::vector<Json> rounds;
        for (const std::string& round : Split(level.at("Rounds").get<std::string>())) {
          if (const std::optional<int64_t> number = ParseInteger(round))
            if (const Json* row = tables.Find(fmt::format("Game{}RoundConfig", id), *number)) rounds.push_back(*row);
        }
        grades[{id, level.at("Level")}] = PlayRules::Grade::Of(game, level, rounds);
      }
    }
  }

  const PlayRules::Grade& Of(int game, int grade) const {
    const auto found = grades.find({game, grade});
    Require(found != grades.end());
    return found->second;
  }

 private:
  std::map<std::pair<int, int>, PlayRules::Grade> grades;
};

const Json& GameRow(Call& call, int game) {
  const Json* row = call.tables.Find("gameconfig", game);
  Require(row);
  return *row;
}

GameTypeAbility AbilityTypeOf(const Json& gameRow) {
  GameTypeAbility ability = READ_NORMAL;
  GameTypeAbility_Parse(gameRow.at("GameAbilityMainType").get<std::string>(), &ability);
  return ability;
}

int UnlockedGrade(Call& call, int game) {
  return std::max<int>(call.db.Number("SELECT grade FROM gameGrades WHERE user = ? AND game = ?", call.user, game), 1);
}

std::vector<MedalProgress> MedalsOf(Call& call, int game, int grade) {
  std::vector<MedalProgress> medals = call.Memory<GradeMedals>().Of(game, grade);
  for (MedalProgress& medal : medals) {
    medal.value = static_cast<int>(
        call.db.Number("SELECT value FROM gameMedals WHERE user = ? AND medal = ?", call.user, medal.id));
  }
  return medals;
}

RequestGameList_S2C ListGames(Call& call, const RequestGameList_C2S&) {
  std::map<GameTypeAbility, GameListGenre> genres;
  for (const Json& row : call.tables.Rows("GameOrderConfig")) {
    GameListGenre& genre = genres[row.at("GameTypeId").get<GameTypeAbility>()];
    for (const std::string& id : Split(row.at("GameIds").get<std::string>())) {
      GameNature& game = *genre.add_gamenature();
      game.set_gameid(std::stoi(id));
      game.set_level(UnlockedGrade(call, game.gameid()));
    }
  }
  RequestGameList_S2C reply;
  for (auto& [ability, genre] : genres) {
    genre.set_ability(ability);
    *reply.add_gamelistgenre() = genre;
  }
  return reply;
}

RequestGameDetail_S2C DescribeGame(Call& call, const RequestGameDetail_C2S& request) {
  const int game = request.gameid();
  const Json& row = GameRow(call, game);
  const int unlocked = UnlockedGrade(call, game);
  const int grade = request.gamelevel() > 0 ? request.gamelevel() : unlocked;
  Require(grade <= unlocked);

  RequestGameDetail_S2C reply;
  reply.set_level(grade);
  reply.set_nextlevel(grade < kTopGrade ? grade + 1 : 0);
  reply.set_ischooselevel(grade < unlocked);
  reply.set_scoremax(call.db.Number("SELECT MAX(score) FROM gamePlays WHERE user = ? AND game = ?", call.user, game));
  const auto latest =
      call.db.First("SELECT * FROM gamePlays WHERE user = ? AND game = ? ORDER BY rowid DESC LIMIT 1", call.user, game);
  if (latest) {
    reply.set_newscore(latest->Long("score"));
    // Someone who is struggling is reminded that there are easier grades.
    reply.set_ishintchooselevel(grade > 1 && latest->Int("grade") == grade && latest->Real("beaten") < kStruggling);
  }
  reply.set_languagetips(ParseInteger(row.at("GameMethod").get<std::string>()).value_or(0));
  if (const Json* voice = call.tables.Find("GameGuideVoiceConfig", game)) {
    reply.set_dub(voice->at("Dub"));
    reply.set_dubtime(voice->at("DubTime"));
  }
  reply.set_icon(std::to_string(AbilityTypeOf(row)));
  reply.set_discusscount(CommentCount(call, GAME_DISCUSS_TYPE, std::to_string(game)));
  for (const MedalProgress& progress : MedalsOf(call, game, grade)) {
    GameMedal& medal = *reply.add_medalgamelist();
    medal.set_medalid(progress.id);
    medal.set_currentvalue(progress.value);
    medal.set_isfinish(progress.IsFinished());
  }
  return reply;
}

/// A grade that the account has not opened is neither played nor settled.
void RequireOpenGrade(Call& call, int game, int grade) {
  if (grade < 1 || grade > UnlockedGrade(call, game))
    throw Refusal(ERRPR_PARAM_ERROR, "a game is played at a grade that the account has opened");
}

RequestStartGame_S2C StartGame(Call& call, const RequestStartGame_C2S& request) {
  const int game = request.gameid();
  GameRow(call, game);
  RequireOpenGrade(call, game, request.gamelevel());
  // A start that no settle has answered within a day never will.
  call.db.Run("DELETE FROM gameStarts WHERE user = ? AND game = ? AND startedAt < ?", call.user, game,
              call.now - kLongestPlaySeconds * kSecond);
  call.db.Run("INSERT INTO gameStarts VALUES (?, ?, ?, ?)", call.user, game, request.gamelevel(), call.now);
  RequestStartGame_S2C reply;
  reply.set_isgameteach(!HasSeenLesson(call, kGameLesson, game));
  reply.set_isfirsttaskgame(
      request.gamemode() == GAME_MODE_TASK &&
      !call.db.Exists("SELECT 1 FROM gamePlays WHERE user = ? AND game = ? AND isTask", call.user, game));
  return reply;
}

/// What the game counted for the medal, held to the most that the play's rounds allow; the server's own rules are
/// counted from those alone.
int64_t GainOf(const MedalProgress& medal, const RequestGameSettle_C2S& play, const PlayRules::Grade& grade) {
  const int64_t most = PlayRules::Most(medal.rule, medal.term, play, grade);
  if (medal.rule == kPlaysRule || medal.rule == kTotalScoreRule) return most;
  const auto counted = std::ranges::find(play.gamecheck(), medal.id, &MedalCurrentTask::medalid);
  if (counted == play.gamecheck().end()) return 0;
  return std::min(ParseInteger(counted->currentcount()).value_or(0), most);
}

/// Moves the grade's medals on, and with the last of them unlocks the next grade.
void CountMedals(Call& call, const RequestGameSettle_C2S& play, RequestGameSettle_S2C& reply) {
  const int game = play.gameid(), grade = play.gamedifficulty(), unlocked = UnlockedGrade(call, game);
  if (!PlayRules::Earns(play)) return;
  const PlayRules::Grade& rules = call.Memory<GradeRules>().Of(game, grade);
  std::vector<MedalProgress> medals = MedalsOf(call, game, grade);
  std::vector<int64_t> won;
  for (MedalProgress& medal : medals) {
    if (medal.IsFinished()) continue;
    const int64_t gain = std::clamp<int64_t>(GainOf(medal, play, rules), 0, medal.target - medal.value);
    if (gain == 0) continue;
    medal.value += static_cast<int>(gain);
    call.db.Run("INSERT INTO gameMedals VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET value = ?3", call.user, medal.id,
                medal.value);
    if (medal.IsFinished()) won.push_back(medal.id);
  }
  if (won.empty()) return;
  AwardMedals(call, MEDAL_TRAIN, won);
  reply.mutable_medalid()->Add(won.begin(), won.end());
  if (grade < unlocked || grade == kTopGrade || !std::ranges::all_of(medals, &MedalProgress::IsFinished)) return;
  call.db.Run("REPLACE INTO gameGrades VALUES (?, ?, ?)", call.user, game, grade + 1);
  reply.set_gamelevel(grade + 1);
}

/// The scores of the plays of the game before this one, the latest last: read from the latest back, and turned round
/// here, which spares SQLite a sort in a tree of its own. Read once the play is kept, off the writer's time.
void AddEarlierScores(Call& call, int game, int64_t thisPlay, RequestGameSettle_S2C& reply) {
  const std::vector<Row> earlier =
      call.db.Rows("SELECT score FROM gamePlays WHERE user = ? AND game = ? AND rowid < ? ORDER BY rowid DESC LIMIT ?",
                   call.user, game, thisPlay, kEarlierScores);
  for (const Row& play : std::views::reverse(earlier)) reply.add_scorelist()->set_score(play.Long("score"));
}

void AddRanking(Call& call, RequestGameSettle_S2C& reply) {
  *reply.mutable_rankingrecord() = RankingOf(call, RANKING_READ_ABILITY, kRankingRows);
}

/// A settle answers a start of its game at its grade that this account made, once, and no sooner than its play could
/// have lasted: of the starts that could have led to it, the latest is spent.
/// Returns when the start was made.
Time SpendStart(Call& call, const RequestGameSettle_C2S& play) {
  const auto start = call.db.First(
      "SELECT rowid, startedAt FROM gameStarts WHERE user = ? AND game = ? AND grade = ? AND startedAt <= ? "
      "ORDER BY startedAt DESC LIMIT 1",
      call.user, play.gameid(), play.gamedifficulty(), call.now - play.gametime() * kSecond + kRoundingOfPlayTime);
  if (start) {
    call.db.Run("DELETE FROM gameStarts WHERE rowid = ?", start->Long("rowid"));
    return start->Long("startedAt");
  }
  const bool isStarted = call.db.Exists("SELECT 1 FROM gameStarts WHERE user = ? AND game = ? AND grade = ?", call.user,
                                        play.gameid(), play.gamedifficulty());
  throw Refusal(ERRPR_PARAM_ERROR, isStarted ? "a settle comes no sooner than its play could have lasted"
                                             : "a settle answers a start of its game and grade, once");
}

/// A child plays one game at a time: a play's time begins after the end of the one settled before it, so that no
/// second is claimed twice, and its answers come no quicker than a child's. Returns the seconds that it counts, no more
/// than have passed since its start and that end: a play's time is rounded up, and the second of each play settled back
/// to back would otherwise pass the wall clock.
int64_t ClaimPlayTime(Call& call, const RequestGameSettle_C2S& play, Time startedAt) {
  const Time begun = call.now - play.gametime() * kSecond + kRoundingOfPlayTime;
  const auto clock = call.db.First("SELECT playedUntil FROM gameClocks WHERE user = ?", call.user);
  const Time playedUntil = clock ? clock->Long("playedUntil") : 0;
  if (begun < playedUntil) throw Refusal(ERRPR_PARAM_ERROR, "a play's time is not another play's");
  // Its answers, each in the time that a child takes, after its start and the play before it.
  const Time since = call.now - std::max(startedAt, playedUntil);
  const double least =
      PlayRules::LeastSeconds(play, call.Memory<GradeRules>().Of(play.gameid(), play.gamedifficulty()));
  if (!play.isskipped() && static_cast<double>(since) < least * kSecond)
    throw Refusal(ERRPR_PARAM_ERROR, "a play's answers take their time");
  call.db.Run("INSERT INTO gameClocks VALUES (?1, ?2) ON CONFLICT DO UPDATE SET playedUntil = ?2", call.user, call.now);
  return std::min<int64_t>(play.gametime(), since / kSecond);
}

RequestGameSettle_S2C Settle(Call& call, const RequestGameSettle_C2S& play) {
  const int game = play.gameid();
  const GameTypeAbility type = AbilityTypeOf(GameRow(call, game));
  const Json* level = call.tables.Find(fmt::format("Game{}LevelConfig", game), play.gamedifficulty());
  Require(level);
  RequireOpenGrade(call, game, play.gamedifficulty());
  if (play.score() < 0 || play.score() > level->at("TopScore").get<int64_t>())
    throw Refusal(ERRPR_PARAM_ERROR, "a score is no more than the grade's rounds can give");
  if (play.gametime() < 1 || play.gametime() > kLongestPlaySeconds)
    throw Refusal(ERRPR_PARAM_ERROR, "a play lasts from a second to a day");
  if (const auto broken = PlayRules::Impossible(play, call.Memory<GradeRules>().Of(game, play.gamedifficulty())))
    throw Refusal(ERRPR_PARAM_ERROR, std::string(*broken));
  const int64_t seconds = ClaimPlayTime(call, play, SpendStart(call, play));

  RequestGameSettle_S2C reply;
  const double deviations = (play.score() / level->at("ParScore").get<double>() - 1) / kDeviation;
  const double beaten = std::clamp(std::erfc(-deviations / std::numbers::sqrt2) / 2, kLeastBeaten, kMostBeaten);
  reply.set_scale(FractionText(beaten));
  reply.set_xaxisvalue(FractionText(beaten));
  reply.set_yaxisvalue(FractionText(std::exp(-deviations * deviations / 2)));

  const bool isTask = play.gametype() == GAME_MODE_TASK;
  Require(play.firsttaskgamedata().size() <= doors::kLongestFirstTaskData);
  const int64_t thisPlay =
      call.db.Insert("INSERT INTO gamePlays VALUES (?, ?, ?, ?, ?, ?, ?, ?)", call.user, game, play.gamedifficulty(),
                     call.today, play.score(), beaten, isTask, play.firsttaskgamedata());
  call.ReadForReplyBy<RequestGameSettle_S2C>(
      [game, thisPlay](Call& call, RequestGameSettle_S2C& reply) { AddEarlierScores(call, game, thisPlay, reply); });
  CountMedals(call, play, reply);
  reply.set_maxgamelevel(UnlockedGrade(call, game));

  const auto ability = static_cast<GameAbility>(type);
  const double before = AbilityOf(call, ability);
  // A play that earns nothing counts as no practice anywhere: no ability, no time trained, no task of the plan.
  call.Notify(
      GameFinished{game, type, play.gamedifficulty(), play.score(), seconds, isTask, !PlayRules::Earns(play), beaten});
  reply.set_abilityvalue(AbilityText(AbilityOf(call, ability) - before));
  call.ReadForReply(AddRanking);
  return reply;
}

const DomainEntry kGames("games", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE game_grades (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      game INTEGER NOT NULL,
      grade INTEGER NOT NULL,
      PRIMARY KEY (user, game));
    CREATE TABLE game_medals (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      medal INTEGER NOT NULL,
      value INTEGER NOT NULL,
      PRIMARY KEY (user, medal));
    CREATE TABLE game_plays (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      game INTEGER NOT NULL,
      grade INTEGER NOT NULL,
      day INTEGER NOT NULL,
      score INTEGER NOT NULL,
      beaten REAL NOT NULL,
      is_task INTEGER NOT NULL,
      first_task_data TEXT NOT NULL);
    CREATE INDEX game_plays_by_user ON game_plays (user, game))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE game_grades RENAME TO gameGrades;
    ALTER TABLE game_medals RENAME TO gameMedals;
    ALTER TABLE game_plays RENAME TO gamePlays;
    ALTER TABLE gamePlays RENAME COLUMN first_task_data TO firstTaskData;
    ALTER TABLE gamePlays RENAME COLUMN is_task TO isTask;
    DROP INDEX game_plays_by_user;
    CREATE INDEX gamePlaysByUser ON gamePlays (user, game))");
  // The plays begun, each waiting for its settle.
  domain.Migrate(3, R"(
    CREATE TABLE gameStarts (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      game INTEGER NOT NULL,
      grade INTEGER NOT NULL,
      startedAt INTEGER NOT NULL);
    CREATE INDEX gameStartsByUser ON gameStarts (user, game, grade, startedAt))");
  // The end of each user's latest play, before which no other play may have run.
  domain.Migrate(4, R"(
    CREATE TABLE gameClocks (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      playedUntil INTEGER NOT NULL))");
  domain.Handle(ListGames);
  domain.Handle(DescribeGame);
  domain.Handle(StartGame);
  domain.Handle(Settle);
});

}  // namespace
}  // namespace server
