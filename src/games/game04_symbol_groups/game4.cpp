/*
 * Builds a wall of symbols in which one group of three is to be found three times a round, and
 * runs the rounds. The free functions and SymbolWall work on plain symbol numbers and cell
 * indices, without scene objects; Game4 turns them into sprites and cells. Enter draws the
 * symbols, lays out the wall, drops it in and opens it to presses; Press stores a selection,
 * Release hands it to Check, and Exit returns the cells for the next Enter. Symbol numbers index
 * `sprites`, and one cell index serves both `items` and `wall.cells`, so these must stay in step.
 */
#include "games/game04_symbol_groups/game4.h"

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game4Item, HotFixBaseInheritMono, icon, bg, wrong, right, colors, bgColors)
REFLECT(Games::Game4, Games::Game, itemPrefab, layoutGroup, stage, top, board, bottom, countdown, targetImages, slots,
        rights, text, slotColor, foundSlotColor)

namespace Games {
namespace {

constexpr const char* kHint = "快速找到以下符号组";
// Five rows are the least that keep a free row between the three group rows (0, 2 and 4), and
// three columns are the least that hold a group.
constexpr int kNoRefresh = -1, kLeastRows = 5, kLeastColumns = 3;
/// Far enough above the screen for anything to fall in from.
constexpr float kAbove = 2000;

constexpr float kDropSeconds = 0.5f, kPanelSeconds = 0.25f, kPanelOvershoot = 180, kHintSeconds = 0.5f;
constexpr float kNextRoundStagger = 0.01f, kSettleSeconds = 0.4f;
// A number of the countdown lasts two pops and a tick, 2 * 0.2 + 0.6 = 1 second.
constexpr float kPopSeconds = 0.2f, kTickSeconds = 0.6f, kPopScale = 1.2f, kLastSecondsPopScale = 1.5f;
constexpr int kLastSeconds = 3;
constexpr float kMarkSeconds = 1, kFlashSeconds = 0.15f, kWrongSeconds = 0.5f, kFindStepSeconds = 0.15f;
constexpr float kLeaveSeconds = 0.35f;

/// The filling without any copy of a symbol.
std::vector<int> Without(std::vector<int> symbols, int symbol) {
  std::erase(symbols, symbol);
  return symbols;
}

}  // namespace

// The rules

RoundSymbols ChooseSymbols(int setSize, int pairCount, int kinds, Random& random) {
  // With fewer than two symbols there is no neighbour to pair with, and the clamp below would give
  // a negative place.
  if (setSize < 2) throw std::logic_error("a symbol set needs two symbols or more");
  RoundSymbols symbols;
  for (int pair = 0; pair < pairCount; ++pair) {
    // The last symbol has no right neighbour, so a draw of it falls back by one: in a set of 10, a
    // draw of 9 becomes 8 and gives the pair 8, 9.
    const int first = std::min(random.Range(0, setSize), setSize - 2);
    symbols.filling.insert(symbols.filling.end(), {first, first + 1});
  }
  // Drop all but `kinds` of them, keeping their order, and make up the group's three with copies of those left.
  std::vector<int> kept = symbols.filling;
  while (std::ssize(kept) > kinds) kept.erase(kept.begin() + random.Range(0, static_cast<int>(kept.size())));
  // `kinds` must lie between 1 and 3, and be no more than twice `pairCount`; Game4RoundConfig
  // requires this. With 4, 5 kept, the group becomes 4 4 5 or 5 4 5, or 4 4 5 again by another
  // draw of place and copy, or 4 5 5 when a 5 goes before the last.
  std::vector<int> group = kept;
  while (std::ssize(group) < kGroupLength) {
    // Never after the last, so the group ends as the kinds that were kept end.
    const int place = random.Range(0, static_cast<int>(group.size()));
    group.insert(group.begin() + place, random.Pick(kept));
  }
  std::ranges::copy(group, symbols.target.begin());
  return symbols;
}

// Range leaves out its upper bound. The middle row is drawn first, with two rows or more on either
// side of it, so that the other two can each keep a gap. Six rows allow 2 or 3: a middle of 2
// gives 0, 2 and 4 or 5, and a middle of 3 gives 0, 3, 5.
std::array<int, kOccurrences> DrawGroupRows(int rowCount, Random& random) {
  const int middle = random.Range(2, rowCount - 2);
  // At a middle of 2 the range would be empty, and row 0 is the one place left.
  const int upper = middle == 2 ? 0 : random.Range(0, middle - 2);
  const int lower = random.Range(middle + 2, rowCount);
  return {upper, middle, lower};
}

// Needs five rows and three columns or more, which CheckTables makes sure of for the configured
// maps. The group rows are placed first, and the other cells are drawn around them.
SymbolWall SymbolWall::LayOut(int rowCount, int columnCount, const RoundSymbols& symbols, Random& random) {
  SymbolWall wall{.rowCount = rowCount, .columnCount = columnCount, .cells = std::vector(rowCount * columnCount, 0)};
  wall.groupRows = DrawGroupRows(rowCount, random);
  const auto [first, second, third] = symbols.target;
  // Each cell is drawn so that it never completes the group with the two cells already drawn beside it, which are on
  // its left, or on its right in the part of a row that is filled leftwards. Every copy of the symbol that would
  // complete it is left out, as the filling may hold one symbol more than once.
  const auto fillRightwards = [&](int* row, int from) {
    for (int column = from; column < columnCount; ++column) {
      // The test on the column comes first, so that the two cells read behind it lie in this row.
      // Leaving a symbol out cannot empty the filling, since each pair holds two different
      // symbols.
      const bool wouldEnd = column >= 2 && row[column - 2] == first && row[column - 1] == second;
      row[column] = random.Pick(wouldEnd ? Without(symbols.filling, third) : symbols.filling);
    }
  };
  int occurrence = 0;
  for (int rowIndex = 0; rowIndex < rowCount; ++rowIndex) {
    int* row = &wall.cells[rowIndex * columnCount];
    // `groupRows` ascends, so one counter is enough to tell whether this row is the next to hold a
    // group. The counter is tested first, as it runs past the array once the three are placed.
    if (occurrence == kOccurrences || wall.groupRows[occurrence] != rowIndex) {
      fillRightwards(row, 0);
      continue;
    }
    // The clamp keeps the whole group inside the row. In seven columns a draw of 0 becomes 1 and a
    // draw of 6 becomes 5.
    const int middle = std::clamp(random.Range(0, columnCount), 1, columnCount - 2);
    wall.groupMiddles[occurrence++] = middle;
    row[middle - 1] = first;
    row[middle] = second;
    row[middle + 1] = third;
    // The group is already in place, so both fills also see its cells and avoid a second group
    // that overlaps it, such as a fourth equal symbol beside three equal ones.
    fillRightwards(row, middle + 2);
    // Going leftwards, the cell drawn last is the first of any new run, so it is the first symbol
    // of the group that has to be left out here.
    for (int column = middle - 2; column >= 0; --column) {
      const bool wouldBegin = row[column + 1] == second && row[column + 2] == third;
      row[column] = random.Pick(wouldBegin ? Without(symbols.filling, first) : symbols.filling);
    }
  }
  return wall;
}

// In seven columns, a group in row 2 with its middle in column 3 starts at 2 * 7 + 3 - 1 = 16.
std::array<int, kOccurrences> SymbolWall::GroupStarts() const {
  std::array<int, kOccurrences> starts{};
  for (int index = 0; index < kOccurrences; ++index)
    starts[index] = groupRows[index] * columnCount + groupMiddles[index] - 1;
  return starts;
}

std::array<int, kGroupLength> SymbolWall::SelectionAt(int cell) const {
  // Groups come first, so a press on the first or last symbol of a group selects the group and not
  // the three cells centred on the press.
  for (const int start : GroupStarts()) {
    if (cell >= start && cell < start + kGroupLength) return {start, start + 1, start + 2};
  }
  // In seven columns, cell 6 is column 6 of row 0; its middle is clamped to 5, which selects cells
  // 4, 5 and 6.
  const int row = cell / columnCount, middle = std::clamp(cell % columnCount, 1, columnCount - 2);
  const int start = row * columnCount + middle - 1;
  return {start, start + 1, start + 2};
}

bool SymbolWall::ShowsGroup(const std::array<int, kGroupLength>& selection,
                            const std::array<int, kGroupLength>& target) const {
  for (int place = 0; place < kGroupLength; ++place) {
    if (cells.at(selection[place]) != target[place]) return false;
  }
  return true;
}

int SymbolWall::CountGroups(const std::array<int, kGroupLength>& target) const {
  int count = 0;
  for (int row = 0; row < rowCount; ++row) {
    // Runs may overlap and count one by one: four equal symbols in a row hold a group of three
    // such symbols twice.
    for (int column = 0; column + kGroupLength <= columnCount; ++column) {
      const int start = row * columnCount + column;
      count += ShowsGroup({start, start + 1, start + 2}, target);
    }
  }
  return count;
}

Game4RoundConfig::Game4RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      mapId(GetInt("MapID")),
      symbolTypeCount(GetInt("SymbolType")),
      targetSymbolType(GetInt("TargetSymbolType")),
      mapRefreshTime(GetInt("MapRefreshTime")) {
  Require(symbolTypeCount >= 1, "a round draws one pair of symbols or more");
  // ChooseSymbols relies on this: it can keep no more symbols than the pairs supply, and the
  // target has room for three.
  Require(targetSymbolType >= 1 && targetSymbolType <= kGroupLength && targetSymbolType <= 2 * symbolTypeCount,
          "a group is made of one to three of the symbols drawn");
  Require(mapRefreshTime >= kNoRefresh, "a wall reshuffles after some seconds, or never at -1");
}

// A cell

void Game4Item::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game4>()->Press(*this); }

