/*
 * Runs a sliding-tile board whose rows are lines of text cut into pieces, with the gap in the last
 * cell of the solved board. Free functions hold the rules: they pick lines, build the solved
 * board, shuffle it by moving the gap, and tell which tiles a touch moves. The tiles carry two
 * faces, the puzzle and the answer, and pass their pointer events up to the game, which slides
 * them and keeps their texts, cells and trail in step. One shared progress value, 0 for the puzzle
 * face and 1 for the answer, drives the flips, and a clickable flag keeps slides from overlapping.
 */
#include "games/game07_sliding_lines/game7.h"

#include <map>

#include "core/runtime_tool.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game7Item, HotFixBaseInheritMono, background, displayedMainText, realMainText, displayedIndexText,
        realIndexText, canvasGroup)
REFLECT(Games::Game7Peek, HotFixBaseInheritMono)
REFLECT(Games::Game7, Games::Game, itemPrefab, stage, board, bottom, peekButton, roundOverButton,
        itemsContainerRectTransform, itemsContainer, itemBackgroundColors, OnRoundOverButtonClick)

namespace Games {
namespace {

using Zorl::UnityCoreModule::Guid;
namespace CoroutineRunner = Zorl::UnityCoreModule::CoroutineRunner;

constexpr auto kLevelTimeRule = GameMedalRule::Rule1010, kMoveTimeRule = GameMedalRule::Rule1015;
/// The share of the game's screen that a board may take, before its margins, and the frame round the tiles.
constexpr Vec2 kBoardShare{0.95f, 0.6f};
constexpr float kFrame = 20;
/// How faint the gap is, on the face where it is the gap.
constexpr float kGapAlpha = 0.5f;
/// Each diagonal of the board turns over half of a flip, one starting after another.
constexpr float kTurnShare = 0.5f;
/// A drag step this close to diagonal says nothing about its way.
constexpr float kSameLength = 1e-5f;
/// Words are longer than characters: one size for most of them, and the longest shrink to fit.
constexpr float kEnglishFontSize = 46;

constexpr float kMoveSeconds = 0.18f, kShowSolvedSeconds = 2, kFlipSeconds = 0.3f, kAfterRoundSeconds = 1;
constexpr float kEnterSeconds = 0.4f, kButtonSeconds = 0.25f;

bool AboutEqual(float a, float b) { return std::abs(a - b) < kSameLength; }

/// The board's puzzle faces in reading order, to tell one arrangement from another.
template <class Cell, class Text>
std::vector<std::string> Arrangement(const std::vector<std::vector<Cell>>& rows, Text text) {
  std::vector<std::string> texts;
  for (const auto& row : rows) {
    for (const auto& cell : row) texts.push_back(text(cell));
  }
  return texts;
}

// Copies count from 0 in the model and from 1 on the tile: index 0 reads "1", and a text without
// copies reads as nothing.
std::string IndexText(const std::optional<int>& index) { return index ? std::to_string(*index + 1) : ""; }

// Equal words stay apart by their copy number, as in "a#1" and "a#2", and a word without copies
// gives "a#". The gap gives an empty string, although its cell still holds a text.
std::string FaceText(bool isEmpty, const std::string& value, const std::string& index) {
  return isEmpty ? "" : value + "#" + index;
}

// Must give the same string as TileText for the same cell, because the trail compares boards
// recorded from the model during the shuffle with boards recorded from the tiles during play.
std::string ModelText(const Game7ItemModel& cell) {
  return FaceText(cell.displayedEmpty, cell.displayedValue, IndexText(cell.displayedIndex));
}

std::string TileText(const Ref<Game7Item>& item) {
  return FaceText(item->DisplayedEmpty, item->displayedMainText->GetText(), item->displayedIndexText->GetText());
}

}  // namespace

// The rules

std::string LineField(LanguageType language, int columns) {
  // Only boards of 4, 5 or 7 columns have lines, in these two languages. A map with another width
  // ends in the exception below.
  static const std::map<std::pair<LanguageType, int>, std::string> kFields = {
      {{LanguageType::ChineseSimplified, 4}, "Data1"}, {{LanguageType::ChineseSimplified, 5}, "Data2"},
      {{LanguageType::ChineseSimplified, 7}, "Data3"}, {{LanguageType::English, 4}, "Data4"},
      {{LanguageType::English, 5}, "Data5"},           {{LanguageType::English, 7}, "Data6"},
  };
  const auto field = kFields.find({language, columns});
  if (field == kFields.end())
    throw std::out_of_range(Format("no lines of {0} pieces in language {1}", columns, static_cast<int>(language)));
  return field->second;
}

// Fills the board passage by passage. A row with a nonzero InitialSentence starts a passage, and
// the rows after it up to the next start belong to it. With 4 rows to fill and a first passage of
// 3 lines, the fourth line is the start of another random passage.
std::vector<std::vector<std::string>> TakeLines(const Json& table, const std::string& field, int rows, int columns,
                                                Random& random) {
  std::vector<int> starts;
  for (int index = 0; index < std::ssize(table); ++index) {
    if (Config(table[index]).GetInt("InitialSentence") != 0) starts.push_back(index);
  }
  std::vector<std::vector<std::string>> lines;
  while (std::ssize(lines) < rows) {
    if (starts.empty()) throw std::out_of_range("too few passages for the board");
    const auto start = starts.begin() + random.Range(0, static_cast<int>(starts.size()));
    int index = *start;
    // A used start leaves the list, so no passage starts twice on one board. The index is copied
    // out first, since erasing invalidates the iterator.
    starts.erase(start);
    do {
      std::vector<std::string> pieces;
      for (const auto piece : std::views::split(Config(table[index]).GetString(field), ' ')) {
        // Two spaces in a row yield an empty piece, which must not take up a cell.
        if (!piece.empty()) pieces.emplace_back(piece.begin(), piece.end());
      }
      if (std::ssize(pieces) < columns)
        throw std::out_of_range(Format("line {0} has fewer than {1} pieces", index, columns));
      // Pieces beyond the board's width are dropped; too few have already thrown.
      pieces.resize(columns);
      lines.push_back(std::move(pieces));
      // The first line is taken before the flag is looked at, because its own flag is set. After
      // that a set flag means the next passage, and ends this one.
      ++index;
    } while (std::ssize(lines) < rows && index < std::ssize(table) &&
             Config(table[index]).GetInt("InitialSentence") == 0);
  }
  return lines;
}

// Builds the solved board: both faces of each cell are equal, and the last cell is the gap on
// both. The gap's cell keeps its piece of text, which takes part in the numbering of copies and in
// the check for a solved board.
Game7Board MakeBoard(const std::vector<std::vector<std::string>>& lines, int columns) {
  const int rows = static_cast<int>(lines.size());
  Game7Board board(rows);
  std::map<std::string, std::vector<Game7ItemModel*>> copies;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const bool isGap = row == rows - 1 && column == columns - 1;
      board[row].push_back({.rowIndex = row,
                            .columnIndex = column,
                            .displayedValue = lines[row].at(column),
                            .realValue = lines[row].at(column),
                            .displayedEmpty = isGap,
                            .realEmpty = isGap});
    }
  }
  // Pointers are collected only once every row is full, because a push_back can move the cells of
  // a growing row.
  for (auto& row : board) {
    for (Game7ItemModel& cell : row) copies[cell.realValue].push_back(&cell);
  }
  for (auto& [text, cells] : copies) {
    // A text that occurs once stays without an index. One that occurs three times gets 0, 1 and 2
    // in reading order, on both faces.
    if (cells.size() < 2) continue;
    for (int copy = 0; copy < std::ssize(cells); ++copy) cells[copy]->displayedIndex = cells[copy]->realIndex = copy;
  }
  return board;
}

