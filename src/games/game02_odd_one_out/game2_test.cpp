/*
 * Checks that a round's plan leaves one character without a twin, that quick finds are counted in
 * overlapping runs, and that the board is right after a skip. The planning tests build
 * configurations through Row and hand them to PlanRound directly, with no game running. The first
 * and last tests go through a GameBot instead, and the last reads the grid back through Items and
 * IsAnswer.
 */
#include "games/game02_odd_one_out/game2.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

Game2RoundConfig Row(int cells, int kinds, int patterns, int colours, int single, int both) {
  return Game2RoundConfig(Json{{"RoundId", 1},
                               {"CorrectScore", 10},
                               {"IncorrectScore", 10},
                               {"PunishTime", 3},
                               {"ElementCount", cells},
                               {"ElementTypeCount", kinds},
                               {"PatternCount", patterns},
                               {"ColorCount", colours},
                               {"SingleRotate", single},
                               {"DoubleRotate", both}});
}

TEST(Game2, EveryGradeCanBeWonAndLost) { GameBot(2).PlayEveryGrade(); }

TEST(Game2, APlanHasOneOddKindAndEveryLookAlikeHasItsUprightTwin) {
  Random random(2);
  // The number of kinds sets the size of a plan, not the listed cells: the second row lists 4
  // cells but has 5 kinds, so its plan holds 2 * 5 - 1 = 9.
  for (const Game2RoundConfig& round : {Row(5, 3, 3, 1, 0, 0), Row(4, 5, 3, 2, 1, 0), Row(19, 10, 2, 2, 2, 2),
                                        Row(19, 10, 2, 2, 0, 3), Row(13, 7, 3, 2, 1, 1)}) {
    for (int draw = 0; draw < 50; ++draw) {
      const std::vector<Game2ItemModel> plan = PlanRound(round, 30, 6, random);
      ASSERT_EQ(std::ssize(plan), round.typeCount);
      int cells = 0, odd = 0;
      for (const Game2ItemModel& kind : plan) {
        cells += kind.count;
        odd += kind.count == 1;
        // A twin for every character but one, and never a third.
        EXPECT_TRUE(kind.count == 1 || kind.count == 2) << kind.count;
        // The count includes the kind itself, so 1 means that no other entry has the same pattern,
        // colour and turn.
        EXPECT_EQ(std::ranges::count_if(plan, [&](const auto& other) { return other.IsSameKind(kind); }), 1);
        if (kind.rotateType == Game2RotateType::None) continue;
        const auto upright = std::ranges::find_if(plan, [&](const Game2ItemModel& other) {
          return other.rotateType == Game2RotateType::None && other.pattern == kind.pattern &&
                 other.color == kind.color;
        });
        // This must end the test on failure, because the next line dereferences the iterator.
        ASSERT_NE(upright, plan.end());
        EXPECT_TRUE(upright->hasRotatedSibling);
      }
      EXPECT_EQ(odd, 1);
      EXPECT_EQ(cells, round.CellCount());
    }
  }
}

TEST(Game2, RowsThatCannotBePlannedAreRefused) {
  EXPECT_THROW(Row(8, 6, 2, 1, 3, 0), std::exception);  // three look-alikes for two upright kinds
  EXPECT_THROW(Row(8, 6, 2, 2, 0, 0), std::exception);  // six upright kinds from four
  EXPECT_THROW(Row(8, 4, 40, 1, 0, 0), std::exception);
  EXPECT_THROW(Row(6, 3, 3, 1, 0, 0), std::exception);  // a sixth cell would be a third of some kind
  Random random(1);
  EXPECT_THROW(PlanRound(Row(8, 4, 4, 2, 0, 0), 30, 1, random), std::exception);
}

TEST(Game2, QuickRunsOverlapAndOnlySlowGapsBreakThem) {
  EXPECT_EQ(CountQuickRuns({1, 2, 3, 4}, 3, 2), 2);
  // The gap of 2.5 before the last find exceeds 2, which leaves the run 1, 2, 3.
  EXPECT_EQ(CountQuickRuns({1, 2, 3, 5.5f}, 3, 2), 1);
  EXPECT_EQ(CountQuickRuns({1, 2}, 3, 2), 0);
  // The pairs are 4-5, 5-6 and 9-10; a gap of exactly the limit still counts.
  EXPECT_EQ(CountQuickRuns({1, 4, 5, 6, 9, 10}, 2, 1), 3);
  EXPECT_THROW(CountQuickRuns({1, 2}, 1, 2), std::invalid_argument);
}

TEST(Game2, ASkippedRoundStartsOnAnEmptyBoard) {
  GameBot bot(2);
  bot.Start(7);
  Game2& game = GameBot::Current<Game2>();
  for (int skip = 0; skip < 2; ++skip) {
    game.OnGameTopSkipButtonClick();
    bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == skip + 1 && game.IsGaming(); });
    // Cells left over from the skipped round would push the number above CellCount.
    EXPECT_EQ(std::ssize(game.Items()), game.Round().CellCount());
    EXPECT_EQ(std::ranges::count_if(game.Items(), [](const auto& item) { return item->IsAnswer(); }), 1);
  }
}

}  // namespace
