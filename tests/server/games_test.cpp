#include <regex>

#include "net/tables/play_rules.h"
#include "tests/server/forged_hour.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

class GamesTest : public ServerTest {
 protected:
  /// A play of game 8 whose every round is answered rightly in two seconds, claiming more than the game's three
  /// medals ask.
  static RequestGameSettle_C2S Play(int grade, int score, bool isSkipped = false) {
    auto play = Make<RequestGameSettle_C2S>(
        "gameId: 8 gameDifficulty: {} score: {} gameTime: 60 gameType: GAME_MODE_FREE isSkipped: {}", grade, score,
        isSkipped);
    for (int place = 1; place <= 3; ++place)
      *play.add_gamecheck() = Make<MedalCurrentTask>("medalId: 1008{}{} currentCount: '999'", grade, place);
    return WithRounds(play, std::string(26, 'r'));
  }
  /// The play with a round for each letter: `r` answered rightly, `w` wrongly, `-` left to its clock, each in
  /// `seconds`.
  static RequestGameSettle_C2S WithRounds(RequestGameSettle_C2S play, std::string_view rounds, double seconds = 2) {
    play.clear_rounds();
    for (const char round : rounds) {
      PlayedRound& played = *play.add_rounds();
      played.set_rightanswers(round == 'r' ? 1 : 0);
      played.set_wronganswers(round == 'w' ? 1 : 0);
      played.set_milliseconds(static_cast<int>(seconds * 1000));
      played.set_end(round == 'r' ? ROUND_ANSWERED : round == 'w' ? ROUND_MISTAKES : ROUND_CLOCK);
    }
    return play;
  }
  static RequestStartGame_C2S StartOf(const RequestGameSettle_C2S& play) {
    return Make<RequestStartGame_C2S>("gameId: {} gameMode: GAME_MODE_FREE gameLevel: {}", play.gameid(),
                                      play.gamedifficulty());
  }
  /// Starts the play, lets its time pass, and settles it.
  RequestGameSettle_S2C Played(const Client& client, const RequestGameSettle_C2S& play) {
    client.Tell(StartOf(play));
    Wait(play.gametime() * kSecond);
    return client.Ask<RequestGameSettle_S2C>(play);
  }
  /// The refusal's reason, or nothing if the request was taken.
  static std::optional<std::string> RefusalOf(const Client& client, const google::protobuf::Message& request) {
    const Msg_S2C reply = client.Send(request);
    if (!reply.has_commonresult() || reply.commonresult().success()) return std::nullopt;
    return reply.commonresult().params();
  }
  /// What a settle may change, for a forged one to leave as it was.
  std::string AccountOf(const Client& client) {
    std::string account;
    As(client, [&](Call& call) {
      const Row counts = *call.db.First(
          "SELECT (SELECT count(*) FROM gamePlays WHERE user = ?1) AS plays, "
          "(SELECT count(*) FROM gameMedals WHERE user = ?1) AS medals, "
          "(SELECT count(*) FROM gameGrades WHERE user = ?1) AS grades, "
          "(SELECT count(*) FROM gameStarts WHERE user = ?1) AS starts, "
          "(SELECT count(*) FROM recordedGames WHERE user = ?1) AS recorded, "
          "(SELECT count(*) FROM abilityPlays WHERE user = ?1) AS abilities, "
          "(SELECT count(*) FROM wonMedals WHERE user = ?1) AS won",
          call.user);
      for (const char* name : {"plays", "medals", "grades", "starts", "recorded", "abilities", "won"})
        account += fmt::format("{} {}; ", name, counts.Long(name));
    });
    return account;
  }
};

// A settle's first task's data, a number that the app reckons, was kept as sent: 50 settles of 1 MB added 50 MB.
TEST_F(GamesTest, AFirstTasksDataIsAsLongAsANumberAtMost) {
  const Client client = SignIn();
  auto play = Play(1, 300);
  client.Tell(StartOf(play));
  Wait(play.gametime() * kSecond);
  play.set_firsttaskgamedata(std::string(1 << 20, '9'));
  EXPECT_EQ(client.ErrorOf(play), ERRPR_PARAM_ERROR);
  play.set_firsttaskgamedata("42");
  EXPECT_EQ(client.ErrorOf(play), std::nullopt);
}

