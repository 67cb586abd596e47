/*
 * Shows symbols on a grid for a while, hides them, and has the player tap the cells that held one
 * kind. SymbolBoard::Draw deals the cells, and GenerateAllItem makes one item per cell in the same
 * order, which Reveal depends on to match symbols with items. After the reveal the player gets as
 * many taps as there are targets. Click records each tap without showing whether it was right.
 * RoundExit then marks the wrong taps, uncovers the missed targets and clears the board.
 */
#include "games/game11_symbol_places/game11.h"

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game11Item, HotFixBaseInheritMono, wrong, missed, icon, plate, selectedColor)
REFLECT(Games::Game11, Games::Game, sprites, layoutGroup, prefab, stage, bg, question, bottom, taps, des, allRight,
        target, balance)

namespace Games {
namespace {

constexpr auto kCarefulRule = GameMedalRule::Rule1019;

constexpr float kStepSeconds = 0.5f, kRowSeconds = 0.1f, kDrawSeconds = 0.2f, kMarkSeconds = 1;

}  // namespace

// Shuffles the kinds first, so that both the target and the other kinds in play are random, then
// fills the front of the board and shuffles the cells. The target is the first kind dealt, so it
// is on the board whenever there is at least one kind. Too few cells make the checked access
// throw.
SymbolBoard SymbolBoard::Draw(int cellCount, int kindCount, int countOfEach, Random& random) {
  std::array<int, kKinds> kinds = {0, 1, 2};
  random.Shuffle(kinds);
  SymbolBoard board{.cells = std::vector(cellCount, kEmpty), .target = kinds.front()};
  // Each kind fills a run of cells. With two kinds of three each and the order 2, 0, 1, cells 0 to
  // 2 get kind 2, cells 3 to 5 get kind 0, and the rest stay empty.
  for (int index = 0; index < kindCount * countOfEach; ++index) board.cells.at(index) = kinds.at(index / countOfEach);
  random.Shuffle(board.cells);
  return board;
}

Game11RoundConfig::Game11RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      mapId(GetInt("MapId")),
      typeNum(GetInt("ElementTypeCount")),
      numel(GetInt("ElementCount")),
      showTime(GetInt("ShowTime")) {
  // The lower bounds also put at least one target on every board, which keeps the total that the
  // percentage is divided by above zero.
  Require(typeNum >= 1 && typeNum <= SymbolBoard::kKinds && numel >= 1, "a board has symbols of one to three kinds");
}

void Game11Item::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game11>()->Click(*this); }

void Game11Item::Show(const SpritePtr& symbol) {
  // A fade still running on the icon would go on lowering the alpha that is set back to 1 below.
  Tween::Of(icon).Kill();
  icon->SetSprite(symbol);
  icon->SetAlpha(1);
  icon->Host()->SetScale(0);
  Tween::Scale(icon, 1, kDrawSeconds).Ease(Ease::OutBack);
}

void Game11Item::FadeOut() { Tween::Fade(icon, 0, kStepSeconds); }

// The tapped mark lasts as long as the item. It makes Click refuse a second tap on the cell, and
// the end of the round sorts the cells by it.
void Game11Item::Select(const SpritePtr& symbol) {
  isTapped = true;
  plate->SetColor(selectedColor);
  Show(symbol);
}

void Game11::CheckTables() const {
  const Json maps = Catalogue::GetTable(GameID(), "MapConfig");
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game11RoundConfig round(row);
    const auto holdsRound = [&](const Json& cells) {
      const Config map(cells);
      // Three kinds of four symbols need twelve cells, so a map of three rows and four columns
      // just holds them.
      return map.GetInt("ID") == round.mapId &&
             map.GetInt("RowCount") * map.GetInt("ColumnCount") >= round.typeNum * round.numel;
    };
    if (std::none_of(maps.begin(), maps.end(), holdsRound))
      throw std::logic_error(Format("round {0} has no map that holds its symbols", round.roundID));
  }
}

Routine Game11::Init() {
  HOTFIX_ROUTINE();
  // The sprites lie in consecutive sets of one sprite per kind, and one set serves the whole
  // level. The division drops an incomplete set at the end: seven sprites make two sets of three,
  // and set 1 starts at sprite 3.
  const int set = Random::Shared().Range(0, static_cast<int>(sprites.size()) / SymbolBoard::kKinds);
  const auto first = sprites.begin() + set * SymbolBoard::kKinds;
  levelSprites.assign(first, first + SymbolBoard::kKinds);
  // A tap tells nothing: the board is judged when the taps are spent.
  soundsVerdicts = false;
  co_return;
}

Routine Game11::RoundEnter() {
  HOTFIX_ROUTINE();
  // Counted on entry, so targets the player never gets to tap still lower the final percentage.
  sumCount += Round().numel;
  GenerateAllItem();
  Tween::Fade(bg, 1, kDrawSeconds);
  co_await Tween::Fade(layoutGroup->Host(), 1, kStepSeconds);
  des->SetActive(true);
  co_await Reveal();
  for (const Ref<Image>& image : target) image->SetSprite(levelSprites[board.target]);
  des->SetActive(false);
  // The taps come last, once the symbols have faded and the target's images are set.
  SetTapsLeft(Round().numel);
}

