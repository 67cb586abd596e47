/*
 * Checks the pond count in two ways. The rules for scoring, reading orders, speeds and drawing
 * fish are called directly, with a config built from a hand-made row. Two further tests drive the
 * game itself through a bot, one over the grades and one up to the moment the keypad waits, where
 * the hidden count is compared with the recorded events.
 */
#include "games/game13_pond_count/game13.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

// Each event way draws from 1 to 3 fish and speeds run from 0.2 to 0.6; the speed test below
// relies on those last two numbers.
Json Row(const std::string& orders, int startingLeast = 2, int startingMost = 3, int room = 6) {
  return Json{{"RoundId", 1},
              {"CorrectScore", 25},
              {"IncorrectScore", 0},
              {"BonusScore", 15},
              {"BonusTime", 6},
              {"StartingFishCountMinValue", startingLeast},
              {"StartingFishCountMaxValue", startingMost},
              {"FishChangeCountMinValue", 1},
              {"FishChangeCountMaxValue", 3},
              {"FishChangSpeedMinValue", 0.2},
              {"FishChangSpeedMaxValue", 0.6},
              {"MaxFish", room},
              {"ChangOrder", orders}};
}

TEST(Game13, EveryGradeCanBeWonAndLost) { GameBot(13).PlayEveryGrade(); }

TEST(Game13, AnswersEarnLessTheFurtherTheyAreOff) {
  struct Case {
    int answer;
    float share;
  };
  // Each fish off costs 0.2 in either direction: 9 is two off 7 and earns 1 - 0.4 = 0.6. The share
  // stops at 0, so 1234 doesn't go negative.
  for (const Case& c : {Case{7, 1}, {6, 0.8f}, {9, 0.6f}, {2, 0}, {0, 0}, {1234, 0}}) {
    SCOPED_TRACE(c.answer);
    EXPECT_NEAR(AnswerShare(c.answer, 7), c.share, 1e-5f);
  }
}

TEST(Game13, OrdersNeedTwoEventsOrMoreAndKnownEvents) {
  EXPECT_EQ(ParseEventOrders("2,0,1;3,1"),
            (std::vector<std::vector<Game13EventType>>{
                {Game13EventType::Event2, Game13EventType::Event0, Game13EventType::Event1},
                {Game13EventType::Event3, Game13EventType::Event1}}));
  // A single event has no speed between a first and a last; the round would never start.
  for (const char* orders : {"1", "0,1;2", "0,4", "0,-1", "", "0,,1", "a,b"}) {
    SCOPED_TRACE(orders);
    // One alternative is drawn, yet "0,1;2" has to throw whichever it would be, so a bad
    // alternative spoils the whole row.
    EXPECT_ANY_THROW(Game13RoundConfig(Row(orders)));
  }
  EXPECT_NO_THROW(Game13RoundConfig(Row("0,1;2,3")));
}

TEST(Game13, SpeedsRunFromTheFirstEventToTheLast) {
  const Game13RoundConfig round(Row("0,1,2"));
  EXPECT_FLOAT_EQ(EventSpeed(round, 0, 3), 0.2f);
  // The middle of three events lies halfway: 0.2 + (0.6 - 0.2) * 1 / 2 = 0.4.
  EXPECT_FLOAT_EQ(EventSpeed(round, 1, 3), 0.4f);
  EXPECT_FLOAT_EQ(EventSpeed(round, 2, 3), 0.6f);
}

TEST(Game13, MovesNeverTakeMoreFishThanAreHiddenNorBringMoreThanTheLeafHolds) {
  const Game13RoundConfig round(Row("0,1", 4, 5, 6));
  Random random(13);
  for (int trial = 0; trial < 200; ++trial) {
    // The row asks for at least one fish, but an empty leaf overrides that minimum.
    EXPECT_EQ(DrawMoved(Game13Move::NormalOut, round, 0, random), 0);
    EXPECT_EQ(DrawMoved(Game13Move::FrightOut, round, 0, random), 0);
    EXPECT_LE(DrawMoved(Game13Move::RandomOut, round, 2, random), 2);
    EXPECT_EQ(DrawMoved(Game13Move::NormalIn, round, 6, random), 0);
    EXPECT_LE(DrawMoved(Game13Move::NormalIn, round, 5, random), 1);
    // Passing fish come from the starting range and never change the count.
    const int passing = DrawMoved(Game13Move::Pass, round, 3, random);
    EXPECT_TRUE(passing >= 4 && passing <= 5);
    EXPECT_EQ(CountChange(Game13Move::Pass, passing), 0);
  }
  EXPECT_EQ(CountChange(Game13Move::NormalIn, 2), 2);
  EXPECT_EQ(CountChange(Game13Move::FrightOut, 2), -2);
}

TEST(Game13, TheCountIsTheStartingFishPlusThoseInLessThoseOut) {
  GameBot bot(13);
  bot.Start(5);
  auto& game = GameBot::Current<Game13>();
  while (!game.IsAnswering()) bot.driver.Step();
  // Passing fish are left out of the sum because they never change the count.
  int expected = 0;
  for (const Game13EventRecord& record : game.EventRecords())
    expected += record.normalIn - record.normalOut - record.frightOut - record.randomOut;
  // The starting fish are not in the records: the difference is theirs, within the grade's range.
  const int starting = game.FishCount() - expected;
  EXPECT_TRUE(starting >= 4 && starting <= 5) << starting;
  EXPECT_LE(game.FishCount(), 10);
  EXPECT_GE(game.EventRecords().size(), 4u);
}

}  // namespace
