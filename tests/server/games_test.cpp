#include "tests/server/server_test.h"

namespace server {
namespace {

class GamesTest : public ServerTest {
 protected:
  /// A play of game 8 that meets the three medals which the game counts.
  static RequestGameSettle_C2S Play(int grade, int score, bool isSkipped = false) {
    auto play = Make<RequestGameSettle_C2S>(
        "gameId: 8 gameDifficulty: {} score: {} gameType: GAME_MODE_FREE isSkipped: {}", grade, score, isSkipped);
    for (int place = 1; place <= 3; ++place)
      *play.add_gamecheck() = Make<MedalCurrentTask>("medalId: 1008{}{} currentCount: '999'", grade, place);
    return play;
  }
};

TEST_F(GamesTest, TheFourthMedalUnlocksTheNextGradeOnce) {
  const Client client = SignIn();
  const auto startGrade2 = Make<RequestStartGame_C2S>("gameId: 8 gameMode: GAME_MODE_FREE gameLevel: 2");
  EXPECT_TRUE(client.ErrorOf(startGrade2));
  EXPECT_EQ(client.Ask<RequestGameSettle_S2C>(Play(1, 100, true)).medalid_size(), 0);
  EXPECT_EQ(client.Ask<RequestGameSettle_S2C>(Play(2, 200)).medalid_size(), 0);

  const auto first = client.Ask<RequestGameSettle_S2C>(Play(1, 300));
  EXPECT_EQ(first.medalid_size(), 3);
  EXPECT_EQ(first.gamelevel(), 0);
  const auto second = client.Ask<RequestGameSettle_S2C>(Play(1, 900));
  EXPECT_EQ(second.medalid_size(), 1);
  EXPECT_EQ(second.gamelevel(), 2);
  EXPECT_GT(std::stod(second.scale()), std::stod(first.scale()));
  ASSERT_EQ(second.scorelist_size(), 3);
  EXPECT_EQ(second.scorelist(2).score(), 300);

  const auto third = client.Ask<RequestGameSettle_S2C>(Play(1, 0));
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

}  // namespace
}  // namespace server