void Game11::GenerateAllItem() {
  const GameMap::GameMapModel map = GameMap().Get(Round().mapId);
  columnCount = map.columnCount;
  board = SymbolBoard::Draw(map.rowCount * map.columnCount, Round().typeNum, Round().numel, Random::Shared());
  for (const int kind : board.cells)
    game11Items.emplace_back(Instantiate(prefab, layoutGroup->Host()))->isTarget = kind == board.target;
  stage->SetScale(1);
  GameMap::SetLayout(layoutGroup, map);
  GetGameNode()->FitAbove(stage, bottom);
}

/// Shows the symbols row by row, leaves them for a while, and fades them.
Routine Game11::Reveal() {
  for (int index = 0; index < std::ssize(board.cells); ++index) {
    if (board.cells[index] != SymbolBoard::kEmpty) game11Items[index]->Show(levelSprites[board.cells[index]]);
    // Pauses after the last cell of each row: with four columns, after indexes 3, 7 and so on.
    // Empty cells count too, so a row without symbols takes as long as a full one.
    if ((index + 1) % columnCount == 0) co_await WaitSeconds(kRowSeconds);
  }
  co_await WaitSeconds(Round().showTime);
  for (const Ref<Game11Item>& item : game11Items) item->FadeOut();
  // Holds RoundEnter back until the fades are over, so that no tap is granted while symbols can
  // still be seen.
  co_await Tween::Under(layoutGroup->Host());
}

void Game11::SetTapsLeft(int count) {
  tapsLeft = count;
  balance->SetText(Format("x {0}", count));
  question->SetActive(count > 0);
  taps->SetActive(count > 0);
}

void Game11::Click(Game11Item& item) {
  if (!IsGaming() || IsRoundOver() || item.isTapped) return;
  // The target's symbol appears even on a wrong cell, so the player can't tell from it whether the
  // tap was right.
  item.Select(levelSprites[board.target]);
  item.isTarget ? Correct() : Incorrect();
  if (item.isTarget) ++rightCount;
  PlaySound("Sound119");
  SetTapsLeft(tapsLeft - 1);
}

Routine Game11::RoundExit() {
  HOTFIX_ROUTINE();
  // A round may end with taps left over; this hides their display before the marks appear.
  SetTapsLeft(0);
  co_await WaitSeconds(kStepSeconds);
  co_await ShowWrongTaps();
  co_await ShowMissedTargets();
  co_await Tween::Fade(layoutGroup->Host(), 0, kStepSeconds);
  co_await Tween::Rotate(bg, -180, kStepSeconds).Ease(Ease::InOutCubic);
  // The empty board looks the same either way up, and its next cells must stand upright.
  bg->SetRotation(0);
  layoutGroup->Host()->DestroyChildren();
  game11Items.clear();
}

Routine Game11::ShowWrongTaps() {
  std::vector<Ref<Game11Item>> wrongs = game11Items;
  // Works on a copy of the list and keeps the tapped cells that are no targets. The full list is
  // still needed for the missed targets.
  std::erase_if(wrongs, [](const Ref<Game11Item>& item) { return !item->isTapped || item->isTarget; });
  if (wrongs.empty()) co_return;
  for (const Ref<Game11Item>& item : wrongs) item->wrong->SetActive(true);
  GetGameNode()->PlayEffect(EffectTypes::ColorAndPosition);
  co_await WaitSeconds(kMarkSeconds);
  for (const Ref<Game11Item>& item : wrongs) {
    item->wrong->SetActive(false);
    item->FadeOut();
  }
  co_await WaitSeconds(kStepSeconds);
}

// A missed target is one that was never tapped. Because there are only as many taps as targets and
// no cell takes two, finding them all also means that no tap was wrong.
Routine Game11::ShowMissedTargets() {
  bool isAllFound = true;
  for (const Ref<Game11Item>& item : game11Items) {
    if (!item->isTarget || item->isTapped) continue;
    item->Show(levelSprites[board.target]);
    item->missed->SetActive(true);
    isAllFound = false;
  }
  PlayVerdictSound(isAllFound);
  allRight->SetActive(isAllFound);
  // Covers the time a symbol takes to grow, plus the time it then stays in view.
  co_await WaitSeconds(kDrawSeconds + kMarkSeconds);
  allRight->SetActive(false);
}

void Game11::OnPopulateMedalData(MedalTasks& medals) { medals.AtMost(kCarefulRule, Rounds().IncorrectTime()); }

/// The per cent of the targets that were found.
std::optional<std::string> Game11::OnPopulateFirstTaskGameString() {
  // The 100.0 makes this a floating-point division, and the result is rounded up: seven of nine
  // targets give 77.8 and so 78.
  return std::to_string(CeilToInt(100.0 * rightCount / sumCount));
}

}  // namespace Games