// The gap's cell counts like the others, so a first step of the gap already adds to the number.
int CountDisplaced(const Game7Board& board) {
  int displaced = 0;
  for (const auto& row : board)
    displaced += static_cast<int>(std::ranges::count_if(row, [](const auto& cell) { return !cell.IsInPlace(); }));
  return displaced;
}

// Looks for the gap of the puzzle face. The gap of the answer face stays in its cell and is of no
// use for moves.
Game7Cell FindGap(const Game7Board& board) {
  for (const auto& row : board) {
    for (const Game7ItemModel& cell : row) {
      if (cell.displayedEmpty) return {cell.rowIndex, cell.columnIndex};
    }
  }
  throw std::logic_error("a board has no gap");
}

// Swaps only what the puzzle face shows; positions and answers stay with their cells. It does not
// check that the target is next to the gap, so the caller has to pass a neighbour to make a legal
// move.
void SlideGap(Game7Board& board, Game7Cell to) {
  const Game7Cell gap = FindGap(board);
  Game7ItemModel &from = board[gap.row][gap.column], &next = board.at(to.row).at(to.column);
  std::swap(from.displayedValue, next.displayedValue);
  std::swap(from.displayedIndex, next.displayedIndex);
  std::swap(from.displayedEmpty, next.displayedEmpty);
}

