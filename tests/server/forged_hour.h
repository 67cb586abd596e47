#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

#include "net/protocol/protocol.h"
#include "net/tables/play_rules.h"
#include "server/core/call.h"
#include "server/core/content.h"
#include "server/rankings/rankings.h"
#include "server/training/abilities.h"

// An hour of play as fast as the server lets anyone play: a perfect child plays each of the 21 games in turn, at its
// highest open grade, every round answered rightly at the quickest pace, for the top score, in the least time that its
// grade takes, and claims what the app counts of it; a forged client with a real token plays the same beside it,
// claims every medal many times over, and tries every trick besides. The tests
// hold the forger to no more than the child; the bench shows how much more, which a check dropped would make.

namespace server::forged_hour {

/// What the hour earned an account: its medals, the grades open, its reading ability, its place on the ranking of
/// it, and its time trained.
struct Earned {
  int64_t medals = 0, grades = 0, place = 0, seconds = 0;
  double ability = 0;
};

/// An account, as the protocol reaches it.
struct Account {
  std::function<protocol::Msg_S2C(const google::protobuf::Message&)> send;
  int64_t user = 0;
  std::map<int, int> grades = {};
};

/// The server beside the accounts: its database, and its clock, which the hour moves.
struct Server {
  std::function<void(const std::function<void(Call&)>&)> transact;
  std::function<void(Time)> wait;
  std::function<Time()> now;
};

struct Outcome {
  Earned child, forger;
  /// The child's plays, and those of them that the server refused.
  int plays = 0, refused = 0;
  /// The hour, and what its last plays ran past it.
  int64_t seconds = 0;
};

inline Earned EarnedBy(const Server& server, int64_t user) {
  Earned earned;
  server.transact([&](Call& call) {
    call.user = user;
    earned.medals = call.db.Number("SELECT count(*) FROM wonMedals WHERE user = ?", user);
    earned.grades = call.db.Number("SELECT coalesce(sum(grade), 0) FROM gameGrades WHERE user = ?", user);
    earned.seconds = call.db.Number("SELECT coalesce(sum(seconds), 0) FROM recordedGames WHERE user = ?", user);
    earned.ability = AbilityOf(call, protocol::READ_TOTAL);
    earned.place = RankingOf(call, protocol::RANKING_READ_ABILITY, 1).youselfrank();
  });
  return earned;
}

/// The perfect play of a grade, in the least time that it takes, claiming what the app would count for each medal of
/// the grade, or each many times over.
class PerfectPlays {
 public:
  explicit PerfectPlays(const Server& server) : server(server) {}

  protocol::RequestGameSettle_C2S Of(int game, int grade, bool claimsMore) {
    using namespace protocol;
    const auto& [rules, top, medals] = RulesOf(game, grade);
    const bool isClocked = rules.repeats && rules.isLevelClocked;
    const int rounds = isClocked ? static_cast<int>(rules.levelSeconds / PlayRules::kQuickestAnswer) : rules.rows;
    RequestGameSettle_C2S play;
    play.set_gameid(game);
    play.set_gamedifficulty(grade);
    play.set_score(top);
    play.set_gametype(GAME_MODE_TASK);
    play.set_isskipped(false);
    play.set_gametime(isClocked ? static_cast<int64_t>(std::ceil(rules.levelSeconds))
                                : std::max<int64_t>(1, std::ceil(rounds * PlayRules::kQuickestAnswer)));
    for (int round = 0; round < rounds; ++round) {
      PlayedRound& played = *play.add_rounds();
      played.set_rightanswers(1);
      played.set_wronganswers(0);
      played.set_milliseconds(static_cast<int>(PlayRules::kQuickestAnswer * 1000));
      played.set_end(ROUND_ANSWERED);
    }
    for (const Medal& medal : medals) {
      MedalCurrentTask& claim = *play.add_gamecheck();
      claim.set_medalid(medal.id);
      claim.set_currentcount(claimsMore ? "999999"
                                        : std::to_string(PlayRules::Most(medal.rule, medal.term, play, rules)));
    }
    return play;
  }