TEST_F(GamesTest, TheFourthMedalUnlocksTheNextGradeOnce) {
  const Client client = SignIn();
  const auto startGrade2 = Make<RequestStartGame_C2S>("gameId: 8 gameMode: GAME_MODE_FREE gameLevel: 2");
  EXPECT_TRUE(client.ErrorOf(startGrade2));
  EXPECT_EQ(Played(client, Play(1, 100, true)).medalid_size(), 0);

  // Flawless, and 26 quick answers; the score of 300 is below the grade's par.
  const auto first = Played(client, Play(1, 300));
  EXPECT_EQ(first.medalid_size(), 2);
  EXPECT_EQ(first.gamelevel(), 0);
  // The high score, and the second of two plays.
  const auto second = Played(client, Play(1, 900));
  EXPECT_EQ(second.medalid_size(), 2);
  EXPECT_EQ(second.gamelevel(), 2);
  EXPECT_GT(std::stod(second.scale()), std::stod(first.scale()));
  ASSERT_EQ(second.scorelist_size(), 2);
  EXPECT_EQ(second.scorelist(1).score(), 300);

  const auto third = Played(client, Play(1, 0));
  EXPECT_EQ(third.gamelevel(), 0);
  EXPECT_EQ(third.maxgamelevel(), 2);
  EXPECT_FALSE(client.ErrorOf(startGrade2));
  const auto detail = client.Ask<RequestGameDetail_S2C>(Make<RequestGameDetail_C2S>("gameId: 8 gameLevel: 1"));
  EXPECT_TRUE(detail.ischooselevel());
  EXPECT_EQ(detail.scoremax(), 900);
  EXPECT_EQ(detail.newscore(), 0);
}

TEST_F(GamesTest, ALessonIsOfferedUntilItHasBeenSeen) {
  const Client client = SignIn();
  const auto start = Make<RequestStartGame_C2S>("gameId: 8 gameMode: GAME_MODE_FREE gameLevel: 1");
  EXPECT_TRUE(client.Ask<RequestStartGame_S2C>(start).isgameteach());
  client.Tell(Make<RequestTeachGuide_C2S>("typeId: 8 teachType: 2"));
  EXPECT_FALSE(client.Ask<RequestStartGame_S2C>(start).isgameteach());
}

TEST_F(GamesTest, RefusesResultsThatNoGameCanGive) {
  const Client client = SignIn();
  EXPECT_TRUE(client.ErrorOf(Play(8, 100)));
  EXPECT_TRUE(client.ErrorOf(Play(1, -1)));
  EXPECT_TRUE(client.ErrorOf(Make<RequestGameSettle_C2S>("gameId: 99 gameDifficulty: 1")));
}

// A forged client with a real account's token: a settle that answers no start of its game and grade, comes sooner
// than its play could have lasted, answers a start a second time, is at a grade that the account has not opened, or
// scores more than the grade's rounds can give, is refused by the rule that it breaks, and changes nothing.
TEST_F(GamesTest, AForgedSettleIsRefusedByTheRuleItBreaksAndChangesNothing) {
  const Client client = SignIn();
  const std::string untouched = AccountOf(client);
  const auto refused = [&](const RequestGameSettle_C2S& play, std::string_view rule) {
    SCOPED_TRACE(play.ShortDebugString());
    const std::string before = AccountOf(client);
    const std::optional<std::string> reason = RefusalOf(client, play);
    ASSERT_TRUE(reason);
    EXPECT_THAT(*reason, testing::HasSubstr(rule));
    EXPECT_EQ(AccountOf(client), before);
  };
  constexpr std::string_view kNoStart = "answers a start", kTooSoon = "no sooner than", kClosedGrade = "has opened",
                             kTooHigh = "rounds can give", kNoTime = "lasts from a second";
  // On every game, none after a start.
  for (int game = 1; game <= 21; ++game) {
    refused(Make<RequestGameSettle_C2S>("gameId: {} gameDifficulty: 1 score: 0 gameTime: 30 gameType: GAME_MODE_FREE "
                                        "isSkipped: false",
                                        game),
            kNoStart);
  }
  EXPECT_EQ(AccountOf(client), untouched);

  const RequestGameSettle_C2S play = Play(1, 300);
  client.Tell(StartOf(play));
  refused(play, kTooSoon);
  Wait(59 * kSecond);  // A second is the rounding of the play's time.
  auto instant = play;
  instant.set_gametime(0);
  refused(instant, kNoTime);
  auto another = play;
  another.set_gameid(12);
  another.set_score(0);
  another.clear_gamecheck();
  another.clear_rounds();
  refused(another, kNoStart);
  EXPECT_EQ(client.Ask<RequestGameSettle_S2C>(play).medalid_size(), 2);
  Wait(60 * kSecond);
  refused(play, kNoStart);  // Once.

  // The grade and the score come from the grade's own row of the tables, which the app reads too.
  EXPECT_TRUE(client.ErrorOf(StartOf(Play(7, 0))));
  refused(Play(7, 100), kClosedGrade);
  client.Tell(StartOf(play));
  Wait(60 * kSecond);
  refused(Play(1, 10'000'000), kTooHigh);
  int64_t topScore = 0;
  As(client, [&](Call& call) { topScore = call.tables.Find("Game8LevelConfig", 1)->at("TopScore"); });
  refused(Play(1, static_cast<int>(topScore) + 1), kTooHigh);
  EXPECT_FALSE(client.ErrorOf(Play(1, static_cast<int>(topScore))));
}