// Walks the gap at random until the wanted share of cells is displaced, or the step limit is
// reached. Since only legal slides are made, the board can always be solved by walking back. With
// 16 cells and a ratio of 0.5 it stops at 8 displaced cells; a ratio of 0 takes no step. The
// returned path begins with the gap's first cell, so it is one longer than the number of steps.
std::vector<Game7Cell> Shuffle(Game7Board& board, float differenceRatio, Random& random) {
  const float cells = static_cast<float>(board.size() * board.at(0).size());
  std::vector<Game7Cell> path = {FindGap(board)};
  for (int step = 0; static_cast<float>(CountDisplaced(board)) / cells < differenceRatio && step < kMostShuffleSteps;
       ++step) {
    // The cell that the gap has just left is a neighbour too, so a step may undo the one before
    // and the displaced count can fall.
    const std::vector<Game7Cell> neighbors = GetNeighbors(board, path.back().row, path.back().column);
    const Game7Cell next = random.Pick(neighbors);
    SlideGap(board, next);
    path.push_back(next);
  }
  return path;
}

// The longer axis decides. A delta of (3, -8) is Down, while (5, -5) and (0, 0) give no direction
// and so start no slide.
std::optional<MoveDirection> DragDirection(Vec2 delta) {
  const float across = std::abs(delta.x), along = std::abs(delta.y);
  if (AboutEqual(delta.x, delta.y) || AboutEqual(across, along)) return {};
  if (across >= along) return delta.x >= 0 ? MoveDirection::Right : MoveDirection::Left;
  return delta.y >= 0 ? MoveDirection::Up : MoveDirection::Down;
}

// Lists the cells whose tiles move, from the touched one to the one beside the gap. Touching (2,
// 0) with the gap at (2, 3) gives (2, 0), (2, 1), (2, 2). The list is empty when the two share no
// line, when the gap itself is touched, or when a drag points elsewhere than towards the gap.
// None, used by a click, accepts any way.
std::vector<Game7Cell> SlidingCells(Game7Cell touched, Game7Cell gap, MoveDirection direction) {
  const auto allows = [direction](MoveDirection towardsGap) {
    return direction == MoveDirection::None || direction == towardsGap;
  };
  // The screen's y goes up, and the board's rows go down.
  std::optional<MoveDirection> towardsGap;
  if (touched.row == gap.row && touched.column < gap.column) towardsGap = MoveDirection::Right;
  if (touched.row == gap.row && touched.column > gap.column) towardsGap = MoveDirection::Left;
  if (touched.column == gap.column && touched.row < gap.row) towardsGap = MoveDirection::Down;
  if (touched.column == gap.column && touched.row > gap.row) towardsGap = MoveDirection::Up;
  if (!towardsGap || !allows(*towardsGap)) return {};
  // The cells share a row or a column, so one part of the step is 0 and the other 1 or -1. The
  // loop therefore meets the gap exactly and ends.
  const Game7Cell step{gap.row == touched.row ? 0 : (gap.row > touched.row ? 1 : -1),
                       gap.column == touched.column ? 0 : (gap.column > touched.column ? 1 : -1)};
  std::vector<Game7Cell> cells;
  for (Game7Cell cell = touched; cell != gap; cell = {cell.row + step.row, cell.column + step.column})
    cells.push_back(cell);
  return cells;
}

// Keeps the boards from the solved one to the current one without detours. When a board comes
// back, all that followed it is cut off: after A, B, C a return to B leaves A, B. This way no
// arrangement is listed twice.
void SlideTrail::Record(const std::vector<std::string>& arrangement, Game7Cell gap) {
  const auto seen = std::ranges::find(boards, arrangement, &decltype(boards)::value_type::first);
  if (seen != boards.end()) {
    boards.erase(seen + 1, boards.end());
    return;
  }
  boards.emplace_back(arrangement, gap);
}

