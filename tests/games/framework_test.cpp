#include <gmock/gmock.h>

#include <ranges>

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/media/picture.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/capture.h"
#include "engine/ui/text.h"
#include "games/framework/combo_manager.h"
#include "games/framework/draw_until.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"
#include "games/framework/game_settle_node.h"
#include "games/framework/game_top.h"
#include "net/socket_client.h"
#include "server/core/call.h"
#include "server/server.h"
#include "tests/games/game_bot.h"
#include "util/json_utils.h"
#include "widgets/chart/broken_line_diagram.h"

using namespace Games;
using testing::ElementsAre;

namespace {

LevelConfig LevelWith(const char* rounds) {
  return {{{"Level", 1}, {"Rounds", rounds}, {"ErrorTimes", 3}, {"ParScore", 100}, {"TopScore", 300}},
          GameTimeType::RoundPositive};
}

TEST(GameTables, AStarRepeatsTheLastRoundButIsNoRound) {
  EXPECT_THAT(LevelWith("3,4,*").roundsIDs, ElementsAre(3, 4));
  EXPECT_TRUE(LevelWith("3,*").allowRepeatLastRoundConfig);
  EXPECT_FALSE(LevelWith("").allowRepeatLastRoundConfig);
  for (const char* rounds : {"*", "1,,2", "1.5"}) EXPECT_ANY_THROW(LevelWith(rounds)) << rounds;
}

TEST(GameTables, ARowThatItsGeneratorCannotMeetIsRefused) {
  Driver driver(GameBot::Quick());
  Json row = Games::Catalogue::GetTable(12, "RoundConfig").at(0);
  EXPECT_NO_THROW(GameTables::CheckRoundRow(12, row));
  // Forty circles, each with a number of its own, from thirty numbers.
  row["TotalNum"] = 40;
  row["ValueRange"] = "1,30";
  EXPECT_ANY_THROW(GameTables::CheckRoundRow(12, row));
}

TEST(GameTables, AGeneratorGivesUpOnARuleThatNoDrawMeets) {
  int draws = 0;
  const auto count = [&] { return ++draws; };
  EXPECT_EQ(DrawUntil(count, [](int drawn) { return drawn % 7 == 0; }, "a multiple of seven"), 7);
  draws = 0;
  EXPECT_THROW(DrawUntil(count, [](int drawn) { return drawn < 0; }, "a negative count", 50), std::runtime_error);
  EXPECT_EQ(draws, 50);
}

TEST(GameTables, AMapTableIsReadByThePlaceOfItsColumns) {
  // The names are the table's own, and say nothing: only their order counts.
  const Json row = Json::parse(R"({"A": 3, "B": 2, "C": 4, "D": "100,80", "E": "10,20", "F": 5, "G": 30})");
  const MapConfig map(row);
  EXPECT_EQ(std::tuple(map.id, map.rowCount, map.columnCount), std::tuple(3, 2, 4));
  EXPECT_EQ(std::pair(map.cellSize, map.spacing), std::pair(Vec2(100, 80), Vec2(10, 20)));
  EXPECT_EQ(std::pair(map.padding, map.margin), std::pair(5.f, 30.f));
  // Four cells and three gaps across, and two and one down, with the padding round them: 440 by 190, halved to fit.
  const GridLayoutGroupModel grid = GridLayoutGroupModel::FromMapConfig(map, {220, 1000});
  EXPECT_EQ(std::pair(grid.size, grid.cellSize), std::pair(Vec2(220, 95), Vec2(50, 40)));
  EXPECT_ANY_THROW(MapConfig(Json::parse(R"({"A": 3, "B": 2})")));
}

TEST(GameTables, AGridFitsItsTighterSide) {
  const GridLayoutGroupModel grid(2, 3, {100, 100}, {20, 20}, 5, {175, 1000});
  EXPECT_EQ(grid.size, Vec2(175, 115));
  EXPECT_EQ(grid.cellSize, Vec2(50));
  EXPECT_EQ(grid.padding, 2);
}

TEST(GameScreens, TheClockShowsTenthsOnlyInItsLastSecond) {
  const std::pair<float, const char*> cases[] = {
      {0.05f, "0S"}, {0.46f, "0.5S"}, {37.9f, "37S"}, {1000, "999+S"}, {-1000, "-999-S"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text);
}

TEST(GameScreens, TheChartAlwaysHasSevenScores) {
  protocol::RequestGameSettle_S2C result;
  for (const int score : {10, 20}) result.add_scorelist()->set_score(score);
  EXPECT_THAT(ChartScores(result, 30), ElementsAre(0, 0, 0, 0, 10, 20, 30));
  for (const int score : {1, 2, 3, 4, 5}) result.add_scorelist()->set_score(score);
  EXPECT_THAT(ChartScores(result, 30), ElementsAre(20, 1, 2, 3, 4, 5, 30));
}

/// The relative luminance of most of the area, from 0 for black to 1 for white: its backdrop, under what is written on
/// it.
float MedianLuminance(const Picture& picture) {
  std::vector<float> values;
  for (const Pixel pixel : picture.Pixels()) {
    const auto linear = [](uint8_t byte) {
      const float channel = byte / 255.f;
      return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    values.push_back(0.2126f * linear(pixel.r) + 0.7152f * linear(pixel.g) + 0.0722f * linear(pixel.b));
  }
  std::ranges::nth_element(values, values.begin() + values.size() / 2);
  return values[values.size() / 2];
}

// A board whose numbers overflow their buttons, or whose controls cover one another, fails here, in the middle of a
// round, at the first grade and the last and at each of the sizes.
TEST(GameBoards, EveryBoardPassesTheAuditInMidRound) {
  for (const glm::ivec2 size : {glm::ivec2{540, 960}, {540, 1170}, {768, 1024}}) {
    DriverOptions options = GameBot::Quick();
    options.app.engine.windowSize = size;
    Driver driver(options);
    driver.Run("signin");
    for (const int id : Games::Catalogue::GameIDs()) {
      for (const int grade : {1, 7}) {
        SCOPED_TRACE(Format("game {0} at grade {1}, {2}x{3}", id, grade, size.x, size.y));
        GameManager::Instance()->ChooseForTest(id, grade);
        GameManager::Instance()->isReplay = true;
        Game::Play();
        driver.WaitFor("the first round", [] { return Game::Current()->IsGaming(); }, 60);
        driver.Wait(1);
        try {
          driver.Audit();
        } catch (const std::exception& fault) {
          ADD_FAILURE() << fault.what();
        }
        // The white top bar stands on a backdrop dark enough to read it by: a contrast of at least 3 to 1.
        const Picture top = CaptureScreen(Game::GetGameNode()->gameTop->Host()->WorldRect(), 0.25f);
        EXPECT_GE(1.05f / (MedianLuminance(top) + 0.05f), 3);
      }
    }
    driver.Run("tap openMenuButton\ntap gameQuitButton\ngone GameNode");
  }
}

/// The framework's rules, seen through the colour words game, which the tests answer for.
class GameFramework : public testing::Test {
 protected:
  static float Score() { return Game::GetGameNode()->CurrentScore(); }

  GameBot bot{8};
  Driver& driver = bot.driver;
};

TEST_F(GameFramework, ScoreComboClockAndHeartsFollowTheTables) {
  bot.Start(1);
  const Ref<Game> game = Game::Current();
  const RoundConfig& round = game->GetRoundConfig();
  const Ref<ComboManager> combo = ComboManager::Instance();
  game->Correct(4);
  EXPECT_FLOAT_EQ(Score(), round.correctScore * (1 + 1 + 1.5f + 1.5f));
  EXPECT_EQ(std::pair(combo->ActivePointsCount(), combo->PointsCount()), std::pair(1, 3));
  game->Correct(20);
  EXPECT_EQ(combo->ActivePointsCount(), combo->PointsCount());

  const float score = Score(), time = GameManager::Instance()->mainTimer->Time();
  game->Incorrect();
  EXPECT_FLOAT_EQ(Score(), score - round.incorrectScore);
  EXPECT_FLOAT_EQ(GameManager::Instance()->mainTimer->Time(), time - round.punishTime);
  EXPECT_EQ(combo->ScoreMultiplier(), 1);
  EXPECT_EQ(std::pair(game->Rounds().Streak().Current(), game->Rounds().Streak().Best()), std::pair(0, 24));

  game->Incorrect(game->GetLevelConfig().incorrectTimeMaxValue - 1);
  EXPECT_FALSE(game->Rounds().IsIncorrectTimeUp());
  game->Incorrect();
  driver.See("GameSettleNode");
}

TEST_F(GameFramework, AFirstPlayThatScoresNothingIsOnItsResultsChart) {
  bot.Start(1);
  Game::Current()->Incorrect(Game::Current()->GetLevelConfig().incorrectTimeMaxValue);
  driver.See("GameSettleNode");
  const auto chart = driver.See("brokenLineDiagram1")->GetComponent<BrokenLineDiagram>();
  driver.WaitFor("the chart's points", [&] { return !chart->listLine.empty(); });
  EXPECT_EQ(chart->listLine.back()->valueTxt->GetText(), "0");
  EXPECT_FALSE(chart->m_NoDataline->IsActive());
}

TEST_F(GameFramework, ASkippedRoundPaysNoBonusAndTheGameCanTellWhy) {
  bot.Start(1);
  const Ref<Game> game = Game::Current();
  game->Correct();
  game->OnGameTopSkipButtonClick();
  driver.WaitFor("the next round", [&] { return game->RoundIndex() == 1; });
  EXPECT_EQ(game->Rounds().LastEnd(), Game::RoundEnd::Skipped);
  EXPECT_FLOAT_EQ(Score(), game->GetRoundConfig().correctScore);
}

TEST_F(GameFramework, QuittingOrReplayingAtAnyMomentIsClean) {
  for (const double seconds : {0.1, 1.5, 3.2, 3.6, 9.2, 10.2}) {
    driver.Run("game 8 1");
    driver.Wait(seconds);
    driver.Run("game 8 1");
    driver.Wait(seconds);
    driver.Run("tap openMenuButton\ntap gameQuitButton\ngone GameNode");
    EXPECT_FALSE(GameManager::Instance()->mainTimer->timing);
  }
}

// A game that lets the player choose what to train with shows a cover for each choice, not a blank card.
TEST_F(GameFramework, EveryChoiceOfContentHasItsCover) {
  int choosing = 0;
  for (const int id : Games::Catalogue::GameIDs()) {
    const int choices = Games::Catalogue::GetGameConfig(id)->languageSwitchable;
    if (choices < 2) continue;
    ++choosing;
    const BundlePtr covers = BundleManager::Instance()->GetBundle(Games::Catalogue::GetFolder(id) + "/Sprite/ModelPic");
    ASSERT_TRUE(covers) << id;
    EXPECT_GE(std::ssize(covers->Sprites()), choices) << id;
  }
  EXPECT_GT(choosing, 1);
}

TEST_F(GameFramework, EveryGameCanBeAbandonedInMidAnimation) {
  for (const int id : Games::Catalogue::GameIDs()) {
    for (const double seconds : {3.1, 3.4, 4.3, 5.6}) {
      GameManager::Instance()->ChooseForTest(id, 1);
      GameManager::Instance()->isReplay = true;
      Games::Game::Play();
      driver.Wait(seconds);
      driver.Run("tap 540 800");
    }
    driver.Run("tap openMenuButton\ntap gameQuitButton\ngone GameNode\nwait 3");
  }
}

TEST_F(GameFramework, NoGamePaysABonusForARoundWithAMistake) {
  constexpr int kLibrarian = 17;
  constexpr int kTurningPieces = 15;
  constexpr int kSpinningDisc = 18;
  constexpr int kSlidingLines = 7;
  for (const int id : Games::Catalogue::GameIDs()) {
    SCOPED_TRACE(Format("game {0}", id));
    GameManager::Instance()->ChooseForTest(id, 1);
    GameManager::Instance()->isReplay = true;
    Game::Play();
    const Ref<Game> game = Game::Current();
    driver.WaitFor("the first round", [&] { return game->IsGaming(); }, 60);
    driver.WaitFor("the round's end", [&] { return !MakeMove(driver, PlayerSkill::Bad) && !game->IsGaming(); }, 60);
    // A dart thrown at an empty disc cannot miss: the first round runs out of time, with no more than that dart's
    // points.
    if (id == kSpinningDisc) {
      EXPECT_EQ(game->Rounds().LastEnd(), Game::RoundEnd::Clock);
      EXPECT_LE(Score(), game->GetRoundConfig().correctScore);
      continue;
    }
    // Pieces have no wrong places: a slow round still ends answered, with its points but without its bonus.
    if (id == kTurningPieces) {
      EXPECT_EQ(game->Rounds().LastEnd(), Game::RoundEnd::Answered);
      EXPECT_LE(Score(), game->GetRoundConfig().correctScore);
      continue;
    }
    // A slide is never wrong: the player who cannot solve the board skips it, and it scores nothing.
    if (id == kSlidingLines) {
      EXPECT_EQ(game->Rounds().LastEnd(), Game::RoundEnd::Skipped);
      EXPECT_EQ(Score(), 0);
      continue;
    }
    // The librarian's wrong picks are no mistakes: they only take slots, and the round scores nothing.
    EXPECT_EQ(game->Rounds().LastEnd(), id == kLibrarian ? Game::RoundEnd::Answered : Game::RoundEnd::Mistakes);
    EXPECT_EQ(Score(), 0);
  }
}

/// The medals of the grade whose task names seconds: answering quickly.
std::vector<int64_t> PaceMedals(int gameId, int grade) {
  std::vector<int64_t> medals;
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::TrainMedal)) {
    if (TryGetInt(row, "GameId") == gameId && TryGetInt(row, "Grade") == grade &&
        Tr(TryGetString(row, "TagId")).find("秒") != std::string::npos)
      medals.push_back(ParseLong(TryGetString(row, "MedalId")));
  }
  return medals;
}

// However quick, a play without a right answer moves no medal of pace on, at the first grade or the last. A game whose
// poor player still answers some rounds rightly, as the turning pieces' slow one does, is timed by those rounds alone.
TEST_F(GameFramework, NoGameGivesAPaceMedalForLosing) {
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  int paced = 0, lost = 0;
  for (const int id : Games::Catalogue::GameIDs()) {
    for (const int grade : {1, 7}) {
      SCOPED_TRACE(Format("game {0} at grade {1}", id, grade));
      const std::vector<int64_t> medals = PaceMedals(id, grade);
      paced += !medals.empty();
      NodeManager::CloseNode("MedalGetNewNode", false);
      NodeManager::CloseNode("GameSettleNode", false);
      GameManager::Instance()->isReplay = true;
      StartGame(driver, id, grade);
      int rights = 0;
      driver.WaitFor(
          "the result",
          [&] {
            if (!Game::Current()) return true;
            rights = std::max(rights, Game::Current()->Rounds().Streak().Best());
            MakeMove(driver, PlayerSkill::Bad);
            return false;
          },
          600);
      driver.See("GameSettleNode");
      if (rights > 0) continue;
      lost += !medals.empty();
      driver.Server().Control().Transact([&](server::Call& call) {
        for (const int64_t medal : medals) {
          EXPECT_EQ(call.db.Number("SELECT COALESCE(MAX(value), 0) FROM gameMedals WHERE user = ? AND medal = ?", user,
                                   medal),
                    0)
              << medal;
        }
      });
    }
  }
  EXPECT_GT(paced, 20);
  EXPECT_GT(lost, 30);
}

// Whatever a game counts, a play in which the child touches nothing wins no medal and is no practice: none of the
// grade's four medals, as its detail screen lists them, moves on, nor do the plays that the account's medals count.
// A play of wrong answers alone is practice, but wins no medal either. At the first grade and the last of every game.
TEST_F(GameFramework, APlayWithoutARightAnswerWinsNothing) {
  constexpr int kPracticeRule = 1004;
  constexpr double kLongestUntouchedPlay = 400;
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  const auto value = [&](int64_t medal) {
    int64_t found = 0;
    driver.Server().Control().Transact([&](server::Call& call) {
      found =
          call.db.Number("SELECT COALESCE(MAX(value), 0) FROM gameMedals WHERE user = ? AND medal = ?", user, medal);
    });
    return found;
  };
  const auto plays = [&] {
    int64_t count = 0;
    driver.Server().Control().Transact(
        [&](server::Call& call) { count = call.db.Number("SELECT count(*) FROM recordedGames WHERE user = ?", user); });
    return count;
  };
  int untouched = 0, wrong = 0;
  for (const int id : Games::Catalogue::GameIDs()) {
    for (const int grade : {1, 7}) {
      SCOPED_TRACE(Format("game {0} at grade {1}", id, grade));
      std::map<int64_t, int> medals;  // To the rule of each.
      for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::TrainMedal)) {
        if (TryGetInt(row, "GameId") == id && TryGetInt(row, "Grade") == grade)
          medals[ParseLong(TryGetString(row, "MedalId"))] = TryGetInt(row, "AchievementTagsTypeId");
      }
      ASSERT_EQ(medals.size(), 4u);
      ASSERT_EQ(std::ranges::count(medals | std::views::values, kPracticeRule), 1);

      for (const bool isUntouched : {true, false}) {
        SCOPED_TRACE(isUntouched ? "untouched" : "wrong answers only");
        NodeManager::CloseNode("MedalGetNewNode", false);
        NodeManager::CloseNode("GameSettleNode", false);
        const int64_t playsBefore = plays();
        GameManager::Instance()->isReplay = true;
        StartGame(driver, id, grade);
        int rights = 0;
        bool isOver = false;
        for (int frame = 0; frame < kLongestUntouchedPlay * driver.Options().fps; ++frame) {
          if ((isOver = !Game::Current())) break;
          rights = std::max(rights, Game::Current()->Rounds().RightAnswers());
          if (!isUntouched) MakeMove(driver, PlayerSkill::Bad);
          driver.Step();
        }
        // A game that waits for the child, without a clock, has no untouched end.
        if (!isOver) {
          driver.Run("tap openMenuButton\ntap gameQuitButton\ngone GameNode");
          continue;
        }
        driver.See("GameSettleNode");
        if (rights > 0) continue;
        (isUntouched ? untouched : wrong) += 1;
        if (isUntouched) EXPECT_EQ(plays(), playsBefore);
        for (const auto& [medal, rule] : medals) {
          if (isUntouched || rule != kPracticeRule) EXPECT_EQ(value(medal), 0) << medal;
        }
      }
    }
  }
  EXPECT_GT(untouched, 20);
  EXPECT_GT(wrong, 20);
}

