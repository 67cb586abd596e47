/*
 * Builds a board of coloured regions from a premade text map and judges the player's press on the
 * region with the most cells. InitAllModel draws and parses a map into the model, and CreateMap
 * then makes one item per entry of the model's cells, in the same order. That shared order matters
 * throughout, because GeneratedLine and Reveal use a cell's position in the model as its index
 * among the items. An accepted press draws the region's outline, and its release sets the
 * round-over flag and gives the verdict. RoundExit takes that flag back, plays the reveal, moves
 * the ship and clears the board for the next round.
 */
#include "games/game10_largest_region/game10.h"

#include <charconv>

#include "core/assets/multilingual_manager.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game10Item, HotFixBaseInheritMono, icon, frames)
REFLECT(Games::Game10Ship, HotFixBaseInheritMono, hull, splash)
REFLECT(Games::Game10, Games::Game, layoutGroup, itemPrefab, colors, lineColors, stage, board, bottom, bg, root, ship)

namespace Games {
namespace {

constexpr auto kQuickRule = GameMedalRule::Rule1017;
constexpr float kEntrySeconds = 0.4f, kRevealStepSeconds = 0.05f, kVerdictSeconds = 0.6f, kFarewellSeconds = 1.5f;
constexpr float kShipStep = 200, kShipSeconds = 0.5f, kShipExitSeconds = 4, kShipTilt = 4;
/// Sides in the order of a cell's bars: up, down, left, right.
constexpr std::array<std::array<int, 2>, 4> kSides = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// The whole text has to be a number: "12a" yields 12, but parsing stops before the "a", so the
// second check throws. An empty text fails on the error code.
int ToInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(Format("\"{0}\" is not a whole number", text));
  return value;
}

}  // namespace

// Reads the regions one by one while marking each cell in a grid that starts as kUnset. That
// marker is what exposes both a cell listed twice and a cell never listed. A region's key and the
// colour index of its cells are separate numberings, so key 0 may well hold cells of index 1.
RegionMap RegionMap::Parse(std::string_view text, int rowCount, int columnCount) {
  if (columnCount < kLeastColumns) throw std::invalid_argument("a board has four columns or more");
  RegionMap map{.rowCount = rowCount, .columnCount = columnCount, .cells = std::vector(rowCount * columnCount, kUnset)};
  for (const std::string& region : Split(text, "|")) {
    const std::vector<std::string> parts = Split(region, ":");
    if (parts.size() != 2) throw std::invalid_argument(Format("a region is \"key:cells\", not \"{0}\"", region));
    auto& [key, positions] = map.regions.emplace_back(ToInt(parts[0]), std::vector<int>());
    for (const std::string& cell : Split(parts[1], ",")) {
      const std::vector<std::string> numbers = Split(cell, "-");
      if (numbers.size() != 3) throw std::invalid_argument(Format("a cell is \"row-column-index\", not \"{0}\"", cell));
      const int row = ToInt(numbers[0]), column = ToInt(numbers[1]), index = ToInt(numbers[2]);
      // The range check has to come before the position is worked out. On a board of four columns,
      // row 0 and column 4 would otherwise give position 4, which is row 1, column 0.
      if (row < 0 || row >= rowCount || column < 0 || column >= columnCount || index < 0 || index >= kMostRegions)
        throw std::invalid_argument(Format("the cell \"{0}\" lies outside the board or its colours", cell));
      const int position = row * columnCount + column;
      if (map.cells[position] != kUnset) throw std::invalid_argument(Format("the cell \"{0}\" is listed twice", cell));
      map.cells[position] = index;
      positions.push_back(position);
    }
  }
  // Once this passes, every cell holds an index from 0 to 3, which Counts relies on.
  if (std::ranges::count(map.cells, kUnset) > 0) throw std::invalid_argument("a cell of the board is in no region");
  // With n regions, each key from 0 to n - 1 must occur, which leaves no room for a repeated key.
  // Keys 0 and 2 fail because key 1 is missing; the order of the keys in the text is free.
  for (int key = 0; key < std::ssize(map.regions); ++key) {
    if (std::ranges::none_of(map.regions, [&](const auto& region) { return region.first == key; }))
      throw std::invalid_argument(Format("the regions' keys skip {0}", key));
  }
  return map;
}

