#include "games/game10_largest_region/game10.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game10, EveryGradeCanBeWonAndLost) { GameBot(10).PlayEveryGrade(); }

TEST(Game10, TheLargestRegionIsTheAnswerAndTheRevealLeavesOnlyItsSurplus) {
  // Region 1 (key 0) holds five cells, region 0 (key 1) two and region 2 (key 2) one.
  const RegionMap map = RegionMap::Parse("0:0-0-1,0-1-1,0-2-1,1-0-1,1-1-1|1:0-3-0,1-3-0|2:1-2-2", 2, 4);
  EXPECT_EQ(map.Counts(), (std::array{2, 5, 1, 0}));
  EXPECT_EQ(map.Largest(), 1);
  EXPECT_EQ(map.TargetKey(), 0);
  EXPECT_EQ(map.RevealLength(), 2);

  // A tie goes to the lower region index.
  EXPECT_EQ(RegionMap::Parse("0:0-0-3,0-1-3|1:0-2-2,0-3-2", 1, 4).Largest(), 2);
}

TEST(Game10, MalformedMapsAreRefused) {
  for (const char* text : {"0:0-0-0,0-1-0,0-2-0", "0:0-0-0,0-1-0,0-2-0,0-3-0,0-3-0", "0:0-0-4,0-1-0,0-2-0,0-3-0",
                           "0:0-0-0,0-1-0|2:0-2-0,0-3-0", "0:0-0-0,0-1-0,0-2-0,0-4-0", "0:0-0,0-1-0,0-2-0,0-3-0",
                           "x:0-0-0,0-1-0,0-2-0,0-3-0"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(RegionMap::Parse(text, 1, 4), std::invalid_argument);
  }
  // The board needs four columns, however well formed its map.
  EXPECT_NO_THROW(RegionMap::Parse("0:0-0-0,0-1-0|1:0-2-1,0-3-1", 1, 4));
  EXPECT_THROW(RegionMap::Parse("0:0-0-0,0-1-0|1:0-2-1", 1, 3), std::invalid_argument);
}

/// An answer is quick by its own round's clock: a slow first round leaves the next ones quick.
TEST(Game10, AQuickAnswerIsTimedFromItsRoundsStart) {
  GameBot bot(10);
  bot.Start(1);
  GameManager::Instance()->CollectMedalRules();
  const Game10& game = GameBot::Current<Game10>();
  const std::optional<float> term = MedalTasks::Term(GameMedalRule::Rule1017);
  ASSERT_TRUE(term);
  bot.driver.Wait(*term + 1);
  for (int round = 0; round < 4; ++round) {
    bot.driver.WaitFor("a right answer", [&] { return MakeMove(bot.driver, PlayerSkill::Good); });
    bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == round + 1 && game.IsAsking(); });
  }
  EXPECT_EQ(game.QuickAnswers(), 3);
}

TEST(Game10, TheLastMapOfAListIsNeverDrawn) {
  Random random(3);
  std::set<std::string> drawn, fromTwo;
  for (int trial = 0; trial < 200; ++trial) {
    drawn.emplace(RegionMap::Choose("a&bb&c", random));
    fromTwo.emplace(RegionMap::Choose("a&bb&", random));
    EXPECT_EQ(RegionMap::Choose("only", random), "only");
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "bb"}));
  EXPECT_EQ(fromTwo, (std::set<std::string>{"a", "bb"}));
}

}  // namespace
