#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"
#include "zorl/core/pools.h"
#include "zorl/engine/coroutine_runner.h"
#include "zorl/engine/overlapped_uniform_progresses_calculator.h"

class CanvasGroup;
class GridLayoutGroup;
class Random;
class Surface;
class Text;

namespace Games {

/// A cell of a board as it is made: the text it shows now, and the text it shows when the passage reads right.
struct Game7ItemModel {
  /// Shows the text that belongs there, and the same copy of it.
  bool IsInPlace() const { return displayedValue == realValue && displayedIndex == realIndex; }

  int rowIndex = 0, columnIndex = 0;
  std::string displayedValue, realValue;
  /// The gap is here now; the gap belongs here, in the bottom-right corner.
  bool displayedEmpty = false, realEmpty = false;
  /// Which copy of a text that shows more than once, counted in reading order; nothing for a text shown once.
  std::optional<int> displayedIndex, realIndex;
};

/// Rows of cells, top to bottom.
using Game7Board = std::vector<std::vector<Game7ItemModel>>;

/// A cell as its row and column.
struct Game7Cell {
  bool operator==(const Game7Cell&) const = default;
  int row = 0, column = 0;
};

/// The key of the text table that holds lines of `columns` pieces in the language. Throws for any other.
std::string LineField(LanguageType language, int columns);

/// The pieces of `rows` lines: a random passage from its start, continued, if it is shorter, by others from theirs,
/// none twice. Throws when the passages run out or a line is too short.
std::vector<std::vector<std::string>> TakeLines(const Json& table, const std::string& field, int rows, int columns,
                                                Random& random);

/// The solved board of the lines, its gap in the bottom-right corner, with the copies of a repeated text numbered.
Game7Board MakeBoard(const std::vector<std::vector<std::string>>& lines, int columns);

int CountDisplaced(const Game7Board& board);

/// The cells next to one, inside the board: up, down, left, right.
template <class T>
std::vector<Game7Cell> GetNeighbors(const std::vector<std::vector<T>>& array, int rowIndex, int columnIndex) {
  std::vector<Game7Cell> neighbors;
  for (const Game7Cell step : {Game7Cell{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    const int row = rowIndex + step.row, column = columnIndex + step.column;
    if (row >= 0 && row < std::ssize(array) && column >= 0 && column < std::ssize(array[row]))
      neighbors.push_back({row, column});
  }
  return neighbors;
}

/// Where the gap is.
Game7Cell FindGap(const Game7Board& board);
/// Swaps the gap with the cell `to`, a neighbour.
void SlideGap(Game7Board& board, Game7Cell to);

/// The most slides that a shuffle makes.
constexpr int kMostShuffleSteps = 1001;

/// Slides the gap to random neighbours until `differenceRatio` of the cells are out of place, or the slides run out.
/// Gives the gap's cells, from where it started.
std::vector<Game7Cell> Shuffle(Game7Board& board, float differenceRatio, Random& random);

/// Which way a finger moved a tile; `None` is a tap.
enum class MoveDirection { Left, Up, Right, Down, None };

/// The direction of a drag's step, or nothing for a diagonal one.
std::optional<MoveDirection> DragDirection(Vec2 delta);

/// The cells whose tiles slide one cell towards the gap when the tile on `touched` is moved so, from the touched one
/// towards the gap; empty for a move that does nothing.
std::vector<Game7Cell> SlidingCells(Game7Cell touched, Game7Cell gap, MoveDirection direction);

/// The gap's way since the board was solved, without the detours that came back to a board already seen: played
/// backwards, it solves the board.
class SlideTrail {
 public:
  /// A board that the round has come to, the solved one first.
  void Record(const std::vector<std::string>& board, Game7Cell gap);
  /// The cell whose tile slides into the gap, one step back towards the solution; nothing once there.
  std::optional<Game7Cell> StepBack() const;

 private:
  std::vector<std::pair<std::vector<std::string>, Game7Cell>> boards;
};

struct Game7RoundConfig : RoundPositiveRoundConfig {
  explicit Game7RoundConfig(const Json& row);

  int mapID;
  /// The share of cells out of place once the board is shuffled.
  float differenceRatio;
};

class Game7;

/// A tile. Its puzzle face shows the text it carries; its answer face shows the text of the cell it stands on.
class Game7Item : public HotFixBaseInheritMono, public ClickHandler, public DragHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Set(const Game7ItemModel& model);
  /// Whether both faces agree.
  bool IsInPlace() const;
  /// Turns part of the way from the puzzle face, at 0, to the answer face, at 1.
  void ShowTurn(float progress, const std::vector<Color>& backgroundColors);

  Ref<Surface> background;
  Ref<Text> displayedMainText, realMainText, displayedIndexText, realIndexText;
  Ref<CanvasGroup> canvasGroup;
  int RowIndex = 0, ColumnIndex = 0;
  bool DisplayedEmpty = false, RealEmpty = false;

 private:
  Game7& Owner() const;

  REFLECTED(Game7Item)
};

/// The button that shows the solved passage while it is held.
class Game7Peek : public HotFixBaseInheritMono, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  REFLECTED(Game7Peek)
};

/// Sliding lines: the lines of a poem are scrambled on a sliding puzzle, and slid back until they read right.
class Game7 : public GameOf<Game7RoundConfig> {
 public:
  void OnItemClick(Game7Item& item);
  void OnItemBeginDrag(Game7Item& item, Vec2 delta);
  void OnItemDrag(Game7Item& item, Vec2 delta);
  void OnItemEndDrag();
  void OnPeekButtonDown();
  void OnPeekButtonUp();
  /// Ends the round as solved, on a test channel.
  void OnRoundOverButtonClick();

