/*
 * Lets the bot play each grade, tests a wrong pick made when little of the level clock is left,
 * and checks the drawn options without a game.
 */
#include "games/game06_look_back/game6.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game6, EveryGradeCanBeWonAndLost) { GameBot(6).PlayEveryGrade(1); }

TEST(Game6, AWrongPickThatEmptiesTheClockCostsOneHeart) {
  GameBot bot(6);
  bot.Start(1);
  const Game6& game = GameBot::Current<Game6>();
  // Leaves half a penalty on the clock, so one wrong pick costs more time than remains.
  bot.driver.Wait(game.GetLevelConfig().levelTime - game.Round().punishTime / 2);
  MakeMove(bot.driver, GameBot::Skill::Bad);
  bot.driver.WaitFor("the end", [&] { return !game.IsGaming(); });
  EXPECT_EQ(game.Rounds().IncorrectTime(), 1);
}

TEST(Game6, OptionsAreAllDifferentAndEachMirrorHasItsOriginal) {
  Random random(1);
  for (int answer = 0; answer < 5; ++answer) {
    const std::vector<Game6ItemModel> options = DrawOptions(answer, 5, 9, 4, random);
    EXPECT_EQ(options.size(), 9u);
    EXPECT_EQ(std::ranges::count(options, Game6ItemModel{answer}), 1);
    for (const Game6ItemModel& option : options) {
      EXPECT_EQ(std::ranges::count(options, option), 1);
      // An option's plain twin must be present once, whether the option itself is mirrored or not.
      EXPECT_EQ(std::ranges::count(options, Game6ItemModel{option.spriteIndex}), 1);
    }
  }
}

}  // namespace
