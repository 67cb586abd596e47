#include "tests/server/server_test.h"

namespace server {
namespace {

class GamesTest : public ServerTest {
 protected:
  /// A play of game 8 that meets the three medals which the game counts.
  static RequestGameSettle_C2S Play(int grade, int score, bool isSkipped = false) {
    auto play = Make<RequestGameSettle_C2S>(
        "gameId: 8 gameDifficulty: {} score: {} gameTime: 60 gameType: GAME_MODE_FREE isSkipped: {}", grade, score,
        isSkipped);
    for (int place = 1; place <= 3; ++place)
      *play.add_gamecheck() = Make<MedalCurrentTask>("medalId: 1008{}{} currentCount: '999'", grade, place);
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

  const auto first = Played(client, Play(1, 300));
  EXPECT_EQ(first.medalid_size(), 3);
  EXPECT_EQ(first.gamelevel(), 0);
  const auto second = Played(client, Play(1, 900));
  EXPECT_EQ(second.medalid_size(), 1);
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
  refused(another, kNoStart);
  EXPECT_EQ(client.Ask<RequestGameSettle_S2C>(play).medalid_size(), 3);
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

}  // namespace
}  // namespace server