void Game4Item::OnPointerUp(const PointerEvent&) { GetComponentInParent<Game4>()->Release(*this); }

// Cells are reused between rounds and reshuffles, so all marks of the former symbol are cleared
// here. The pending fade is stopped as well, or it would act on the new symbol. The tint is drawn
// anew on each call.
void Game4Item::Init(const SpritePtr& symbol) {
  icon->SetSprite(symbol);
  icon->SetColor(Random::Shared().Pick(colors));
  icon->Host()->SetScale(1);
  isSelected = isWrong = isFound = false;
  fading.Stop();
  wrong->SetActive(false);
  right->SetActive(false);
  Show(kNormal);
}

Color Game4Item::Tint() const { return icon->GetColor(); }

void Game4Item::Show(Look look) { bg->SetColor(bgColors.at(look)); }

// The flag is kept even when the plate does not change: a found cell keeps its found colour, and
// clearing the selection does not hide a wrong mark.
void Game4Item::SetSelected(bool selected) {
  isSelected = selected;
  if (isFound) return;
  if (selected) {
    Show(kSelected);
    FadeLater();
  } else if (!isWrong) {
    Show(kNormal);
  }
}

void Game4Item::SetWrong(bool isNowWrong) {
  isWrong = isNowWrong;
  if (isFound) return;
  if (isWrong) {
    Show(kWrong);
    FadeLater();
  } else {
    Show(isSelected ? kSelected : kNormal);
  }
}