// What the trials of a forged client with a real token claimed, each refused by its rule or earning nothing, the
// account as it was.
TEST_F(GamesTest, APlayEarnsOnlyWhatItsRoundsAndItsTimeCouldHold) {
  const Client client = SignIn();
  const auto refused = [&](const RequestGameSettle_C2S& play, std::string_view rule, Time wait) {
    SCOPED_TRACE(play.ShortDebugString().substr(0, 200));
    client.Tell(StartOf(play));
    Wait(wait);
    const std::string before = AccountOf(client);
    const std::optional<std::string> reason = RefusalOf(client, play);
    ASSERT_TRUE(reason);
    EXPECT_THAT(*reason, testing::HasSubstr(rule));
    EXPECT_EQ(AccountOf(client), before);
  };
  // Every medal at once: a second after the start, with the top score and every count met.
  auto instant = Play(1, 1000);
  instant.set_gametime(1);
  refused(instant, "rounds last no longer", kSecond);
  refused(WithRounds(instant, ""), "as long as its rounds take", kSecond);
  auto tooFast = WithRounds(instant, std::string(26, 'r'), 0.05);
  refused(tooFast, "answers take their time", kSecond);
  auto crowded = WithRounds(instant, std::string(26, 'r'), 0.05);
  crowded.mutable_rounds(0)->set_rightanswers(5);
  refused(crowded, "no more answers than its seconds", kSecond);
  refused(WithRounds(Play(1, 1000), std::string(20, 'r')), "every round of its grade", 60 * kSecond);
  // A clocked game (game 2's 60 s), settled after 10.
  auto clocked =
      WithRounds(Make<RequestGameSettle_C2S>(
                     "gameId: 2 gameDifficulty: 1 score: 100 gameTime: 10 gameType: GAME_MODE_FREE isSkipped: false"),
                 "rrrrr-", 1.5);
  refused(clocked, "as long as its clock", 10 * kSecond);

  // Time claimed twice: forty starts, then forty settles of the same two minutes.
  auto twoMinutes = Play(1, 300);
  twoMinutes.set_gametime(120);
  for (int start = 0; start < 40; ++start) client.Tell(StartOf(twoMinutes));
  Wait(120 * kSecond);
  EXPECT_FALSE(client.ErrorOf(twoMinutes));
  for (int settle = 1; settle < 40; ++settle) refused(twoMinutes, "not another play's", 0);

  // A score of 0, or plays without a right answer, with every count claimed: nothing moves, practice neither.
  const auto plays = [&] {
    int64_t count = 0;
    As(client,
       [&](Call& call) { count = call.db.Number("SELECT count(*) FROM recordedGames WHERE user = ?", call.user); });
    return count;
  };
  const int64_t practised = plays();
  for (const auto& nothing :
       {WithRounds(Play(1, 0), std::string(26, 'r')), WithRounds(Play(1, 100), std::string(26, 'w')),
        WithRounds(Play(1, 100), std::string(26, '-'))}) {
    EXPECT_EQ(Played(client, nothing).medalid_size(), 0);
  }
  EXPECT_EQ(plays(), practised);
  // A count of 99999999999 for 26 quick answers, in a play of one: it counts one.
  const Client another = SignIn("13800000002");
  auto huge = Play(1, 300);
  huge.mutable_gamecheck(2)->set_currentcount("99999999999");
  EXPECT_EQ(Played(another, WithRounds(huge, "r" + std::string(25, '-'))).medalid_size(), 0);
  As(another, [&](Call& call) {
    EXPECT_EQ(call.db.Number("SELECT value FROM gameMedals WHERE user = ? AND medal = 100813", call.user), 1);
  });
}