  /// Whether a tile would move now.
  bool IsItemClickable() const { return _itemClickable && IsGaming(); }
  /// The tile on a cell.
  const Ref<Game7Item>& ItemAt(Game7Cell cell) const { return _items.at(cell.row).at(cell.column); }
  const SlideTrail& Trail() const { return trail; }
  int OperatedTime() const { return _operatedTime; }
  float ExtraWaitTime() const { return _extraWaitTime; }
  /// A slide shows as a move counted.
  std::string AnswerShown() const override { return std::to_string(_rule1015Count); }

  std::vector<Color> itemBackgroundColors;

 private:
  Routine Init() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  bool IsRoundOver() const override;
  void PreRoundOver() override { Correct(1); }
  /// A round has no wrong answer.
  void Incorrect(int times) override;
  void OnPopulateMedalData(MedalTasks& medals) override;
  void CheckTables() const override;

  Routine CommonEnter();
  Routine CommonExit();
  void MakeTiles(const Game7Board& board);
  void RecordBoard();
  Routine DoItemTransitionEnumerator(Ref<Game7Item> item, MoveDirection moveDirection);
  Routine ToAnswerView(float seconds);
  Routine ToGameView(float seconds);
  Routine Turn(float target, float seconds);
  Routine WaitForProgress(float target);
  void StartTurn(bool toAnswer, float seconds);

  Ref<Game7Item> itemPrefab;
  Ref<SceneObject> stage, board, bottom, peekButton, roundOverButton, itemsContainerRectTransform;
  Ref<GridLayoutGroup> itemsContainer;

  bool _itemClickable = false, _dragging = false, _answerProcessable = false, _isRoundOver = false;
  Vec2 boardPlace;
  std::vector<std::vector<Ref<Game7Item>>> _items;
  Json _wordLibraryJsonData;
  /// What a move still had to run when its round ended under it; the round's end waits for it.
  float _extraWaitTime = 0;
  Zorl::UnityCoreModule::OverlappedUniformProgressesCalculator _overlappedUniformProgressesCalculator{0, 0};
  /// 0 shows the puzzle faces, 1 the answer faces.
  float _totalProgress = 0;
  int _operatedTime = 0, _rule1015Count = 0;
  /// The seconds and slides of the boards solved.
  Pace slidePace;
  Zorl::UnityCoreModule::Guid _toGameViewGuid{}, _toAnswerViewGuid{};
  SlideTrail trail;
  /// The tiles of the last board wait hidden for the next, which is then quick to lay.
  std::optional<Zorl::CoreModule::ObjectPool<Ref<Game7Item>>> tilePool;

  REFLECTED(Game7)
};

}  // namespace Games