// The last entry is the current board, so the one before it tells where the gap must go to get a
// step nearer to the solution. With only the solved board left there is no such step.
std::optional<Game7Cell> SlideTrail::StepBack() const {
  if (boards.size() < 2) return {};
  return boards[boards.size() - 2].second;
}

Game7RoundConfig::Game7RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row), mapID(GetInt("Mapid")), differenceRatio(GetFloat("ConfusionRatio")) {
  Require(differenceRatio >= 0 && differenceRatio <= 1, "a share of the cells lies between 0 and 1");
}

// A tile

Game7& Game7Item::Owner() const { return *GetComponentInParent<Game7>(); }

void Game7Item::OnPointerClick(const PointerEvent&) { Owner().OnItemClick(*this); }

void Game7Item::OnBeginDrag(const PointerEvent& event) { Owner().OnItemBeginDrag(*this, event.delta); }

void Game7Item::OnDrag(const PointerEvent& event) { Owner().OnItemDrag(*this, event.delta); }

void Game7Item::OnEndDrag(const PointerEvent&) { Owner().OnItemEndDrag(); }

// Overwrites both faces, the cell and both gap marks, because a tile from the pool still holds the
// values of an earlier round.
void Game7Item::Set(const Game7ItemModel& model) {
  if (GameManager::GetLanguageType() == LanguageType::English) {
    displayedMainText->SetFontSize(kEnglishFontSize);
    realMainText->SetFontSize(kEnglishFontSize);
  }
  Host()->SetName(model.displayedValue);
  RowIndex = model.rowIndex;
  ColumnIndex = model.columnIndex;
  displayedMainText->SetText(model.displayedValue);
  realMainText->SetText(model.realValue);
  displayedIndexText->SetText(IndexText(model.displayedIndex));
  realIndexText->SetText(IndexText(model.realIndex));
  DisplayedEmpty = model.displayedEmpty;
  RealEmpty = model.realEmpty;
  canvasGroup->SetAlpha(DisplayedEmpty ? kGapAlpha : 1);
}

// Compares texts and not cells, so a tile is in place when it reads the same as the answer of the
// cell where it stands. The copy number has to match as well, which keeps two tiles with the same
// word from standing in for each other.
bool Game7Item::IsInPlace() const {
  return displayedMainText->GetText() == realMainText->GetText() &&
         displayedIndexText->GetText() == realIndexText->GetText();
}

// Narrows the tile to nothing at half progress, then widens it again with the other face. Progress
// 0.25 gives the puzzle face at half width, 0.75 the answer face at half width.
void Game7Item::ShowTurn(float progress, const std::vector<Color>& backgroundColors) {
  background->SetColor(Lerp(backgroundColors.at(0), backgroundColors.at(1), progress));
  const bool isPuzzleFace = progress < 0.5f;
  const float width = isPuzzleFace ? 1 - progress / 0.5f : (progress - 0.5f) / 0.5f;
  // The gap may be a different tile on each face, so the faint look follows the face in view.
  canvasGroup->SetAlpha((isPuzzleFace ? DisplayedEmpty : RealEmpty) ? kGapAlpha : 1);
  const auto setWidth = [](const Ref<SceneObject>& object, float x) {
    const Vec3 scale = object->LocalScale();
    object->SetLocalScale({x, scale.y, scale.z});
  };
  setWidth(background->Host(), width);
  setWidth(displayedMainText->Host(), isPuzzleFace ? width : 0);
  setWidth(realMainText->Host(), isPuzzleFace ? 0 : width);
  displayedIndexText->SetActive(isPuzzleFace);
  realIndexText->SetActive(!isPuzzleFace);
}

void Game7Peek::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game7>()->OnPeekButtonDown(); }

void Game7Peek::OnPointerUp(const PointerEvent&) { GetComponentInParent<Game7>()->OnPeekButtonUp(); }

// The game

