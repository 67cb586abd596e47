#include "games/game15_turn_pieces/game15.h"

#include "devtools/drive/game_moves.h"
#include "engine/base/random.h"
#include "engine/ui/graphic.h"
#include "games/framework/game_node.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

Json Row(int pieces, int largest, int turned = 0) {
  return Json{{"RoundId", 1},         {"CorrectScore", 50},      {"IncorrectScore", 0},
              {"BonusScore", 50},     {"BonusTime", 12},         {"MapId", 44},
              {"BlockCount", pieces}, {"RotationCount", turned}, {"BlockMaxArea", largest}};
}

Json Board(int rows, int columns) {
  return Json{{"ID", 44},          {"RowCount", rows},   {"ColumnCount", columns}, {"CellWidth", 160},
              {"CellHeight", 160}, {"SpacingWidth", 10}, {"SpacingHeight", 10},    {"Padding", 20}};
}

/// The shares of the width below the top bar that a square takes in the tray, and on the board once its piece is home.
std::pair<float, float> SquareShares(glm::ivec2 window) {
  DriverOptions options = GameBot::Quick();
  options.app.engine.windowSize = window;
  GameBot bot(15, options);
  bot.Start(1);
  auto& game = GameBot::Current<Game15>();
  const float width = Game::GetGameNode()->GameSafeArea().width;
  const Ref<Game15ItemNode> piece = game.Pieces().at(0);
  const auto share = [&] { return piece->Cells().at(0)->Host()->WorldRect().width / width; };
  const float inTray = share();
  for (int move = 0; move < 20 && !piece->IsHome(); ++move) {
    MakeMove(bot.driver, PlayerSkill::Good);
    bot.driver.Step(30);
  }
  EXPECT_TRUE(piece->IsHome());
  return {inTray, share()};
}

TEST(Game15, EveryGradeCanBeWonAndLost) { GameBot(15).PlayEveryGrade(); }

TEST(Game15, ATabletGivesTheBoardAPhonesShareOfItsWidthAndTheTrayAsMuchAsTheBoardLeaves) {
  const auto [phoneTray, phoneBoard] = SquareShares({540, 960});
  const auto [tabletTray, tabletBoard] = SquareShares({768, 1024});
  EXPECT_NEAR(tabletBoard, phoneBoard, 0.01f);
  // A tablet's screen is less tall for its width: the tray takes the height that the largest board leaves it.
  EXPECT_GT(tabletTray, 0.85f * phoneTray);
}

TEST(Game15, EveryCutCoversTheBoardWithNarrowConnectedPieces) {
  struct Case {
    int rows, columns, pieces, largest;
  };
  Random random(15);
  for (const Case& c : {Case{3, 3, 3, 4}, {4, 4, 5, 4}, {5, 5, 8, 5}, {5, 5, 5, 5}, {4, 5, 20, 1}, {2, 2, 1, 4}}) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns << " in " << c.pieces);
    for (int trial = 0; trial < 20; ++trial) {
      const std::vector<int> cut = CutBoard(c.rows, c.columns, c.pieces, c.largest, random);
      ASSERT_EQ(std::ssize(cut), c.rows * c.columns);
      EXPECT_TRUE(IsFairCut(cut, c.columns, c.pieces, c.largest));
    }
  }
}

TEST(Game15, TheSnakeCutCoversEvenABoardThatLeavesNoRoomToChoose) {
  // Five pieces of at most five cells on twenty-five: only a perfect cut will do.
  const std::vector<int> cut = SnakeCut(5, 5, 5);
  EXPECT_TRUE(IsFairCut(cut, 5, 5, 5));
  EXPECT_EQ(cut[4], 0);
  EXPECT_EQ(cut[5], 1);  // the snake turns back along the second row
}

TEST(Game15, BoardsThatThePiecesCannotCoverAreRefused) {
  const Game15Map board(Board(4, 4));
  EXPECT_NO_THROW(board.CheckFits(Game15RoundConfig(Row(4, 4))));
  EXPECT_ANY_THROW(board.CheckFits(Game15RoundConfig(Row(3, 5))));   // fifteen cells at most
  EXPECT_ANY_THROW(board.CheckFits(Game15RoundConfig(Row(17, 2))));  // more pieces than cells
  EXPECT_ANY_THROW(Game15RoundConfig(Row(3, 5, 4)));                 // more turned than there are
  EXPECT_ANY_THROW(Game15Map::Find(Json::array({Board(3, 3), Board(4, 4)}), 44));
  EXPECT_ANY_THROW(Game15Map::Find(Json::array({Board(3, 3)}), 33));
}

TEST(Game15, PiecesOverTheSameCellsAreMarkedAndTheRoundGoesOn) {
  GameBot bot(15);
  bot.Start(1);
  auto& game = GameBot::Current<Game15>();
  const auto settle = [&] {
    for (int frame = 0; frame < 20 && (game.IsTurning() || game.IsDragging()); ++frame) bot.driver.Step();
    bot.driver.Step(8);
  };
  const Ref<Game15ItemNode> first = game.Pieces().at(0), second = game.Pieces().at(1);
  while (!first->IsHome() || !second->IsHome()) {
    ASSERT_TRUE(MakeMove(bot.driver, PlayerSkill::Good));
    settle();
  }
  const auto square = [](const Ref<Game15ItemNode>& node) { return node->Cells().at(0)->Host()->Position(); };
  const auto marked = [](const Ref<Game15ItemNode>& node) {
    return std::ranges::any_of(node->Cells(), [](const auto& cell) { return cell->Wrong->IsActive(); });
  };
  // The second piece is dragged by a square onto a square of the first.
  const Vec2 onFirst = square(first) + second->Host()->Position() - square(second);
  Perform(bot.driver, BotMove::Drag(square(second), onFirst, 0.3));
  settle();
  EXPECT_TRUE(marked(first) && marked(second));
  EXPECT_TRUE(game.IsGaming());
  // Back in its place, neither is marked, and the first is placed again.
  Perform(bot.driver, BotMove::Drag(square(second), second->HomeInWorld(), 0.3));
  settle();
  EXPECT_FALSE(marked(first) || marked(second));
  EXPECT_TRUE(std::ranges::all_of(first->Cells(), [](const auto& cell) { return cell->isAdsorb; }));
}

}  // namespace
