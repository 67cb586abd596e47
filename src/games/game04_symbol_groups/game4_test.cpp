#include "games/game04_symbol_groups/game4.h"

#include <set>

#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "games/framework/game_node.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game4, EveryGradeCanBeWonAndLost) { GameBot(4).PlayEveryGrade(); }

TEST(Game4, TheGroupsLieInRowsThatNeverTouch) {
  Random random(4);
  std::set<std::array<int, kOccurrences>> sixRows;
  for (int draw = 0; draw < 200; ++draw) {
    EXPECT_EQ(DrawGroupRows(5, random), (std::array{0, 2, 4}));
    sixRows.insert(DrawGroupRows(6, random));
    for (const int rows : {7, 8}) {
      const auto [upper, middle, lower] = DrawGroupRows(rows, random);
      EXPECT_GE(upper, 0);
      EXPECT_GE(middle, upper + 2);
      EXPECT_GE(lower, middle + 2);
      EXPECT_LT(lower, rows);
    }
  }
  EXPECT_EQ(sixRows, (std::set<std::array<int, kOccurrences>>{{0, 2, 4}, {0, 2, 5}, {0, 3, 5}}));
}

TEST(Game4, TheGroupKeepsItsKindsInTheOrderTheyWereDrawn) {
  Random random(4);
  for (int draw = 0; draw < 200; ++draw) {
    const RoundSymbols one = ChooseSymbols(10, 2, 1, random);
    EXPECT_TRUE(one.target[0] == one.target[1] && one.target[1] == one.target[2]);
    for (size_t pair = 0; pair < one.filling.size(); pair += 2) EXPECT_EQ(one.filling[pair] + 1, one.filling[pair + 1]);

    // Two kinds x and y, kept in the order they were drawn, make x x y, y x y or x y y: the group ends with y.
    const RoundSymbols two = ChooseSymbols(2, 1, 2, random);
    const auto [first, second, third] = two.target;
    EXPECT_EQ(third, 1);
    EXPECT_TRUE((first == 0 && second == 0) || (first == 1 && second == 0) || (first == 0 && second == 1));

    // Three kinds are three of the four drawn, in their order.
    const RoundSymbols three = ChooseSymbols(100, 2, 3, random);
    auto left = three.filling.begin();
    for (const int symbol : three.target) {
      left = std::find(left, three.filling.end(), symbol);
      ASSERT_NE(left, three.filling.end());
      ++left;
    }
  }
}

/// A wall holds its three groups and no fourth, even when the round's pairs repeat a symbol, so that a press beside
/// a group is never counted as a find by chance.
TEST(Game4, AWallHoldsThreeGroupsAndNoMore) {
  Random random(4);
  for (const auto& [rows, columns] : {std::pair{5, 3}, {6, 4}, {8, 7}}) {
    for (int draw = 0; draw < 2000; ++draw) {
      // Few symbols, with repeats, make an accidental group most likely.
      const RoundSymbols symbols = ChooseSymbols(3, 3, 1 + draw % 3, random);
      const SymbolWall wall = SymbolWall::LayOut(rows, columns, symbols, random);
      ASSERT_EQ(wall.CountGroups(symbols.target), kOccurrences) << rows << "x" << columns << " draw " << draw;
      for (const int start : wall.GroupStarts())
        EXPECT_TRUE(wall.ShowsGroup({start, start + 1, start + 2}, symbols.target));
    }
  }
}

TEST(Game4, APressSelectsItsGroupOrThreeCellsCentredOnIt) {
  Random random(4);
  const RoundSymbols symbols = ChooseSymbols(20, 3, 3, random);
  const SymbolWall wall = SymbolWall::LayOut(8, 7, symbols, random);
  const int start = wall.GroupStarts()[1];
  for (int place = 0; place < kGroupLength; ++place)
    EXPECT_EQ(wall.SelectionAt(start + place), (std::array{start, start + 1, start + 2}));
  // A row with no group: the ends shift inwards.
  const int row = std::ranges::find_if(
      std::views::iota(0, 8), [&](int r) { return std::ranges::find(wall.groupRows, r) == wall.groupRows.end(); })[0];
  const int first = row * 7;
  EXPECT_EQ(wall.SelectionAt(first), (std::array{first, first + 1, first + 2}));
  EXPECT_EQ(wall.SelectionAt(first + 3), (std::array{first + 2, first + 3, first + 4}));
  EXPECT_EQ(wall.SelectionAt(first + 6), (std::array{first + 4, first + 5, first + 6}));
}

struct Game4Play : testing::Test {
  /// Plays the first round of grade 7, whose wall keeps still, and waits for the second, which reshuffles.
  void StartMovingWall() {
    if (!game) bot.Start(7);
    game = &GameBot::Current<Game4>();
    bot.driver.WaitFor("the second round", [&] {
      if (game->RoundIndex() == 0) MakeMove(bot.driver, PlayerSkill::Good);
      return game->RoundIndex() == 1 && game->IsReady();
    });
    ASSERT_TRUE(game->SecondsToRefresh());
  }

  void PressGroup(int occurrence) {
    const Ref<Game4Item> item = game->Items()[game->Wall().GroupStarts()[occurrence] + 1];
    game->Press(*item);
    game->Release(*item);
  }

  GameBot bot{4};
  Game4* game = nullptr;
};

/// A wall that keeps still shows no countdown, not even its label; one that reshuffles counts down its seconds.
TEST_F(Game4Play, OnlyAWallThatReshufflesShowsItsCountdown) {
  bot.Start(7);
  game = &GameBot::Current<Game4>();
  bot.driver.WaitFor("the still wall", [&] { return game->IsReady(); });
  ASSERT_FALSE(game->SecondsToRefresh());
  bot.driver.Run("gone countdown");
  StartMovingWall();
  bot.driver.Run("see countdown/text");
}

/// Finds made in one frame take one slot each, and a find after the third is not counted.
TEST_F(Game4Play, FindsInOneFrameTakeASlotEach) {
  StartMovingWall();
  const float score = Game::GetGameNode()->CurrentScore();
  for (int occurrence = 0; occurrence < kOccurrences; ++occurrence) PressGroup(occurrence);
  EXPECT_EQ(game->Finds(), kOccurrences);
  const float afterThree = Game::GetGameNode()->CurrentScore();
  EXPECT_GT(afterThree, score);
  PressGroup(0);
  EXPECT_EQ(Game::GetGameNode()->CurrentScore(), afterThree);
}

/// A reshuffle keeps the round's finds on the groups nearest the bottom, and leaves the rest of the app moving.
TEST_F(Game4Play, AReshuffleKeepsTheFindsAndTouchesNoOtherTween) {
  StartMovingWall();
  PressGroup(0);
  ASSERT_EQ(game->Finds(), 1);
  const std::vector<int> before = game->Wall().cells;
  const Tween elsewhere = Tween::Value(Game::GetGameNode()->Host(), 0.f, 1.f, 60, [](float) {});
  bot.driver.WaitFor("a reshuffle", [&] { return game->Wall().cells != before; });
  EXPECT_TRUE(elsewhere.IsPlaying());
  EXPECT_EQ(game->Finds(), 1);
  const int lowest = game->Wall().GroupStarts().back();
  for (int cell = 0; cell < std::ssize(game->Items()); ++cell) {
    const bool isLowest = cell >= lowest && cell < lowest + kGroupLength;
    EXPECT_EQ(game->Items()[cell]->IsFound(), isLowest) << cell;
  }
  EXPECT_EQ(game->SecondsToRefresh(), 4);
}

}  // namespace
