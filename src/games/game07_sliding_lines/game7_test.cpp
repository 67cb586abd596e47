/*
 * Checks the sliding puzzle at two levels: the rules are called directly on small boards written
 * out by hand, and a bot plays rounds of the running game. The rule tests follow a board's life:
 * lines are taken from a table, made into a solved board, shuffled, moved by drags and taps, and
 * led back by the trail. Random draws share one generator and are checked for what must hold on
 * each draw.
 */
#include "games/game07_sliding_lines/game7.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

// Slides cannot be wrong, so the bot's wrong move is a tap on the skip button; its right move taps
// the tile that the trail's step back names.
TEST(Game7, EveryGradeCanBeWonAndLost) { GameBot(7).PlayEveryGrade(); }

/// Passages of two and of five lines, with untidy spaces.
Json Passages() {
  // An `InitialSentence` of 1 opens a passage, and the rows with 0 after it continue it.
  const auto row = [](int first, const char* line) {
    return Json{{"InitialSentence", first}, {"Data1", line}, {"Data4", line}};
  };
  return Json::array({row(1, "a b c d"), row(0, " e  f g h "), row(1, "1 2 3 4 5"), row(0, "6 7 8 9"),
                      row(0, "10 11 12 13"), row(0, "14 15 16 17"), row(0, "18 19 20 21")});
}

TEST(Game7, ABoardTakesWholePassagesFromTheirStart) {
  Random random(7);
  bool sawShortFirst = false, sawLongFirst = false;
  for (int draw = 0; draw < 40; ++draw) {
    const auto lines = TakeLines(Passages(), "Data1", 3, 4, random);
    ASSERT_EQ(lines.size(), 3u);
    if (lines[0][0] == "a") {
      sawShortFirst = true;
      // The passage from "a" has two lines, so the third row comes from the other passage, its
      // five pieces cut to four. The untidy spaces around "e" must leave no empty pieces.
      EXPECT_EQ(lines[1], (std::vector<std::string>{"e", "f", "g", "h"}));
      EXPECT_EQ(lines[2], (std::vector<std::string>{"1", "2", "3", "4"}));
    } else {
      sawLongFirst = true;
      EXPECT_EQ(lines[0][0], "1");
      EXPECT_EQ(lines[2][0], "10");
    }
  }
  EXPECT_TRUE(sawShortFirst && sawLongFirst);
  EXPECT_THROW(TakeLines(Passages(), "Data1", 8, 4, random), std::out_of_range);
  // Just one line has five pieces, so two lines include a short one whichever passage is drawn
  // first.
  EXPECT_THROW(TakeLines(Passages(), "Data1", 2, 5, random), std::out_of_range);
  EXPECT_EQ(LineField(LanguageType::ChineseSimplified, 4), "Data1");
  EXPECT_EQ(LineField(LanguageType::English, 4), "Data4");
  EXPECT_EQ(LineField(LanguageType::ChineseSimplified, 7), "Data3");
  EXPECT_EQ(LineField(LanguageType::English, 7), "Data6");
  EXPECT_THROW(LineField(LanguageType::ChineseSimplified, 6), std::out_of_range);
}

TEST(Game7, CopiesOfATextAreNumberedAndTellApart) {
  Game7Board board = MakeBoard({{"一", "心", "一", "意"}, {"三", "心", "二", "意"}}, 4);
  EXPECT_EQ(board[0][0].realIndex, 0);
  EXPECT_EQ(board[0][2].realIndex, 1);
  // Copies are counted across rows: the 心 of row 0 is copy 0 and this one copy 1, while 三 stands
  // once and gets no number.
  EXPECT_EQ(board[1][1].realIndex, 1);
  EXPECT_FALSE(board[1][0].realIndex);
  EXPECT_TRUE(board[1][3].realEmpty && board[1][3].displayedEmpty);
  EXPECT_EQ(CountDisplaced(board), 0);
  // The two copies of 一 exchanged read the same but are both out of place.
  std::swap(board[0][0].displayedIndex, board[0][2].displayedIndex);
  EXPECT_EQ(CountDisplaced(board), 2);
}