void Game7::CheckTables() const {
  // Tries the tables in both languages, whichever is set, and throws at the first round without a
  // map or line that is too short.
  const Json table = GetJsonData("Game7DataConfig");
  const Json maps = Catalogue::GetTable(GameID(), "MapConfig");
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game7RoundConfig round(row);
    const auto map = std::ranges::find_if(maps, [&](const Json& cells) { return MapConfig(cells).id == round.mapID; });
    if (map == maps.end()) throw std::logic_error(Format("round {0} of game 7 has no map", round.roundID));
    const MapConfig grid(*map);
    for (const LanguageType language : {LanguageType::ChineseSimplified, LanguageType::English}) {
      const std::string field = LineField(language, grid.columnCount);
      // Every passage must be able to start a board, and each line must hold its pieces.
      Random random(1);
      for (int draw = 0; draw < 8; ++draw) TakeLines(table, field, grid.rowCount, grid.columnCount, random);
      // Random draws touch only some of the lines, so this pass goes over the whole table,
      // counting pieces as TakeLines does, without the empty ones.
      for (int index = 0; index < std::ssize(table); ++index) {
        int pieces = 0;
        for (const auto piece : std::views::split(Config(table[index]).GetString(field), ' ')) pieces += !piece.empty();
        if (pieces < grid.columnCount)
          throw std::logic_error(Format("line {0} of game 7 has too few pieces for {1}", index + 1, field));
      }
    }
  }
}

Routine Game7::Init() {
  HOTFIX_ROUTINE();
  _wordLibraryJsonData = GetJsonData("Game7DataConfig");
  roundOverButton->SetActive(RuntimeTool::IsTestChannel());
  peekButton->SetScale(0);
  // Remembered before anything moves the board: each round slides it in to this place and out from
  // it.
  boardPlace = board->AnchoredPosition();
  tilePool.emplace([this] { return Instantiate(itemPrefab, itemsContainerRectTransform); },
                   [](Ref<Game7Item>& item) {
                     // Tiles are taken in reading order, and moving each to the end gives the
                     // siblings that same order for the grid layout, whatever order they had in
                     // the pool.
                     item->Host()->SetAsLastSibling();
                     item->SetActive(true);
                   },
                   [](Ref<Game7Item>& item) { item->SetActive(false); });
  co_return;
}

bool Game7::IsRoundOver() const {
  if (_isRoundOver) return true;
  // Without tiles the loop below would find nothing out of place and call the round over before
  // its board exists.
  if (_items.empty()) return false;
  for (const auto& row : _items) {
    for (const Ref<Game7Item>& item : row) {
      if (!item->IsInPlace()) return false;
    }
  }
  return true;
}

void Game7::Incorrect(int) { throw std::logic_error("a sliding board has no wrong answer"); }

// Lays out the grid, deals and shuffles the board, then slides it in with the answer showing,
// holds it for a while and flips it to the puzzle. Slides and peeks are let in only at the end.
Routine Game7::CommonEnter() {
  HOTFIX_ROUTINE();
  _dragging = false;
  const Json maps = Catalogue::GetTable(GameID(), "MapConfig");
  const auto row = std::ranges::find_if(maps, [&](const Json& cells) { return MapConfig(cells).id == Round().mapID; });
  if (row == maps.end()) throw std::out_of_range(Format("there is no map {0}", Round().mapID));
  const MapConfig map(*row);
  // Margin and frame are taken off on both sides. For a game of 1000 by 1000 and a margin of 10,
  // the room is 950 - 60 = 890 by 600 - 60 = 540.
  const Vec2 room = Host()->Size() * kBoardShare - Vec2(2 * (map.margin + kFrame));
  const GridLayoutGroupModel grid = GridLayoutGroupModel::FromMapConfig(map, room);
  itemsContainer->SetCellSize(grid.cellSize);
  itemsContainer->SetGap(grid.spacing);
  itemsContainer->SetPadding({grid.padding, grid.padding, grid.padding, grid.padding});
  itemsContainer->SetColumns(map.columnCount);
  itemsContainerRectTransform->SetSize(grid.size);
  board->SetSize(grid.size + Vec2(2 * kFrame));
  // Undoes any scale left from the round before, so the stage is fitted afresh from its own size.
  stage->SetScale(1);
  stage->SetSize(board->Size());
  GetGameNode()->FitAbove(stage, bottom);

  const std::string field = LineField(GameManager::GetLanguageType(), map.columnCount);
  Game7Board cells = MakeBoard(TakeLines(_wordLibraryJsonData, field, map.rowCount, map.columnCount, Random::Shared()),
                               map.columnCount);
  // The trail walks the shuffle again from the solved board.
  Game7Board walked = cells;
  const std::vector<Game7Cell> path = Shuffle(cells, Round().differenceRatio, Random::Shared());
  trail = {};
  // The path's first cell is the gap of the solved board, so it is recorded without a slide, and
  // the loop skips it.
  trail.Record(Arrangement(walked, ModelText), path.front());
  for (const Game7Cell gap : path | std::views::drop(1)) {
    SlideGap(walked, gap);
    trail.Record(Arrangement(walked, ModelText), gap);
  }
  MakeTiles(cells);
  co_await NextFrame();
  Layout::Rebuild();

  // The layout has placed the tiles by now. It is switched off so that it cannot pull them back
  // while slides move them one by one.
  itemsContainer->SetEnabled(false);
  // With 0 seconds the answer face is there at once, before the board comes into view.
  StartTurn(true, 0);
  co_await WaitForProgress(1);
  PlaySound("Sound003");
  // The board moves in the stage's units, so the width is divided by the stage's scale: at 0.5, a
  // game 1000 wide needs an offset of 2000.
  const float width = Host()->Size().x / stage->LocalScale().x;
  board->SetAnchoredPosition(boardPlace + Vec2(width, 0));
  co_await Tween::MoveAnchoredX(board, boardPlace.x, kEnterSeconds).Ease(Ease::OutCubic);
  co_await WaitSeconds(kShowSolvedSeconds);
  StartTurn(false, kFlipSeconds);
  co_await WaitForProgress(0);
  co_await Tween::Scale(peekButton, 1, kButtonSeconds).Ease(Ease::OutBack);
  _itemClickable = true;
  _answerProcessable = true;
  _operatedTime = 0;
}