// Returns a view into the given text, valid only as long as that text lives. The upper bound of
// the draw is exclusive: "a&bb&c" has three entries, so 0 or 1 is drawn. For 1, the search finds
// the first "&" at offset 1, the entry starts at 2, and its length of two gives "bb".
std::string_view RegionMap::Choose(std::string_view maps, Random& random) {
  const std::vector<std::string> list = Split(maps, "&");
  const int chosen = list.size() < 2 ? 0 : random.Range(0, static_cast<int>(list.size()) - 1);
  size_t start = 0;
  for (int skipped = 0; skipped < chosen; ++skipped) start = maps.find('&', start) + 1;
  return maps.substr(start, list[chosen].size());
}

std::array<int, RegionMap::kMostRegions> RegionMap::Counts() const {
  std::array<int, kMostRegions> counts{};
  // The checked access throws on a cell that is still kUnset instead of writing outside the array.
  for (const int index : cells) ++counts.at(index);
  return counts;
}

int RegionMap::Largest() const {
  const std::array<int, kMostRegions> counts = Counts();
  return static_cast<int>(std::ranges::max_element(counts) - counts.begin());
}

// Compares the lengths of the regions' lists, whereas Largest counts colour indexes. On a tie the
// region listed first wins. There must be at least one region, since the result of the search is
// dereferenced.
int RegionMap::TargetKey() const {
  return std::ranges::max_element(regions, {}, [](const auto& region) { return region.second.size(); })->first;
}

// With regions of five, two and one cells the length is 2. Taking two cells from each leaves
// three, none and none.
int RegionMap::RevealLength() const {
  size_t length = 0;
  for (const auto& [key, positions] : regions) {
    if (key != TargetKey()) length = std::max(length, positions.size());
  }
  return static_cast<int>(length);
}

Game10RoundConfig::Game10RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      mapId(GetInt("MapId")),
      blockNum(GetInt("BlockNum")),
      blockFluctuation(GetInt("BlockFluctuation")),
      dataStructure(GetString("DataStructure")) {
  Require(blockNum >= 2 && blockNum <= RegionMap::kMostRegions, "a board has two to four regions");
}

void Game10Item::Init(Color color, Color lineColor, int regionIndex) {
  index = regionIndex;
  icon->SetColor(color);
  for (const Ref<Image>& frame : frames) frame->SetColor(lineColor);
  HideFrame();
  Host()->SetActive(true);
}

// A press is only noted while the round is asking, so one that lands during the entry or the
// reveal leaves no mark for OnPointerUp to act on.
void Game10Item::OnPointerDown(const PointerEvent&) {
  const Ref<Game10> game = GetComponentInParent<Game10>();
  if (!game || !game->IsAsking()) return;
  isPressed = true;
  game->Press(*this);
}

void Game10Item::OnPointerUp(const PointerEvent&) {
  const Ref<Game10> game = GetComponentInParent<Game10>();
  // The exchange stands first so that the mark is cleared whatever follows. A release without an
  // accepted press ends here.
  if (!std::exchange(isPressed, false) || !game) return;
  game->Release(*this);
}

// Sets all four bars, so bars left from an earlier call go off as well; HideFrame passes four
// false values. The prefab needs at least four frames in the order of kSides, or the checked
// access throws.
void Game10Item::ShowFrame(std::array<bool, 4> sides) {
  for (size_t side = 0; side < sides.size(); ++side) frames.at(side)->Host()->SetActive(sides[side]);
}

void Game10Item::HideFrame() { ShowFrame({}); }

// The fade lasts two reveal steps, so the cells of one step are still fading when the next step
// begins.
void Game10Item::Hide() { Tween::Fade(icon, 0, kRevealStepSeconds * 2); }

// The starting x also fixes the far shore, which Move and Exit take to be its mirror image,
// -start.
void Game10Ship::OnStart() { start = Host()->LocalPosition().x; }

// The index counts the steps the ship can go back. With a start of -500, five moves bring it to
// 500, where it stays. A sixth reaches 700, so it is put at -700 with index -1, and the nested
// Move brings it to -500 with index 0.
void Game10Ship::Move() {
  ++index;
  splash->SetActive(true);
  // Two yoyo loops of half the duration tilt the hull and bring it level again just as the step
  // ends.
  Tween::Rotate(hull, -kShipTilt, kShipSeconds / 2).Loops(2, LoopType::Yoyo);
  Tween::MoveLocalX(Host(), Host()->LocalPosition().x + kShipStep, kShipSeconds).OnComplete([this] {
    splash->SetActive(false);
    // Past the far shore it sails in again from the near one, with nothing to go back to.
    if (Host()->LocalPosition().x <= -start) return;
    Host()->SetLocalPosition({start - kShipStep, Host()->LocalPosition().y});
    index = -1;
    Move();
  });
}

