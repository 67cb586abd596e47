/*
 * Tests the geometry of the rings, the drawing and tracking of idioms, and how the running game
 * judges taps. The first group calls the free functions and IdiomTrail directly with small inputs.
 * The game tests start a GameBot, wait until cells accept taps, and then call OnItemClick and
 * OnCenterClick themselves, reading the outcome from the trail, the hints left and the count of
 * mistakes.
 */
#include "games/game03_idiom_rings/game3.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game3, EveryGradeCanBeWonAndLost) { GameBot(3).PlayEveryGrade(); }

TEST(Game3, EverySideLeavesWholeIdiomsRoundItsCentre) {
  // Each entry is a side, its centre cells and its rings. Side 6 is the even case: 36 - 4 = 32
  // cells in two rings, enough for 8 idioms.
  for (const auto& [side, centre, rings] : {std::tuple{3, 1, 1}, {5, 1, 2}, {6, 4, 2}, {7, 1, 3}}) {
    int inCentre = 0, inRings = 0;
    for (int row = 0; row < side; ++row) {
      for (int column = 0; column < side; ++column) inCentre += IsCentreCell(row, column, side);
    }
    EXPECT_EQ(inCentre, centre) << side;
    EXPECT_EQ((side * side - centre) % IdiomTrail::kIdiomLength, 0) << side;
    ASSERT_EQ(RingCount(side), rings) << side;
    std::set<std::pair<int, int>> seen;
    for (int ring = 0; ring < rings; ++ring) {
      for (const auto& cell : RingCells(ring, side)) {
        EXPECT_FALSE(IsCentreCell(cell.first, cell.second, side));
        // Insertion fails on a cell seen before, so this shows that rings do not overlap. Together
        // with the total below, it proves that they cover each cell outside the centre once.
        EXPECT_TRUE(seen.insert(cell).second);
        ++inRings;
      }
    }
    EXPECT_EQ(inRings, side * side - centre) << side;
  }
  // Clockwise from the top-left corner.
  const std::vector<std::pair<int, int>> inner = RingCells(1, 5);
  EXPECT_EQ(inner.front(), std::pair(1, 1));
  EXPECT_EQ(inner[2], std::pair(1, 3));
  EXPECT_EQ(inner[4], std::pair(3, 3));
  // The walk ends just below its start, so the first corner is not repeated.
  EXPECT_EQ(inner.back(), std::pair(2, 1));
}

TEST(Game3, IdiomsAreDrawnInARunThatWrapsAtTheEnd) {
  const std::vector<std::string> table = {"a,b,c,d", "e,f,g,h", "i,j,k,l"};
  Random random(3);
  for (int draw = 0; draw < 20; ++draw) {
    std::vector<std::string> drawn = DrawIdioms(table, 2, random);
    // The draw is shuffled, so the pair is sorted before it is compared. Entries 0 and 2 come
    // together when the start is 2 and the run wraps.
    std::ranges::sort(drawn);
    EXPECT_TRUE(drawn == std::vector<std::string>({table[0], table[1]}) ||
                drawn == std::vector<std::string>({table[1], table[2]}) ||
                drawn == std::vector<std::string>({table[0], table[2]}));
  }
  EXPECT_EQ(SplitIdiom("一,心,一,意"), std::vector<std::string>({"一", "心", "一", "意"}));
}

TEST(Game3, EitherCopyOfACharacterIsRightAndNothingIsJudgedAfterTheLast) {
  IdiomTrail trail({"一,心,一,意"});
  EXPECT_EQ(trail.CurrentIdiom(), std::vector<std::string>({"一", "心", "一", "意"}));
  EXPECT_TRUE(trail.IsNext("一"));
  EXPECT_FALSE(trail.IsNext("心"));
  trail.Advance();
  trail.Advance();
  // Two steps have passed the first two characters, and the third is the same as the first.
  EXPECT_TRUE(trail.IsNext("一"));
  EXPECT_EQ(trail.PlaceInIdiom(), 2);
  trail.Advance();
  trail.Advance();
  EXPECT_TRUE(trail.IsDone());
  EXPECT_FALSE(trail.IsNext("意"));
  // The index is now 4, one past the end, yet the finished idiom is still returned whole.
  EXPECT_EQ(trail.CurrentIdiom().size(), 4u);
}

TEST(Game3, OnlyQuickFollowUpsCount) {
  EXPECT_EQ(CountQuickFollowUps({}, 1), 0);
  EXPECT_EQ(CountQuickFollowUps({5}, 1), 0);
  // The gaps are 1, 2 and 0.5, of which the first and last are within the term.
  EXPECT_EQ(CountQuickFollowUps({1, 2, 4, 4.5f}, 1), 2);
}

/// A cell that shares the next character with another is right too, and a tap on a found cell is wrong.
TEST(Game3, TheGameJudgesACellByItsCharacter) {
  GameBot bot(3);
  bot.Start(1);
  Game3& game = GameBot::Current<Game3>();
  bot.driver.WaitFor("the cells", [&] { return game.IsInteractable() && game.IsGaming(); });
  const std::vector<Ref<Game3Item>> items = game.Items();
  // Put the next character in a second cell, as when two idioms of a round share it.
  const std::string next = game.Trail().Next();
  // Picks a cell with some other character, so that overwriting it makes a second copy and leaves
  // the original in place.
  const auto twin = std::ranges::find_if(items, [&](const auto& item) { return item->value != next; });
  (*twin)->value = next;
  const int hearts = game.Rounds().IncorrectTime();
  game.OnItemClick(**twin);
  EXPECT_EQ(game.Trail().Index(), 1);
  // The cell was found by the tap before, so this one is a mistake whatever character comes next.
  game.OnItemClick(**twin);
  EXPECT_EQ(game.Rounds().IncorrectTime(), hearts + 1);
}

TEST(Game3, ARoundGivesThreeHintsAndATapAfterItsLastFindIsIgnored) {
  GameBot bot(3);
  bot.Start(1);
  Game3& game = GameBot::Current<Game3>();
  bot.driver.WaitFor("the cells", [&] { return game.IsInteractable() && game.IsGaming(); });
  // The fourth press finds no hint left and must not take the count below zero.
  for (int press = 0; press < 4; ++press) game.OnCenterClick();
  EXPECT_EQ(game.HintsLeft(), 0);
  // A copy, so the cell tapped after the last find can still be reached even if the game empties
  // its own list.
  const std::vector<Ref<Game3Item>> items = game.Items();
  while (!game.Trail().IsDone()) {
    const auto next = std::ranges::find_if(
        items, [&](const auto& item) { return !item->clicked && game.Trail().IsNext(item->value); });
    ASSERT_NE(next, items.end());
    game.OnItemClick(**next);
  }
  const int mistakes = game.Rounds().IncorrectTime();
  game.OnItemClick(*items.front());
  EXPECT_EQ(game.Rounds().IncorrectTime(), mistakes);
  // The extra tap has not moved the trail past its end either.
  EXPECT_EQ(game.Trail().Index(), std::ssize(game.Trail().Models()));
  bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == 1 && game.IsInteractable(); });
  EXPECT_EQ(game.HintsLeft(), 3);
}

}  // namespace
