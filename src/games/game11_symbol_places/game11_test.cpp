/*
 * Plays the symbol game through a bot: each grade is won and lost, and a wrong cell tapped twice
 * counts as one mistake and leaves the game going.
 */
#include "games/game11_symbol_places/game11.h"

#include "tests/games/game_bot.h"

using Games::Game11;

namespace {

TEST(Game11, EveryGradeCanBeWonAndLost) { GameBot(11).PlayEveryGrade(); }

TEST(Game11, ASecondTapOnACellCostsNothing) {
  GameBot bot(11);
  bot.Start(1);
  const Game11& game = GameBot::Current<Game11>();
  const auto empty = *std::ranges::find_if(game.Items(), [](const auto& item) { return !item->isTarget; });
  GameBot::Tap(bot.driver, empty->Host());
  GameBot::Tap(bot.driver, empty->Host());
  EXPECT_EQ(game.Rounds().IncorrectTime(), 1);
  EXPECT_TRUE(game.IsGaming());
}

}  // namespace