// Plays that get everything right win, within a few, every medal that the game counts, at the first grade and the
// last: a medal that no play can win would keep its grade from ever being passed.
TEST_F(GameFramework, FaultlessPlaysWinEveryMedalThatTheGameCounts) {
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  // A medal counted over plays, as twenty quick answers, takes four plays of six rounds.
  constexpr int kPlays = 4;
  for (const int id : Games::Catalogue::GameIDs()) {
    for (const int grade : {1, 7}) {
      SCOPED_TRACE(Format("game {0} at grade {1}", id, grade));
      // The server counts the fourth medal of a grade, from the plays alone.
      std::map<int64_t, int> targets;
      for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::TrainMedal)) {
        const int64_t medal = ParseLong(TryGetString(row, "MedalId"));
        if (TryGetInt(row, "GameId") == id && TryGetInt(row, "Grade") == grade && medal % 10 != 4)
          targets[medal] = TryGetInt(row, "TargetMaxValue", 1);
      }
      ASSERT_EQ(targets.size(), 3u);
      const auto unwon = [&] {
        std::vector<int64_t> medals;
        driver.Server().Control().Transact([&](server::Call& call) {
          for (const auto& [medal, target] : targets) {
            if (call.db.Number("SELECT COALESCE(MAX(value), 0) FROM gameMedals WHERE user = ? AND medal = ?", user,
                               medal) < target)
              medals.push_back(medal);
          }
        });
        return medals;
      };
      for (int play = 0; play < kPlays && !unwon().empty(); ++play) {
        NodeManager::CloseNode("MedalGetNewNode", false);
        NodeManager::CloseNode("GameSettleNode", false);
        GameManager::Instance()->isReplay = true;
        StartGame(driver, id, grade);
        driver.WaitFor(
            "the result",
            [&] {
              if (!Game::Current()) return true;
              MakeMove(driver, PlayerSkill::Good);
              return false;
            },
            600);
        driver.See("GameSettleNode");
      }
      EXPECT_THAT(unwon(), testing::IsEmpty());
    }
  }
}