// Every medal of the 21 games whose words promise a whole play ("每轮", "平均", "一局之中", "全部", "每次"): a play of
// one quick right answer and then idling to the end, and one of slow wrong answers but that one, meet none of them,
// as the app and the server reckon it alike. Both plays could have happened.
TEST_F(GamesTest, NoPlayOfOneRightAnswerMeetsAMedalThatPromisesTheWholePlay) {
  const Client client = SignIn();
  As(client, [&](Call& call) {
    const std::regex promisesWhole("每轮|平均|一局之中|全部|每次");
    // 平均每轮答错不到1次: wrong answers but one, each in a round of its own, keep to the letter of it.
    const std::regex countsMistakesOnly("答错不到");
    int checked = 0;
    for (const Json& medal : call.tables.Rows("TrainMedal")) {
      const int game = medal.at("GameId"), grade = medal.at("Grade"), rule = medal.at("AchievementTagsTypeId");
      const double term = medal.at("AchievementTerm");
      const std::string task = call.tables.ChineseText(medal.at("TagId").get<std::string>());
      // A medal counted over plays ("累计4轮…") takes what each play did, the one quick round of these too.
      if (!std::regex_search(task, promisesWhole) || medal.at("TargetMaxValue") != 1) continue;
      SCOPED_TRACE(fmt::format("game {} grade {}: {}", game, grade, task));
      const Json& level = *call.tables.Find(fmt::format("Game{}LevelConfig", game), grade);
      std::vector<Json> rounds;
      for (const std::string& id : Split(level.at("Rounds").get<std::string>())) {
        if (const auto number = ParseInteger(id))
          rounds.push_back(*call.tables.Find(fmt::format("Game{}RoundConfig", game), *number));
      }
      const PlayRules::Grade rules = PlayRules::Grade::Of(*call.tables.Find("gameconfig", game), level, rounds);
      // Rounds of a right answer, wrong ones, or none, each ended as such a round ends.
      struct Round {
        int right, wrong;
        double seconds;
      };
      const auto playOf = [&](const std::vector<Round>& played) {
        auto play = Make<RequestGameSettle_C2S>(
            "gameId: {} gameDifficulty: {} score: 10 gameTime: 1 gameType: GAME_MODE_FREE isSkipped: false", game,
            grade);
        double seconds = 0;
        for (const Round& round : played) {
          PlayedRound& each = *play.add_rounds();
          each.set_rightanswers(round.right);
          each.set_wronganswers(round.wrong);
          each.set_milliseconds(static_cast<int>(round.seconds * 1000));
          each.set_end(round.wrong > 0 ? ROUND_MISTAKES : round.right > 0 ? ROUND_ANSWERED : ROUND_CLOCK);
          seconds += round.seconds;
        }
        play.set_gametime(static_cast<int64_t>(std::ceil(seconds)));
        EXPECT_EQ(PlayRules::Impossible(play, rules), std::nullopt) << play.ShortDebugString();
        return play;
      };
      // Idling: to the level's clock, or through every other round to its own.
      std::vector<Round> idling = {{1, 0, 1}};
      if (rules.isLevelClocked) {
        idling.push_back({0, 0, std::max(rules.levelSeconds - 1, 5.0)});
      } else {
        idling.resize(rules.rows, {0, 0, 10});
      }
      const auto idle = playOf(idling);
      // Wrong answers until the hearts run out, or through every other round, the last holding what is left.
      const int wrongs = rules.hearts > 0 ? rules.hearts + 1 : rules.rows - 1;
      std::vector<Round> mistaken = {{1, 0, 1}};
      const int wrongRounds = rules.repeats ? wrongs : std::min(wrongs, rules.rows - 1);
      mistaken.resize(wrongRounds + 1, {0, 1, 200});
      mistaken.back().wrong += wrongs - wrongRounds;
      const auto wrong = playOf(mistaken);
      EXPECT_EQ(PlayRules::Most(rule, term, idle, rules), 0) << "one answer, then idling";
      if (!std::regex_search(task, countsMistakesOnly))
        EXPECT_EQ(PlayRules::Most(rule, term, wrong, rules), 0) << "wrong answers but one";
      ++checked;
    }
    EXPECT_GT(checked, 80);
  });
}