// Clearing leaves the plate's colour as it is; Init is what brings back the plain plate. While the
// flag is set, a fade still pending from the press cannot recolour the cell.
void Game4Item::SetFound(bool found, bool showsMark) {
  isFound = found;
  if (found) Show(kFound);
  right->SetActive(found && showsMark);
}

void Game4Item::FadeLater() {
  // A new mark replaces the pending fade and gets its full second: a press at 0 s judged wrong at
  // 0.4 s fades at 1.4 s, not at 1 s.
  fading.Stop();
  fading = DelayReal(this, kMarkSeconds, [this] {
    SetWrong(false);
    SetSelected(false);
  });
}

void Game4Item::Pop() {
  // A pop still under way is brought to its end first, so that two of them do not pull at the same
  // scale.
  Tween::Of(icon->Host()).Complete();
  Tween::Sequence(icon->Host())
      .Append(Tween::Scale(icon->Host(), kPopScale, kFindStepSeconds))
      .Append(Tween::Scale(icon->Host(), 1, kFindStepSeconds));
}

Routine Game4Item::Shake() {
  wrong->SetActive(true);
  co_await Tween::Punch(Host(), {16, 0}, kWrongSeconds);
  wrong->SetActive(false);
}

// The game

std::vector<std::string> Game4::ReadSymbols(int language) const {
  std::vector<std::string> names;
  for (const Json& cells : GetJsonData("Game4DataConfig")) {
    // Empty entries are skipped, so a symbol's number is its place among the names kept, not its
    // row in the table.
    std::string name = Config(cells).GetString(language == 0 ? "Data1" : "Data2");
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

void Game4::CheckTables() const {
  // Both languages are checked, not just the one in use, since each has its own set of symbols.
  for (const int language : {0, 1}) {
    const std::vector<std::string> names = ReadSymbols(language);
    if (names.size() < 2) throw std::logic_error("a symbol set of game 4 has fewer than two symbols");
  }
  const GameMap maps(GameID());
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    // Building the config runs its own requirements, so a bad row throws here as well.
    const Game4RoundConfig round(row);
    const GameMap::GameMapModel map = maps.Get(round.mapId);
    if (map.rowCount < kLeastRows || map.columnCount < kLeastColumns)
      throw std::logic_error(Format("map {0} of game 4 is smaller than five rows of three", round.mapId));
  }
}

Routine Game4::Init() {
  HOTFIX_ROUTINE();
  // The sprites keep the order of the names; neighbours in this list are what ChooseSymbols pairs.
  for (const std::string& name : ReadSymbols(static_cast<int>(GameManager::GetLanguageType()))) {
    const SpritePtr sprite = GetSprite(name);
    if (!sprite) throw std::logic_error(Format("game 4 has no symbol {0}", name));
    sprites.push_back(sprite);
  }
  cellPool.emplace([this] { return Instantiate(itemPrefab, layoutGroup->Host()); },
                   [](Ref<Game4Item>& item) {
                     // Cells are laid out in sibling order, so moving each one last as it is taken
                     // keeps its place in the grid equal to its index in `items`.
                     item->Host()->SetAsLastSibling();
                     item->SetActive(true);
                   },
                   [](Ref<Game4Item>& item) { item->SetActive(false); });
  // The resting places are read once, before any animation moves the panels; entering and leaving
  // are measured from them.
  topPlace = top->AnchoredPosition();
  boardPlace = board->AnchoredPosition();
  co_return;
}

std::optional<int> Game4::SecondsToRefresh() const {
  if (Round().mapRefreshTime == kNoRefresh) return {};
  return shownSeconds;
}

Routine Game4::Enter(bool isFirst) {
  HOTFIX_ROUTINE(isFirst);
  // The order matters: the wall is laid out from `symbols`, and ShowWall needs both the cells and
  // the wall. `isReady` comes last, so presses are ignored while things drop in.
  finds = 0;
  symbols = ChooseSymbols(static_cast<int>(sprites.size()), Round().symbolTypeCount, Round().targetSymbolType,
                          Random::Shared());
  BuildWall();
  ShowWall();
  ShowTargets();
  co_await DropIn(isFirst);
  // A wall that keeps still has no countdown to show.
  const bool refreshes = Round().mapRefreshTime != kNoRefresh;
  countdown->SetActive(refreshes);
  if (refreshes) refresh = StartRoutine(Refresh(Round().mapRefreshTime));
  isReady = true;
}

void Game4::BuildWall() {
  const GameMap::GameMapModel map = GameMap().Get(Round().mapId);
  // Exit has slid the board aside, and the stage may still carry the last round's scale, so both
  // are reset before the new size is measured.
  stage->SetScale(1);
  board->SetAnchoredPosition(boardPlace);
  for (int cell = 0; cell < map.rowCount * map.columnCount; ++cell) {
    items.push_back(cellPool->Get());
  }
  GameMap::SetSize(board, map);
  GameMap::SetLayout(layoutGroup, map);
  // The stage is the hint's room, the group to find, the countdown and the wall, top to bottom.
  stage->SetHeight(-boardPlace.y + board->Size().y);
  GetGameNode()->FitAbove(stage, bottom);
  wall = SymbolWall::LayOut(map.rowCount, map.columnCount, symbols, Random::Shared());
}

void Game4::ShowWall() {
  for (size_t cell = 0; cell < items.size(); ++cell) items[cell]->Init(sprites.at(wall.cells[cell]));
}

void Game4::ShowTargets() {
  for (size_t place = 0; place < targetImages.size(); ++place) {
    // The nine images are three copies of the group: images 0, 3 and 6 show its first symbol. They
    // stay white until a find gives them its tints.
    targetImages[place]->SetSprite(sprites.at(symbols.target[place % kGroupLength]));
    targetImages[place]->SetColor(Color::White());
  }
  for (const Ref<Surface>& slot : slots) slot->SetColor(slotColor);
  for (const Ref<SceneObject>& mark : rights) mark->SetActive(false);
}

/// The group drops in from above, then the wall, cell by cell from the last.
Routine Game4::DropIn(bool isFirst) {
  PlaySound("Sound003");
  top->SetAnchoredPosition(topPlace + Vec2(0, kAbove));
  Tween::Sequence(top)
      .Append(Tween::MoveAnchoredY(top, topPlace.y - kPanelOvershoot, kPanelSeconds))
      .Append(Tween::MoveAnchoredY(top, topPlace.y, kPanelSeconds));
  // The icons move, not the cells, so the grid's layout is left alone.
  for (const Ref<Game4Item>& item : items) item->icon->Host()->SetAnchoredPosition({0, kAbove});
  co_await WaitSeconds(2 * kPanelSeconds);
  GetGameNode()->ShowHint(kHint, top);
  // The hint is made transparent first, so that it fades in instead of appearing at once.
  GetGameNode()->gameHint->SetAlpha(0);
  co_await GetGameNode()->gameHint->Fade(true, kHintSeconds);
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    Tween::MoveAnchoredY((*item)->icon->Host(), 0, kDropSeconds).Ease(isFirst ? Ease::Linear : Ease::OutQuad);
    if (isFirst) {
      co_await NextFrame();
    } else {
      co_await WaitSeconds(kNextRoundStagger);
    }
  }
  co_await WaitSeconds(isFirst ? kDropSeconds : kSettleSeconds);
}