// A result that comes late, once the player has played again or has left the game, is not shown over what they do
// now: the new play goes on, and the game's page stays.
TEST_F(GameFramework, ALateResultLeavesThePlayerWhereTheyAre) {
  constexpr int kSettle = 10060;
  server::Server& server = driver.Server().Control();
  for (const bool isPlayedAgain : {true, false}) {
    SCOPED_TRACE(isPlayedAgain ? "played again" : "left");
    server.Hold(kSettle);
    StartGame(driver, 8, 1);
    driver.WaitFor(
        "the result's request",
        [&] {
          MakeMove(driver, PlayerSkill::Good);
          return server.HeldCount() > 0;
        },
        600);
    driver.Run(isPlayedAgain ? "tap openMenuButton\ntap replayButton" : "tap openMenuButton\ntap gameQuitButton");
    driver.Gone("GameMenuNode");
    server.Release(kSettle);
    driver.Wait(2);
    if (isPlayedAgain) {
      driver.WaitFor("the new play's first round", [] { return Game::Current() && Game::Current()->IsGaming(); }, 30);
      driver.Gone("GameSettleNode", 0);
      driver.Run("tap openMenuButton\ntap gameQuitButton\ngone GameNode");
    } else {
      driver.Gone("GameSettleNode", 0);
      EXPECT_FALSE(Game::Current());
    }
  }
}