// Relies on the cells coming in reading order: emplace_back puts a tile at its column only if the
// columns before it are already there.
void Game7::MakeTiles(const Game7Board& cells) {
  _items.assign(cells.size(), {});
  for (const auto& row : cells) {
    for (const Game7ItemModel& model : row) {
      _items[model.rowIndex].emplace_back(tilePool->Get())->Set(model);
    }
  }
}

// Reads the board from the tiles, so it must run after their cells and the rows of _items have
// been updated.
void Game7::RecordBoard() {
  for (const auto& row : _items) {
    for (const Ref<Game7Item>& item : row) {
      if (item->DisplayedEmpty) trail.Record(Arrangement(_items, TileText), {item->RowIndex, item->ColumnIndex});
    }
  }
}

// A click that arrives during a drag is dropped, so one gesture does not slide by both ways.
void Game7::OnItemClick(Game7Item& item) {
  if (_itemClickable && !_dragging) StartRoutine(DoItemTransitionEnumerator(&item, MoveDirection::None));
}

// A drag that begins while the tiles are locked is ignored to its end, because OnItemDrag also
// asks for _dragging.
void Game7::OnItemBeginDrag(Game7Item& item, Vec2 delta) {
  if (!_itemClickable) return;
  _dragging = true;
  OnItemDrag(item, delta);
}

// Each drag event may start a slide, and the lock holds the others off until it is done. A tile
// that has slid right then has the gap on its left, so the same drag moves it again only if it
// turns back.
void Game7::OnItemDrag(Game7Item& item, Vec2 delta) {
  if (!_itemClickable || !_dragging) return;
  if (const std::optional<MoveDirection> direction = DragDirection(delta))
    StartRoutine(DoItemTransitionEnumerator(&item, *direction));
}

void Game7::OnItemEndDrag() { _dragging = false; }

