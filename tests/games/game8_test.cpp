/*
 * Answers game 8 by tapping its match or mismatch button, and checks how a wrong answer and the
 * clock share the count of mistakes.
 */
#include "games/game08_colour_words/game8.h"

#include "games/framework/game_node.h"
#include "tests/games/game_bot.h"

using Games::Game8;

namespace {

void Answer(Driver& driver, GameBot::Skill skill) {
  const Game8& game = GameBot::Current<Game8>();
  // Good tells the truth and Bad the reverse: a mismatch with Bad gives false == false, so "match"
  // is tapped.
  const bool saysMatch = game.Question().IsMatch() == (skill == GameBot::Skill::Good);
  GameBot::Tap(driver, game.Host()->FindDescendant(saysMatch ? "match" : "mismatch"));
}

TEST(Game8, EveryGradeCanBeWonAndLost) { GameBot(8, Answer).PlayEveryGrade(); }

TEST(Game8, AWrongAnswerThatEmptiesTheClockCostsOneHeart) {
  GameBot bot(8, Answer);
  bot.Start(1);
  const Game8& game = GameBot::Current<Game8>();
  // Leaves half a punishment on the clock, less than the wrong answer takes.
  bot.driver.Wait(game.Round().roundTime - game.Round().punishTime / 2);
  Answer(bot.driver, GameBot::Skill::Bad);
  bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == 1; });
  EXPECT_EQ(game.IncorrectTime(), 1);

  bot.driver.WaitFor("a time-out", [&] { return game.RoundIndex() == 2; });
  EXPECT_EQ(game.IncorrectTime(), 2);
}

}  // namespace