/// Counts down to the next reshuffle, a second a number, with a larger pop in the last seconds.
Routine Game4::Refresh(int seconds) {
  HOTFIX_ROUTINE(seconds);
  while (true) {
    shownSeconds = seconds;
    for (bool isFirst = true;; isFirst = false) {
      text->SetText(Format("{0}S", shownSeconds));
      text->Host()->SetScale(0);
      // The larger pop is for 2, 1 and 0, but not for the number a countdown starts with, even if
      // it is that small.
      const float peak = !isFirst && shownSeconds < kLastSeconds ? kLastSecondsPopScale : kPopScale;
      Tween::Sequence(text->Host())
          .Append(Tween::Scale(text->Host(), peak, kPopSeconds))
          .Append(Tween::Scale(text->Host(), 1, kPopSeconds));
      co_await WaitSeconds(2 * kPopSeconds);
      // Zero is shown for its pop only. From 5 the wall reshuffles after 5 * 1 + 0.4 = 5.4
      // seconds, and the loop starts again at 5 without a pause.
      if (shownSeconds == 0) break;
      co_await WaitSeconds(kTickSeconds);
      --shownSeconds;
    }
    Relayout();
  }
}

/// The same symbols anew, with the round's finds marked on the groups nearest the bottom.
void Game4::Relayout() {
  // The cells' own pops and shakes end where they rest; nothing else in the app is touched.
  Tween::Under(board).Complete();
  // A press held through the reshuffle is dropped, as its stored cells now show other symbols.
  isChoosing = false;
  wall = SymbolWall::LayOut(wall.rowCount, wall.columnCount, symbols, Random::Shared());
  ShowWall();
  const std::array<int, kOccurrences> starts = wall.GroupStarts();
  for (int found = 0; found < finds; ++found) {
    // With two finds, the groups at places 2 and 1 are marked and the top one stays open. This
    // follows ShowWall, whose Init clears the found marks.
    const int start = starts[kOccurrences - 1 - found];
    for (int place = 0; place < kGroupLength; ++place) items[start + place]->SetFound(true, place == 1);
  }
  PlaySound("Sound003");
}