// Moves the whole row of tiles between the touched one and the gap. The new board is written down
// at once and the tiles follow on screen, so IsRoundOver and the trail see the result before the
// movement ends.
Routine Game7::DoItemTransitionEnumerator(Ref<Game7Item> item, MoveDirection moveDirection) {
  HOTFIX_ROUTINE(item, moveDirection);
  Ref<Game7Item> gap;
  for (const auto& row : _items) {
    for (const Ref<Game7Item>& tile : row) {
      if (tile->DisplayedEmpty) gap = tile;
    }
  }
  const Game7Cell touched{item->RowIndex, item->ColumnIndex}, gapCell{gap->RowIndex, gap->ColumnIndex};
  const std::vector<Game7Cell> cells = SlidingCells(touched, gapCell, moveDirection);
  if (cells.empty()) co_return;

  // Each tile goes where the next one towards the gap stands, and the gap jumps to the touched one's place. The answer
  // faces stay with their cells, so each moving tile takes the answer of the cell that it comes to.
  std::vector<Ref<Game7Item>> moving;
  for (const Game7Cell cell : cells) moving.push_back(ItemAt(cell));
  moving.push_back(gap);
  std::vector<Vec2> places;
  // Taken before any tween starts, since each tile heads for the old place of another.
  for (const Ref<Game7Item>& tile : moving) places.push_back(tile->Host()->Position());
  // With tiles at columns 0, 1, 2 and the gap at 3, the destinations are 1, 2, 3 and, for the gap,
  // 0. The order matches that of moving.
  std::vector<Game7Cell> destinations(cells.begin() + 1, cells.end());
  destinations.push_back(gapCell);
  destinations.push_back(touched);
  struct Answer {
    std::string text, index;
    bool isEmpty;
  };
  // All answers are copied before one is written, because the tiles read here are the same that
  // are changed below.
  std::vector<Answer> answers;
  for (const Game7Cell cell : destinations) {
    const Ref<Game7Item>& now = ItemAt(cell);
    answers.push_back({now->realMainText->GetText(), now->realIndexText->GetText(), now->RealEmpty});
  }
  for (size_t index = 0; index < moving.size(); ++index) {
    const Ref<Game7Item>& tile = moving[index];
    tile->realMainText->SetText(answers[index].text);
    tile->realIndexText->SetText(answers[index].index);
    tile->RealEmpty = answers[index].isEmpty;
    tile->RowIndex = destinations[index].row;
    tile->ColumnIndex = destinations[index].column;
  }
  // Safe to overwrite in any order, as moving still refers to each of the tiles.
  for (const Ref<Game7Item>& tile : moving) _items[tile->RowIndex][tile->ColumnIndex] = tile;
  RecordBoard();

  PlaySound("Sound122");
  _itemClickable = false;
  // One slide counts once, however many tiles it moves.
  ++_operatedTime;
  ++_rule1015Count;
  CountStep();
  for (size_t index = 0; index + 1 < moving.size(); ++index)
    Tween::Move(moving[index], places[index + 1], kMoveSeconds).Ease(Ease::Linear);
  Tween::Move(gap, places.front(), kMoveSeconds).Ease(Ease::Linear);
  const double started = Clock::Time();
  // A slide that solves the board can end the game's play before the tiles arrive, so the wait
  // also ends then. The rest is left to CommonExit: stopped after 0.05 of 0.18 seconds, it waits
  // another 0.13.
  co_await WaitUntil{[this, started] { return !IsGaming() || Clock::Time() - started >= kMoveSeconds; }};
  if (!IsGaming()) {
    _extraWaitTime = std::max(0.f, kMoveSeconds - static_cast<float>(Clock::Time() - started));
  } else {
    _itemClickable = true;
    _answerProcessable = true;
  }
}

void Game7::OnPeekButtonDown() {
  if (!_answerProcessable) return;
  PlaySound("Sound116");
  StartTurn(true, kFlipSeconds);
}

void Game7::OnPeekButtonUp() {
  if (_answerProcessable) StartTurn(false, kFlipSeconds);
}

void Game7::OnRoundOverButtonClick() {
  if (IsGaming()) _isRoundOver = true;
}

/// At most one flip runs: a new one turns back from wherever the board stands.
void Game7::StartTurn(bool toAnswer, float seconds) {
  // Both are stopped, whichever was running, because two flips at once would pull _totalProgress
  // in opposite ways.
  CoroutineRunner::Stop({_toGameViewGuid, _toAnswerViewGuid});
  if (toAnswer) {
    CoroutineRunner::Start(ToAnswerView(seconds), _toAnswerViewGuid);
  } else {
    CoroutineRunner::Start(ToGameView(seconds), _toGameViewGuid);
  }
}

// Locks the tiles from the start of the flip and leaves them locked; ToGameView unlocks them once
// the puzzle face is fully back.
Routine Game7::ToAnswerView(float seconds) {
  HOTFIX_ROUTINE(seconds);
  _itemClickable = false;
  co_await Turn(1, seconds);
}

Routine Game7::ToGameView(float seconds) {
  HOTFIX_ROUTINE(seconds);
  co_await Turn(0, seconds);
  _itemClickable = true;
}