// At index 0 the ship is at its start, and a wrong answer leaves it there.
void Game10Ship::Back() {
  if (index == 0) return;
  --index;
  splash->SetActive(true);
  Tween::MoveLocalX(Host(), Host()->LocalPosition().x - kShipStep, kShipSeconds).OnComplete([this] {
    splash->SetActive(false);
  });
}

// Sails from wherever the ship is to the far shore in a fixed time, so the speed depends on the
// distance left. The hull stays tilted for the whole trip.
Routine Game10Ship::Exit() {
  splash->SetActive(true);
  hull->SetRotation(-kShipTilt);
  co_await Tween::MoveLocalX(Host(), -start, kShipExitSeconds).Ease(Ease::Linear);
  hull->SetRotation(0);
  splash->SetActive(false);
}

// Parses every map that Choose could draw, so that a malformed one throws here and not in the
// middle of a level.
void Game10::CheckTables() const {
  const GameMap maps(GameID());
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game10RoundConfig round(row);
    const GameMap::GameMapModel grid = maps.Get(round.mapId);
    const std::string text = MultilingualManager::GetTextDescribeFromId(round.dataStructure);
    const std::vector<std::string> list = Split(text, "&");
    for (size_t entry = 0; entry < list.size(); ++entry) {
      // The last of several entries is never drawn and may be empty, so it is not parsed. A single
      // entry is parsed, but the check after the loop then refuses the round.
      if (entry + 1 == list.size() && list.size() > 1) break;
      const RegionMap map = RegionMap::Parse(list[entry], grid.rowCount, grid.columnCount);
      const std::array<int, RegionMap::kMostRegions> counts = map.Counts();
      // The highest count may occur only once, or the question would have two answers. Counts of
      // 2, 5, 1 and 0 pass, while 2, 2, 0 and 0 throw.
      if (std::ssize(map.regions) != round.blockNum || std::ranges::count(counts, counts[map.Largest()]) != 1)
        throw std::logic_error(
            Format("round {0} has a map without {1} regions and one largest", round.roundID, round.blockNum));
    }
    if (list.size() < 3) throw std::logic_error(Format("round {0} draws from fewer than two maps", round.roundID));
  }
}

Routine Game10::Init() {
  HOTFIX_ROUTINE();
  // The right answer plays its sound as the boat sails, once the region is revealed.
  soundsVerdicts = false;
  co_return;
}

void Game10::InitAllModel() {
  const GameMap::GameMapModel grid = GameMap().Get(Round().mapId);
  const std::string maps = MultilingualManager::GetTextDescribeFromId(Round().dataStructure);
  model = RegionMap::Parse(RegionMap::Choose(maps, Random::Shared()), grid.rowCount, grid.columnCount);
  GameMap::SetLayout(layoutGroup, grid);
  // The board is at full scale while the stage is fitted. RoundEnter shrinks it for the entry only
  // afterwards.
  board->SetScale(1);
  GetGameNode()->FitAbove(stage, bottom);
}

// The items are appended in the order of the model's cells, row by row. Both colour lists need an
// entry for each index in use, or the checked access throws.
void Game10::CreateMap() {
  for (const int index : model.cells) {
    const Ref<Game10Item> item = Instantiate(itemPrefab, layoutGroup->Host());
    item->Init(colors.at(index), lineColors.at(index), index);
    game10Items.push_back(item);
  }
}

Routine Game10::RoundEnter() {
  HOTFIX_ROUTINE();
  InitAllModel();
  CreateMap();
  SelectIndex = RegionMap::kUnset;
  board->SetScale(0.85f);
  PlaySound("Sound003");
  Tween::Fade(board, 1, kEntrySeconds);
  co_await Tween::Scale(board, 1, kEntrySeconds).Ease(Ease::OutBack);
  GetGameNode()->ShowHint("选择最大面积的颜色区域", board);
}

