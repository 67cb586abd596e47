#include "games/game19_number_runner/game19.h"

#include "devtools/drive/screen_query.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "games/framework/game_node.h"
#include "tests/games/game_bot.h"

using Games::Game19;

namespace {

Json Row(float runSpeed, float jumpTime, float refresh, float birds) {
  return Json{{"RoundId", 1},
              {"CorrectScore", 10},
              {"IncorrectScore", 10},
              {"PunishTime", 3},
              {"TotalNum", 4},
              {"MovingNum", 1},
              {"MovingSpeed", 0.1},
              {"ValueRange", "1,20"},
              {"GraphicalRange", "0.55,1.2"},
              {"GraphicalCloseUp", 0.07},
              {"RunSpeed", runSpeed},
              {"BgSpeed", 0.1},
              {"ObstacleRefreshTime", refresh},
              {"ObstacleFly", birds},
              {"ObstacleCorrectScore", 5},
              {"ObstacleIncorrectScore", 10},
              {"JumpTime", jumpTime}};
}

/// What the audit finds of the runner drawing a plain rectangle in place of its picture.
std::vector<std::string> MissingPictures() {
  std::vector<std::string> missing;
  for (const std::string& fault : ScreenQuery::Audit()) {
    if (fault.find("picture is missing") != std::string::npos) missing.push_back(fault);
  }
  return missing;
}

TEST(Game19, EveryGradeCanBeWonAndLost) { GameBot(19).PlayEveryGrade(); }

/// A jump must outlast an obstacle passing under the runner, and the next obstacle must come after the landing.
TEST(Game19, ARowWhoseJumpsCannotClearItsObstaclesIsRefused) {
  EXPECT_NO_THROW(Games::GameTables::CheckRoundRow(19, Row(0.4f, 0.8f, 2.5f, 0.3f)));
  for (const Json& row : {Row(0.4f, 0.3f, 2.5f, 0.3f), Row(0.4f, 0.8f, 0.9f, 0.3f), Row(0.4f, 0.8f, 2.5f, 1.5f)})
    EXPECT_ANY_THROW(Games::GameTables::CheckRoundRow(19, row)) << row.dump();
}

/// However few frames a second, an obstacle that the runner does not jump touches it rather than passing through:
/// the runner tumbles, and the obstacle neither counts as passed nor scores; one that is jumped goes by and scores. The
/// runner shows its own picture for each.
TEST(Game19, AnObstacleLeftUnjumpedTripsTheRunnerAtAnyFrameRate) {
  for (const int fps : {30, 60, 120}) {
    SCOPED_TRACE(Format("{0} frames a second", fps));
    DriverOptions options = GameBot::Quick();
    options.fps = fps;
    GameBot bot(19, options);
    bot.Start(7);
    const Game19& game = GameBot::Current<Game19>();
    bot.driver.WaitFor(
        "an obstacle near",
        [&] {
          const auto coming = game.SecondsToNextObstacle();
          return coming && *coming < 0.05f;
        },
        20);
    const float score = Game19::GetGameNode()->CurrentScore();
    bot.driver.WaitFor("the tumble", [&] { return game.IsPaused(); }, 3);
    EXPECT_LE(Game19::GetGameNode()->CurrentScore(), score);
    EXPECT_THAT(MissingPictures(), testing::IsEmpty()) << "tumbling";
    // What tripped the runner is knocked over, or pushed on if it flies.
    Ref<Games::Game19BgMove> touched;
    for (const auto& obstacle : game.Host()->GetComponentsInChildren<Games::Game19BgMove>()) {
      if (obstacle->isBarrier && !obstacle->isRight) touched = obstacle;
    }
    ASSERT_TRUE(touched);
    const Vec2 touchedAt = touched->Host()->Position();
    bot.driver.Wait(0.5);
    if (touched->isBird) {
      EXPECT_GT(touched->Host()->Position().x, touchedAt.x);
    } else {
      EXPECT_NEAR(touched->Host()->Rotation(), -90, 1);
    }

    bot.driver.WaitFor("the runner up again", [&] { return !game.IsPaused() && game.CanJump(); }, 5);
    const int passed = game.BarriersPassed();
    bot.driver.WaitFor(
        "a jump over the next",
        [&] {
          const auto coming = game.SecondsToNextObstacle();
          const float lead = (game.Round().JumpTime - Games::PassingSeconds(game.BarrierSpeedUnits())) / 2;
          if (coming && *coming <= lead && game.CanJump()) GameBot::Tap(bot.driver, game.JumpButton());
          return game.IsJumping();
        },
        20);
    EXPECT_THAT(MissingPictures(), testing::IsEmpty()) << "jumping";
    bot.driver.WaitFor("it goes by", [&] { return game.BarriersPassed() > passed; }, 10);
    EXPECT_FALSE(game.IsPaused());
  }
}

/// Each kind of obstacle, as it comes by, reaches into the body of a runner on the ground, and passes under one that
/// has just jumped.
TEST(Game19, EveryKindOfObstacleIsInTheWayOfARunnerOnTheGroundAndBelowAJump) {
  GameBot bot(19);
  bot.Start(1);
  const Game19& game = GameBot::Current<Game19>();
  const Geometry::Figure body = game.Body()->WorldFigure();
  Geometry::Figure jumped = body;
  for (Vec2& point : jumped.points) point.y += Games::kJumpLift;
  const auto kinds = game.Host()->GetComponentsInChildren<PolygonCollider2D>(Search::IncludeInactive);
  ASSERT_EQ(kinds.size(), 4);
  for (const Ref<PolygonCollider2D>& kind : kinds) {
    SCOPED_TRACE(kind->Host()->Path());
    Geometry::Figure obstacle = kind->WorldFigure();
    const float across = body.Bounds().Center().x - obstacle.Bounds().Center().x;
    for (Vec2& point : obstacle.points) point.x += across;
    EXPECT_EQ(obstacle.DistanceTo(body), 0);
    EXPECT_GT(obstacle.DistanceTo(jumped), 0);
  }
}

/// The circles of a round never cover one another's numbers, from their rise to the answer, at any size and grade:
/// the drifting ones bounce off the rest.
TEST(Game19, NoCircleCoversAnother) {
  for (const glm::ivec2 size : {glm::ivec2{540, 960}, {540, 1170}, {768, 1024}}) {
    for (const int grade : {1, 7}) {
      SCOPED_TRACE(Format("grade {0} at {1}x{2}", grade, size.x, size.y));
      DriverOptions options = GameBot::Quick();
      options.app.engine.windowSize = size;
      GameBot bot(19, options);
      bot.Start(grade);
      const Game19& game = GameBot::Current<Game19>();
      for (int frame = 0; frame < 8 * options.fps; bot.driver.Step(), ++frame) {
        if (!game.IsGaming() || game.IsAnswered()) continue;
        const auto& items = game.Items();
        for (size_t a = 0; a < items.size(); ++a) {
          for (size_t b = a + 1; b < items.size(); ++b) {
            const Rect one = items[a]->Host()->WorldRect(), other = items[b]->Host()->WorldRect();
            ASSERT_GE(glm::distance(one.Center(), other.Center()), (one.width + other.width) / 2)
                << items[a]->n << " and " << items[b]->n << " at frame " << frame;
          }
        }
      }
    }
  }
}

/// When the level's time is up the landscape stands still and no obstacle comes; the spawner stops with the level.
TEST(Game19, TimeUpStopsTheLandscapeAndTheSpawner) {
  GameBot bot(19);
  bot.Start(1);
  const Game19& game = GameBot::Current<Game19>();
  ASSERT_TRUE(game.IsSpawning());
  bot.driver.WaitFor("the time-up", [&] { return !game.IsSpawning(); }, 120);
  EXPECT_TRUE(game.IsPaused());
  const int spawned = game.BarriersSpawned();
  // Until the game leaves for its result.
  for (int frame = 0; frame < 3 * bot.driver.Options().fps && Games::Game::Current(); ++frame) {
    EXPECT_EQ(game.BarriersSpawned(), spawned);
    bot.driver.Step();
  }
}

}  // namespace