// Only selects; the judging waits for Release. The selection is fixed here, so a release judges
// the cells of the press, whichever cell reports it.
void Game4::Press(Game4Item& item) {
  if (!IsReady() || item.IsFound() || IsRoundOver()) return;
  const auto cell = std::ranges::find(items, Ref<Game4Item>(&item)) - items.begin();
  selection = wall.SelectionAt(static_cast<int>(cell));
  // A selection that touches a find is never judged.
  isChoosing = std::ranges::none_of(selection, [this](int index) { return items[index]->IsFound(); });
  if (!isChoosing) return;
  for (const int index : selection) items[index]->SetSelected(true);
}

void Game4::Release(Game4Item& item) {
  if (!IsReady() || item.IsFound() || !isChoosing) return;
  isChoosing = false;
  Check(selection);
}

/// Judges the selection at once; what is shown of it follows.
void Game4::Check(std::array<int, kGroupLength> chosen) {
  if (IsRoundOver()) return;
  // The wall holds no group by chance, so a match is one of the three placed groups. Press has
  // already turned away selections that touch a found one.
  if (!wall.ShowsGroup(chosen, symbols.target)) {
    for (const int index : chosen) items[index]->SetWrong(true);
    Incorrect();
    StartRoutine(ShowWrong(chosen));
    return;
  }
  // The slot is taken now, so that a second check in the same frame fills the next one.
  const int slot = finds++;
  std::array<Color, kGroupLength> tints{};
  for (int place = 0; place < kGroupLength; ++place) {
    const Ref<Game4Item>& cell = items[chosen[place]];
    cell->SetFound(true, place == 1);
    cell->Pop();
    // The tints are copied now, because a reshuffle during ShowFind would give these cells new
    // ones.
    tints[place] = cell->Tint();
  }
  Correct();
  StartRoutine(ShowFind(slot, tints));
}