// 行云流水 of the sliding lines (平均每步用时不超过{term}秒) is the pace of a board's slides, which each round tells: a
// board solved in few slides, or a round that tells none (one step, the whole board), is slow, and a round of more
// slides than its seconds allow is refused.
TEST_F(GamesTest, AStepsPaceIsTheMeanOverTheSlidesThatTheRoundsTell) {
  const Client client = SignIn();
  As(client, [&](Call& call) {
    constexpr int kGame = 7, kStepPaceRule = 1015;
    for (const Json& medal : call.tables.Rows("TrainMedal")) {
      if (medal.at("GameId") != kGame || medal.at("AchievementTagsTypeId") != kStepPaceRule) continue;
      const int grade = medal.at("Grade");
      const double term = medal.at("AchievementTerm");
      SCOPED_TRACE(fmt::format("grade {}, {} s a slide", grade, term));
      const Json& level = *call.tables.Find(fmt::format("Game{}LevelConfig", kGame), grade);
      std::vector<Json> rounds;
      for (const std::string& id : Split(level.at("Rounds").get<std::string>())) {
        if (const auto number = ParseInteger(id))
          rounds.push_back(*call.tables.Find(fmt::format("Game{}RoundConfig", kGame), *number));
      }
      const PlayRules::Grade rules = PlayRules::Grade::Of(*call.tables.Find("gameconfig", kGame), level, rounds);
      const auto playOf = [&](std::optional<int> steps) {
        auto play = Make<RequestGameSettle_C2S>(
            "gameId: 7 gameDifficulty: {} score: 10 gameTime: {} gameType: GAME_MODE_FREE isSkipped: false", grade,
            rules.rows * 10);
        for (int round = 0; round < rules.rows; ++round) {
          PlayedRound& board = *play.add_rounds();
          board.set_rightanswers(1);
          board.set_wronganswers(0);
          board.set_milliseconds(10'000);
          board.set_end(ROUND_ANSWERED);
          if (steps) board.set_steps(*steps);
        }
        return play;
      };
      const int quick = static_cast<int>(10 / term) + 1, slow = static_cast<int>(10 / term) - 1;
      EXPECT_EQ(PlayRules::Most(kStepPaceRule, term, playOf(quick), rules), 1);
      for (const auto& slowly : {playOf(slow), playOf(std::nullopt)}) {
        EXPECT_EQ(PlayRules::Impossible(slowly, rules), std::nullopt);
        EXPECT_EQ(PlayRules::Most(kStepPaceRule, term, slowly, rules), 0);
      }
      EXPECT_THAT(PlayRules::Impossible(playOf(1000), rules).value_or(""), testing::HasSubstr("no more steps"));
    }
  });
}

// A forged client beside a perfect child for an hour (tests/server/forged_hour.h): it earns no more medals, grades,
// ability, ranking place or time trained, and neither trains for longer than the hour.
TEST_F(GamesTest, AnHourOfForgedPlayEarnsNoMoreThanAPerfectChilds) {
  const Client childsApp = SignIn("13800000011"), forgersApp = SignIn("13800000012");
  const auto accountOf = [&](const Client& client) {
    forged_hour::Account account{
        .send = [&client](const google::protobuf::Message& body) { return client.Send(body); }};
    As(client, [&](Call& call) { account.user = call.user; });
    return account;
  };
  forged_hour::Account child = accountOf(childsApp), forger = accountOf(forgersApp);
  const forged_hour::Server onServer{.transact = [&](const auto& work) { server->Transact(work); },
                                     .wait = [&](Time time) { Wait(time); },
                                     .now = [&] { return server->Now(); }};
  const forged_hour::Outcome hour = forged_hour::Play(onServer, child, forger, 3600 * kSecond);
  EXPECT_EQ(hour.refused, 0);
  EXPECT_GT(hour.plays, 100);
  EXPECT_LE(hour.forger.medals, hour.child.medals);
  EXPECT_LE(hour.forger.grades, hour.child.grades);
  EXPECT_LE(hour.forger.ability, hour.child.ability);
  EXPECT_GE(hour.forger.place, hour.child.place);
  EXPECT_LE(hour.forger.seconds, hour.child.seconds);
  EXPECT_LE(hour.child.seconds, hour.seconds);
}

}  // namespace
}  // namespace server