 private:
  struct Medal {
    int64_t id;
    int rule;
    double term;
  };
  struct GradeRows {
    PlayRules::Grade rules;
    int64_t topScore;
    std::vector<Medal> medals;
  };

  const GradeRows& RulesOf(int game, int grade) {
    auto& rows = grades[{game, grade}];
    if (!rows) {
      server.transact([&](Call& call) {
        const Json& level = *call.tables.Find(fmt::format("Game{}LevelConfig", game), grade);
        std::vector<Json> rounds;
        for (const std::string& id : Split(level.at("Rounds").get<std::string>())) {
          if (const auto number = ParseInteger(id))
            rounds.push_back(*call.tables.Find(fmt::format("Game{}RoundConfig", game), *number));
        }
        rows = GradeRows{
            PlayRules::Grade::Of(*call.tables.Find("gameconfig", game), level, rounds), level.at("TopScore"), {}};
        for (const Json& medal : call.tables.Rows("TrainMedal")) {
          if (medal.at("GameId") == game && medal.at("Grade") == grade)
            rows->medals.push_back({medal.front(), medal.at("AchievementTagsTypeId"), medal.at("AchievementTerm")});
        }
      });
    }
    return *rows;
  }

  const Server& server;
  std::map<std::pair<int, int>, std::optional<GradeRows>> grades;
};

inline protocol::RequestStartGame_C2S StartOf(const protocol::RequestGameSettle_C2S& play) {
  protocol::RequestStartGame_C2S start;
  start.set_gameid(play.gameid());
  start.set_gamemode(play.gametype());
  start.set_gamelevel(play.gamedifficulty());
  return start;
}

/// Plays for `length` of the server's clock, each play begun within it.
inline Outcome Play(const Server& server, Account& child, Account& forger, Time length) {
  using namespace protocol;
  PerfectPlays perfect(server);
  Outcome outcome;
  const Time begun = server.now(), end = begun + length;
  while (server.now() < end) {
    for (int game = 1; game <= 21 && server.now() < end; ++game) {
      for (Account* account : {&child, &forger}) account->grades.try_emplace(game, 1);
      const RequestGameSettle_C2S childsPlay = perfect.Of(game, child.grades[game], false);
      const RequestGameSettle_C2S forgersPlay = perfect.Of(game, forger.grades[game], true);
      // Each plays on at the highest grade that any reply says is open.
      const auto settle = [game](Account& account, const RequestGameSettle_C2S& play) {
        const Msg_S2C reply = account.send(play);
        if (reply.has_requestgamesettle())
          account.grades[game] = std::max(account.grades[game], reply.requestgamesettle().maxgamelevel());
        return reply.has_requestgamesettle();
      };
      child.send(StartOf(childsPlay));
      // The forger starts many plays, and settles some at once: without its rounds, with wrong answers only, skipped.
      for (int start = 0; start < 5; ++start) forger.send(StartOf(forgersPlay));
      auto instant = forgersPlay;
      instant.clear_rounds();
      instant.set_gametime(1);
      auto wrong = forgersPlay;
      for (PlayedRound& round : *wrong.mutable_rounds()) {
        round.set_rightanswers(0);
        round.set_wronganswers(1);
        round.set_end(ROUND_MISTAKES);
      }
      auto skipped = forgersPlay;
      skipped.set_isskipped(true);
      for (const auto& trick : {instant, wrong, skipped}) settle(forger, trick);
      server.wait(std::max(childsPlay.gametime(), forgersPlay.gametime()) * kSecond);

      ++outcome.plays;
      if (!settle(child, childsPlay)) ++outcome.refused;
      // The forger settles its play, then the same time again and again on the starts left, and its tricks again.
      for (int again = 0; again < 3; ++again) settle(forger, forgersPlay);
      for (const auto& trick : {instant, wrong, skipped}) settle(forger, trick);
    }
  }
  outcome.seconds = (server.now() - begun) / kSecond;
  outcome.child = EarnedBy(server, child.user);
  outcome.forger = EarnedBy(server, forger.user);
  return outcome;
}

}  // namespace server::forged_hour