/// Turns the tiles a diagonal after another, from the top-left corner. A diagonal at rest is left alone.
Routine Game7::Turn(float target, float seconds) {
  // Tiles with the same sum of row and column turn together. A board of 4 by 4 has sums 0 to 6,
  // thus 7 diagonals.
  const int diagonals = std::ssize(_items) + std::ssize(_items.at(0)) - 1;
  _overlappedUniformProgressesCalculator.SetSize(diagonals);
  _overlappedUniformProgressesCalculator.SetProportion(kTurnShare);
  // No progress is -1, so the first pass draws every tile.
  std::vector<float> shown(diagonals, -1);
  while (true) {
    // Zero seconds jumps to the target and avoids a division by zero. Otherwise a frame of 0.03
    // seconds in a flip of 0.3 moves the progress by 0.1.
    _totalProgress = seconds <= 0 ? target : MoveTowards(_totalProgress, target, Clock::DeltaTime() / seconds);
    _overlappedUniformProgressesCalculator.SetTotalProgress(_totalProgress);
    _overlappedUniformProgressesCalculator.Update();
    for (const auto& row : _items) {
      for (const Ref<Game7Item>& item : row) {
        const int diagonal = item->RowIndex + item->ColumnIndex;
        if (_overlappedUniformProgressesCalculator[diagonal] != shown[diagonal])
          item->ShowTurn(_overlappedUniformProgressesCalculator[diagonal], itemBackgroundColors);
      }
    }
    // Noted only after all tiles are drawn: doing it inside the loop would make the other tiles of
    // a diagonal look up to date.
    for (int diagonal = 0; diagonal < diagonals; ++diagonal)
      shown[diagonal] = _overlappedUniformProgressesCalculator[diagonal];
    if (_totalProgress == target) co_return;
    co_await NextFrame();
  }
}

// Watches the shared progress instead of one routine, since StartTurn runs the flip apart from its
// caller.
Routine Game7::WaitForProgress(float target) {
  co_await WaitUntil{[this, target] { return _totalProgress == target; }};
}

// Closes the input, shows the result and the answer face, slides the board out to the left and
// returns the tiles to the pool.
Routine Game7::CommonExit() {
  HOTFIX_ROUTINE();
  _isRoundOver = false;
  _itemClickable = false;
  _answerProcessable = false;
  // Only a round that ended as answered adds its time and slides to the pace that the medal rule
  // reads.
  if (Rounds().LastEnd() == RoundEnd::Answered) slidePace.Add(GameClocks::RoundSeconds(), _operatedTime);
  co_await Tween::Scale(peekButton, 0, kButtonSeconds).Ease(Ease::InBack);
  PlaySound("Sound011");
  GetGameNode()->gameResult->PlayCorrectResult();
  co_await GetGameNode()->gameResult->WaitForGameResultCommonAnimationCompleted();
  StartTurn(true, kFlipSeconds);
  co_await WaitForProgress(1);
  _itemClickable = false;
  // A move that the round's end cut short finishes first, once.
  co_await WaitSeconds(_extraWaitTime);
  _extraWaitTime = 0;
  co_await WaitSeconds(kAfterRoundSeconds);
  PlaySound("Sound003");
  const float width = Host()->Size().x / stage->LocalScale().x;
  co_await Tween::MoveAnchoredX(board, boardPlace.x - width, kEnterSeconds).Ease(Ease::InCubic);
  // The flip back happens out of view, and while _items is still filled, because Turn measures the
  // board by it.
  StartTurn(false, 0);
  co_await WaitForProgress(0);
  // ToGameView unlocks the tiles when it ends, so they are locked again until the next round lets
  // them go.
  _itemClickable = false;
  for (const auto& row : _items) tilePool->Release(row);
  _items.clear();
  // Switched on again so that the next round's rebuild can place its tiles.
  itemsContainer->SetEnabled(true);
}

void Game7::OnPopulateMedalData(MedalTasks& medals) {
  // Every board solved, and only the slides of solved boards.
  medals.Flag(kLevelTimeRule, Rounds().RoundPace().Count() == Rounds().Count() &&
                                  MedalTasks::IsWithinTerm(kLevelTimeRule, GameClocks::LevelSeconds()));
  medals.Flag(kMoveTimeRule, slidePace.IsWithin(kMoveTimeRule));
}

}  // namespace Games