// The back key in a running game opens its menu, as the menu button does, and closes it again: it does not leave.
TEST_F(GameFramework, TheBackKeyOpensTheMenuRatherThanLeaving) {
  bot.Start(1);
  const Ref<Game> game = Game::Current();
  driver.Run("key back\nsee GameMenuNode\nwait 1\nkey back\ngone GameMenuNode\nsee GameNode");
  EXPECT_EQ(Game::Current(), game);
  EXPECT_TRUE(game->IsGaming());
}

TEST_F(GameFramework, RoutinesOnTheSharedRunnerEndWithTheirGame) {
  bot.Start(1);
  int frames = 0;
  const auto count = [](int& frames) -> Routine {
    for (;;) {
      ++frames;
      co_await NextFrame();
    }
  };
  const Routine routine = Game::Current()->StartOnRunner(count(frames));
  driver.Step(3);
  EXPECT_GT(frames, 0);
  driver.Run("tap openMenuButton\ntap gameQuitButton\ngone GameNode");
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(GameFramework, EachUserHasAnOrderOfTheirOwn) {
  const std::string userId = UserInfoModel::Instance()->UserId();
  GameManager::StoreGameOrder({{30, {{1, 14, 30}, {1, 8, 30}}}});
  GameManager::Instance()->ChooseForTest(8, 1);
  GameManager::Instance()->RequestPlay();
  EXPECT_EQ(GameManager::GameOrder().at(30).front().gameId, 8);
  UserInfoModel::Instance()->simpleUserInfo.userId = userId + "0";
  EXPECT_TRUE(GameManager::GameOrder().empty());
}

TEST(GameOrder, KeepsTheUsersOrderAndShowsAGameAddedSince) {
  const auto ids = [](const std::vector<GameModal>& games) {
    std::vector<int> listed;
    for (const GameModal& game : games) listed.push_back(game.gameId);
    return listed;
  };
  const GameManager::Order table = {{30, {{1, 8, 30}, {1, 14, 30}, {1, 22, 30}}}, {10, {{1, 1, 10}}}};
  // The user played game 14 last; game 99 has left the table, and game 22 has joined it.
  const GameManager::Order stored = {{30, {{1, 14, 30}, {1, 99, 30}, {1, 8, 30}}}};
  const GameManager::Order order = GameManager::InStoredOrder(table, stored);
  EXPECT_EQ(ids(order.at(30)), (std::vector{14, 8, 22}));
  EXPECT_EQ(ids(order.at(10)), (std::vector{1}));
  EXPECT_EQ(ids(GameManager::InStoredOrder(table, {}).at(30)), (std::vector{8, 14, 22}));
}

}  // namespace