TEST(Game7, AShuffleSlidesTheGapUntilEnoughIsOutOfPlace) {
  Random random(7);
  const Game7Board solved = MakeBoard({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}}, 3);
  Game7Board board = solved;
  EXPECT_EQ(Shuffle(board, 0, random).size(), 1u);
  EXPECT_EQ(CountDisplaced(board), 0);
  for (int draw = 0; draw < 20; ++draw) {
    board = solved;
    const std::vector<Game7Cell> path = Shuffle(board, 0.5f, random);
    // Half of nine cells is 4.5, so 5 is the first count that reaches the share.
    EXPECT_GE(CountDisplaced(board), 5);
    for (size_t step = 1; step < path.size(); ++step)
      EXPECT_EQ(std::abs(path[step].row - path[step - 1].row) + std::abs(path[step].column - path[step - 1].column), 1);
    EXPECT_EQ(path.back(), FindGap(board));
  }
  // A share that is never reached stops after the last slide.
  board = solved;
  // A share of 1.5 asks for 13.5 of nine cells, so all 1001 slides are made; the path has 1002
  // entries because it includes the starting cell.
  EXPECT_EQ(Shuffle(board, 1.5f, random).size(), kMostShuffleSteps + 1u);
}

TEST(Game7, OnlyATileInLineWithTheGapMovesAndOnlyTowardsIt) {
  // Equal lengths count as diagonal whatever their signs, while one unit more on an axis decides:
  // {6, 5} is Right. A positive y is Up.
  for (const auto& [delta, direction] :
       std::vector<std::pair<Vec2, std::optional<MoveDirection>>>{{{5, 5}, {}},
                                                                  {{5, -5}, {}},
                                                                  {{6, 5}, MoveDirection::Right},
                                                                  {{-6, 5}, MoveDirection::Left},
                                                                  {{2, 7}, MoveDirection::Up},
                                                                  {{2, -7}, MoveDirection::Down}}) {
    EXPECT_EQ(DragDirection(delta), direction) << delta.x << "," << delta.y;
  }
  const Game7Cell gap{2, 3};
  // The order matters as well as the cells: the touched one first, the gap's neighbour last, the
  // gap itself left out.
  EXPECT_EQ(SlidingCells({2, 0}, gap, MoveDirection::None), (std::vector<Game7Cell>{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(SlidingCells({2, 0}, gap, MoveDirection::Right).size(), 3u);
  EXPECT_TRUE(SlidingCells({2, 0}, gap, MoveDirection::Left).empty());
  // Below the gap on the screen is a higher row: it moves up.
  EXPECT_EQ(SlidingCells({3, 3}, gap, MoveDirection::Up), (std::vector<Game7Cell>{{3, 3}}));
  EXPECT_TRUE(SlidingCells({3, 3}, gap, MoveDirection::Down).empty());
  EXPECT_TRUE(SlidingCells({3, 3}, gap, MoveDirection::Left).empty());
  EXPECT_EQ(SlidingCells({0, 3}, gap, MoveDirection::Down).size(), 2u);
  EXPECT_TRUE(SlidingCells(gap, gap, MoveDirection::None).empty());
  EXPECT_TRUE(SlidingCells({1, 1}, gap, MoveDirection::None).empty());
}

TEST(Game7, TheTrailLeadsBackWithoutItsDetours) {
  SlideTrail trail;
  trail.Record({"a", "b", ""}, {0, 2});
  EXPECT_FALSE(trail.StepBack());
  trail.Record({"a", "", "b"}, {0, 1});
  trail.Record({"", "a", "b"}, {0, 0});
  // The gap stood on column 1 one board earlier; sliding "a" from there into column 0 restores
  // {"a", "", "b"}.
  EXPECT_EQ(trail.StepBack(), (Game7Cell{0, 1}));
  // Back where it was two slides ago: the detour is forgotten.
  trail.Record({"a", "b", ""}, {0, 2});
  EXPECT_FALSE(trail.StepBack());
}

/// A round that ends in the middle of its last slide waits for the slide once, and the rounds after it do not.
TEST(Game7, TheRestOfACutSlideIsWaitedForOnce) {
  GameBot bot(7);
  bot.Start(1);
  Game7& game = GameBot::Current<Game7>();
  // The condition also plays: it makes good moves until one ends the round with part of its slide
  // still to run.
  bot.driver.WaitFor("a slide cut short", [&] {
    MakeMove(bot.driver, PlayerSkill::Good);
    return game.ExtraWaitTime() > 0;
  });
  bot.driver.WaitFor("the next round", [&] { return game.RoundIndex() == 1 && game.IsItemClickable(); });
  EXPECT_EQ(game.ExtraWaitTime(), 0);
  EXPECT_EQ(game.OperatedTime(), 0);
}

}  // namespace