// Shows a bar on each side where the neighbouring cell belongs to another region or lies off the
// board. With four columns, position 5 is row 1, column 1, and its neighbours up, down, left and
// right are 1, 9, 4 and 6.
void Game10::GeneratedLine(int regionIndex) {
  const auto inRegion = [&](int row, int column) {
    // Rows and columns are checked separately because a linear position alone would wrap: left of
    // row 1, column 0 is position 3, the end of the row above.
    return row >= 0 && row < model.rowCount && column >= 0 && column < model.columnCount &&
           model.cells[row * model.columnCount + column] == regionIndex;
  };
  for (int position = 0; position < std::ssize(game10Items); ++position) {
    if (model.cells[position] != regionIndex) continue;
    const int row = position / model.columnCount, column = position % model.columnCount;
    std::array<bool, 4> open{};
    for (size_t side = 0; side < kSides.size(); ++side)
      open[side] = !inRegion(row + kSides[side][0], column + kSides[side][1]);
    game10Items[position]->ShowFrame(open);
  }
}

void Game10::Press(Game10Item& item) {
  SelectIndex = item.index;
  GeneratedLine(item.index);
  PlaySound("Sound103");
}

// The outline goes even if the round stopped asking while the finger was down; only the verdict is
// then skipped.
void Game10::Release(Game10Item& item) {
  for (const Ref<Game10Item>& cell : game10Items) cell->HideFrame();
  if (!IsAsking()) return;
  // From here IsAsking is false, so no second press can be judged in this round.
  roundOver = true;
  item.index == RightIndex() ? Correct() : Incorrect();
}

void Game10::Correct(int times) {
  Game::Correct(times);
  // Each round is timed by its own clock: the level's only counts down.
  if (MedalTasks::IsWithinTerm(kQuickRule, GameClocks::RoundSeconds())) ++quickCount;
}

/// Hides cells of every region in turn until only the largest region's surplus is left.
Routine Game10::Reveal() {
  // The lists are copies, so the model stays whole while cells are struck off.
  std::vector<std::vector<int>> lists;
  for (const auto& [key, positions] : model.regions) lists.push_back(positions);
  for (int step = model.RevealLength(); step > 0; --step) {
    for (std::vector<int>& list : lists) {
      if (list.empty()) continue;
      // The upper bound is exclusive, so the draw is a valid index. Erasing the entry afterwards
      // keeps a cell from being drawn twice.
      const int at = Random::Shared().Range(0, static_cast<int>(list.size()));
      game10Items[list[at]]->Hide();
      list.erase(list.begin() + at);
    }
    co_await WaitSeconds(kRevealStepSeconds);
  }
}

// A round that ends without an answer still gets its reveal, but the ship stays put and no verdict
// sounds. Taking the flag back here readies it for the next round.
Routine Game10::RoundExit() {
  HOTFIX_ROUTINE();
  const bool wasAnswered = std::exchange(roundOver, false);
  co_await Reveal();
  if (wasAnswered) {
    const bool isRight = SelectIndex == RightIndex();
    isRight ? ship->Move() : ship->Back();
    PlayVerdictSound(isRight);
    if (!isRight) GetGameNode()->PlayEffect(EffectTypes::ColorAndPosition);
  }
  // This outlasts a single step of the ship, which therefore ends before the board starts to fade.
  co_await WaitSeconds(kVerdictSeconds);
  co_await Tween::Fade(board, 0, kEntrySeconds);
  layoutGroup->Host()->DestroyChildren();
  // The list must be emptied along with the objects, since the next round's items have to start at
  // index 0 to match its model.
  game10Items.clear();
}

Routine Game10::LevelExit() {
  HOTFIX_ROUTINE();
  // The last round's reveal and verdict run from here, before the ship leaves.
  co_await RoundExit();
  bg->SetActive(true);
  co_await ship->Exit();
  root->SetActive(true);
  co_await WaitSeconds(kFarewellSeconds);
}

void Game10::OnPopulateMedalData(MedalTasks& medals) { medals.Count(kQuickRule, quickCount); }

/// The mean seconds of a round, rounded up.
std::optional<std::string> Game10::OnPopulateFirstTaskGameString() {
  // The round index starts at 0, so at index 3 the time is divided by four, and the divisor is
  // never zero.
  return std::to_string(CeilToInt(GameClocks::LevelSeconds() / (RoundIndex() + 1)));
}

}  // namespace Games