namespace {

/// A quick start, then the clock left to run out; at its end the socket breaks and comes back, or stays shut, or the
/// app is put away long enough for the socket to close, and comes back. The result shows all the same, once the app is
/// in front: the settlement goes by the gate and waits for no socket.
TEST(GameEnd, TheTimesEndSettlesWhateverTheSocketDoes) {
  enum class Socket { Reconnects, StaysShut, ClosesWhileAway };
  for (const Socket socket : {Socket::Reconnects, Socket::StaysShut, Socket::ClosesWhileAway}) {
    SCOPED_TRACE(static_cast<int>(socket));
    GameBot bot(2);
    Driver& driver = bot.driver;
    bot.Start(1);
    const Ref<GameManager::Timer> clock = GameManager::Instance()->mainTimer;
    driver.WaitFor(
        "a quick start",
        [&] {
          MakeMove(driver, PlayerSkill::Good);
          return clock->Time() < 45;
        },
        60);
    driver.WaitFor("the clock's last moment", [&] { return clock->Time() < 0.3f; }, 60);
    switch (socket) {
      case Socket::Reconnects:
        driver.Server().Control().Stop();
        driver.Step(2);
        driver.Server().Control().Start();
        break;
      case Socket::StaysShut: SocketClient::Instance()->CloseSocket(); break;
      case Socket::ClosesWhileAway:
        driver.Send(FocusInput{false});
        driver.Wait(25);
        driver.Gone("GameSettleNode", 0);
        driver.Send(FocusInput{true});
        break;
    }
    driver.See("GameSettleNode", 20);
  }
}

}  // namespace