/// The slot of the find takes the colours of its symbols, one after another.
Routine Game4::ShowFind(int slot, std::array<Color, kGroupLength> tints) {
  rights.at(slot)->SetActive(true);
  Tween::Tint(slots.at(slot), foundSlotColor, kFindStepSeconds);
  for (int place = 0; place < kGroupLength; ++place) {
    // Each slot owns three images in a row: the second find, slot 1, colours images 3, 4 and 5.
    const Ref<Image>& image = targetImages.at(slot * kGroupLength + place);
    image->SetColor(tints[place]);
    Tween::Sequence(image->Host())
        .Append(Tween::Scale(image->Host(), kPopScale, kFindStepSeconds))
        .Append(Tween::Scale(image->Host(), 1, kFindStepSeconds));
    co_await WaitSeconds(kFindStepSeconds);
  }
}

Routine Game4::ShowWrong(std::array<int, kGroupLength> chosen) {
  GetGameNode()->PlayEffect(EffectTypes::Color);
  for (const int index : chosen) {
    // Only the middle cell shows the wrong mark, through Shake; its neighbours just move along.
    if (index == chosen[1])
      items[index]->StartRoutine(items[index]->Shake());
    else
      Tween::Punch(items[index]->Host(), {16, 0}, kWrongSeconds);
  }
  co_await WaitSeconds(kFlashSeconds);
}

void Game4::StopRefresh() {
  refresh.Stop();
  refresh = {};
}

Routine Game4::Exit() {
  HOTFIX_ROUTINE();
  isReady = false;
  isChoosing = false;
  // The wall must not reshuffle under its own exit.
  StopRefresh();
  // Lets the last find play out: its third image starts after 0.3 s and pops for 0.3 s, which
  // makes the 0.6 s waited here.
  co_await WaitSeconds(kGroupLength * kFindStepSeconds + kFindStepSeconds);
  PlaySound("Sound003");
  // The board moves in the stage's own units, so the width is divided by the stage's scale: 1000
  // at a scale of 0.5 takes a move of 2000.
  const float width = Host()->Size().x / stage->LocalScale().x;
  Tween::MoveAnchoredX(board, boardPlace.x - width, kLeaveSeconds).Ease(Ease::InCubic);
  Tween::MoveAnchoredY(top, topPlace.y + kAbove, kLeaveSeconds).Ease(Ease::InCubic);
  co_await GetGameNode()->gameHint->Fade(false, kHintSeconds);
  // The cells go back to the pool only after the movements under the stage have ended, as
  // releasing hides them.
  co_await Tween::Under(stage);
  cellPool->Release(items);
  // BuildWall appends to `items`, so a list left filled would put the next round's indices out of
  // step with its wall.
  items.clear();
  for (const Ref<SceneObject>& mark : rights) mark->SetActive(false);
}

}  // namespace Games
