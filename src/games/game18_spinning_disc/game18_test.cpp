/*
 * Tests the disc game from its plain rules up to rounds played by the bot. The rule tests check
 * the speed cycle, the wrapping of angles and the limit on darts without starting a game. The
 * others drive a running game with good and bad moves, and watch the darts left, the count of
 * misses and the miss mark to see how a throw was judged.
 */
#include "games/game18_spinning_disc/game18.h"

#include "engine/text/format.h"
#include "tests/games/game_bot.h"

using Games::DiscCycle;
using Games::Game18;

namespace {

TEST(Game18, EveryGradeCanBeWonAndLost) { GameBot(18).PlayEveryGrade(); }

TEST(Game18, TheDiscSpeedsUpSlowsDownAndRests) {
  // Fastest 90, slowest 30, a cycle of 4 seconds and a rest of 1. The period is 5, so seconds 6
  // and 7 repeat 1 and 2.
  const DiscCycle cycle{90, 30, 4, 1};
  const std::vector<std::pair<float, float>> speeds = {{0, 30},    {1, 60}, {2, 90}, {3, 60}, {4, 30},
                                                       {4.5f, 30}, {5, 30}, {6, 60}, {7, 90}};
  for (const auto& [seconds, speed] : speeds) EXPECT_NEAR(cycle.SpeedAt(seconds), speed, 1e-3) << seconds << " s";
}

TEST(Game18, AnglesWrapAroundTheBottom) {
  for (const auto& [degrees, wrapped] :
       std::vector<std::pair<float, float>>{{0, 0}, {190, -170}, {-190, 170}, {540, 180}})
    EXPECT_NEAR(Games::WrapDegrees(degrees), wrapped, 1e-3) << degrees;
}

TEST(Game18, ARowWithMoreDartsThanTheRimHoldsIsRefused) {
  // Apart from the number of darts the row is valid, so a refusal can only come from that limit.
  const auto row = [](int darts) {
    return Json{{"RoundId", 1},        {"CorrectScore", 10},    {"IncorrectScore", 10}, {"PunishTime", 2},
                {"RoundTimes", 20},    {"BonusScore", 10},      {"BonusTime", 10},      {"DartsCount", darts},
                {"DartsSpeed", 2},     {"MaxRotateSpeed", 120}, {"MinRotateSpeed", 40}, {"CycleTime", 3},
                {"LastSlowestTime", 1}};
  };
  EXPECT_NO_THROW(Games::GameTables::CheckRoundRow(18, row(Games::MostDarts())));
  EXPECT_ANY_THROW(Games::GameTables::CheckRoundRow(18, row(Games::MostDarts() + 1)));
}

/// However few frames a second, a dart thrown at a stuck one touches it rather than passing through to the disc.
TEST(Game18, AThrowAtAStuckDartMissesAtAnyFrameRate) {
  // At a DartsSpeed of 2 a dart moves 72 stage units a frame at 30 frames a second, more than the
  // 40 of a dart's width, but 18 at 120.
  for (const int fps : {30, 60, 120}) {
    SCOPED_TRACE(Format("{0} frames a second", fps));
    DriverOptions options = GameBot::Quick();
    options.fps = fps;
    GameBot bot(18, options);
    bot.Start(7);
    const Game18& game = GameBot::Current<Game18>();
    bot.driver.WaitFor("a throw", [&] { return MakeMove(bot.driver, GameBot::Skill::Good); });
    // A dart must be in first: with an empty disc even a bad move goes in.
    bot.driver.WaitFor("the first dart in", [&] { return game.DartsLeft() < game.Round().dartsCount; });
    bot.driver.WaitFor("a chance to miss",
                       [&] { return game.CanThrow() && MakeMove(bot.driver, GameBot::Skill::Bad); });
    bot.driver.WaitFor("the miss", [&] { return game.Rounds().IncorrectTime() == 1; });
    // A miss does not use up a dart, so only the first one is gone from the count.
    EXPECT_EQ(game.DartsLeft(), game.Round().dartsCount - 1);
  }
}

/// A miss that the round's end cuts short takes its mark with it, and the next round throws as usual.
TEST(Game18, ARoundThatEndsDuringAMissClearsItsMark) {
  GameBot bot(18);
  bot.Start(1);
  Game18& game = GameBot::Current<Game18>();
  bot.driver.WaitFor(
      "a miss",
      [&] {
        // The first bad throws may stick, as there is nothing to hit yet, so moves go on until one
        // misses.
        MakeMove(bot.driver, GameBot::Skill::Bad);
        return game.Rounds().IncorrectTime() == 1;
      },
      60);
  ASSERT_TRUE(game.IsShowingMiss());
  game.OnGameTopSkipButtonClick();
  bot.driver.WaitFor("the round's end", [&] { return !game.IsGaming(); });
  // RoundExit waits 0.2 seconds before ClearDisc hides the mark. Left alone the mark would last a
  // full second, so finding it gone this early shows that it was cut short.
  bot.driver.Wait(0.3);
  EXPECT_FALSE(game.IsShowingMiss());
  bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == 1 && game.IsGaming(); });
  bot.driver.WaitFor("a throw", [&] { return MakeMove(bot.driver, GameBot::Skill::Good); });
  bot.driver.WaitFor("a dart in", [&] { return game.DartsLeft() == game.Round().dartsCount - 1; });
}

}  // namespace
