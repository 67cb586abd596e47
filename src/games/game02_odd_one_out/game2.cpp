/*
 * Deals a board on which one kind of character appears once and the others twice, and waits for a
 * tap on the single one. PlanRound chooses the kinds without touching the scene; CommonEnter turns
 * them into pooled cells, shuffles them and lets them in one after another. OnItemClick accepts
 * one tap per round and records it in `operatedItem`, from which CommonExit picks the animation
 * before ExitAnim returns the cells to the pool. FitToLevel sizes the stage once, in Init, with
 * the same GridShape that lays out each round.
 */
#include "games/game02_odd_one_out/game2.h"

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/material_effects.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game2Item, HotFixBaseInheritMono, icon, correctIcon, incorrectIcon, bgDissolve, iconDissolve)
REFLECT(Games::Game2, Games::Game, itemPrefab, definedItemColors, stage, bottom, itemsContainer,
        itemsContainerGridLayoutGroup)

namespace Games {
namespace {

constexpr auto kQuickRule = GameMedalRule::Rule1008;
constexpr const char* kHint = "找到完全不同的汉字";
/// The most characters a round may draw, which the data table must hold.
constexpr int kMostPatterns = 8;
constexpr int kMostColumns = 4;
/// The room kept free beside the grid, and above and below it.
constexpr Vec2 kGridMargins{40, 60};
constexpr float kLargestCell = 300, kTallestGrid = 1220;

constexpr float kHintSeconds = 0.5f, kEnterSeconds = 0.25f, kEnterStepSeconds = 0.02f, kExitSeconds = 0.2f;
constexpr float kSpinSeconds = 0.5f, kCorrectSeconds = 1, kCrumbleSeconds = 0.6f, kUnansweredSeconds = 2;

// As near to a square as the limit of four columns allows: 5 cells give 3 columns, 10 give 4, and
// 20 still give 4. The lower bound of 1 keeps GridShape from dividing by zero.
int ColumnsFor(int cellCount) { return std::clamp(static_cast<int>(std::ceil(std::sqrt(cellCount))), 1, kMostColumns); }

/// The columns and rows of a grid, and the side of its square cells in `room`.
struct GridShape {
  // The tightest of width, height and the cap sets the cell. For 10 cells in 1000 by 1220 with
  // gaps of 20 there are 4 columns and 3 rows: (1000 - 60) / 4 = 235 beats 393 and 300, and the
  // height is 3 * 235 + 40 = 745.
  GridShape(int cellCount, Vec2 room, Vec2 gap)
      : columns(ColumnsFor(cellCount)),
        rows((cellCount + columns - 1) / columns),
        cell(std::min(
            {(room.x - gap.x * (columns - 1)) / columns, (room.y - gap.y * (rows - 1)) / rows, kLargestCell})) {}
  float Height(Vec2 gap) const { return rows * cell + (rows - 1) * gap.y; }

  // Keep this order: members are initialised as declared, `rows` is computed from `columns`, and
  // `cell` from both.
  int columns, rows;
  float cell;
};

}  // namespace

Game2RoundConfig::Game2RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      itemCount(GetInt("ElementCount")),
      typeCount(GetInt("ElementTypeCount")),
      patternCount(GetInt("PatternCount")),
      colorCount(GetInt("ColorCount")),
      singleExtraRotateCount(GetInt("SingleRotate")),
      doubleExtraRotateCount(GetInt("DoubleRotate")) {
  Require(patternCount >= 1 && patternCount <= kMostPatterns && colorCount >= 1, "a round draws its characters");
  Require(singleExtraRotateCount >= 0 && doubleExtraRotateCount >= 0, "look-alikes are counted");
  // PlanRound cuts its list of pairs down to UprightCount; a larger count would make `resize`
  // append blank kinds instead.
  Require(UprightCount() >= 1 && UprightCount() <= patternCount * colorCount,
          "the upright kinds come from the characters in their colours");
  // Each addLookAlikes call uses up one upright kind, so this keeps its list of candidates from
  // running empty.
  Require(UprightCount() >= singleExtraRotateCount + doubleExtraRotateCount,
          "each look-alike turns an upright kind of its own");
  Require(typeCount >= 2 || itemCount <= 1, "the odd one out needs others");
  Require(itemCount <= CellCount(), "every kind shows twice but the odd one out, in no more cells than that");
}

// Draws the kinds in three steps: upright pairs of character and colour, turned look-alikes of
// some of them, then the single one. With 4 upright kinds, one single and one double look-alike
// there are 4 + 1 + 2 = 7 kinds, and so 13 cells.
std::vector<Game2ItemModel> PlanRound(const Game2RoundConfig& round, int patternTotal, int paletteSize,
                                      Random& random) {
  if (round.patternCount > patternTotal || round.colorCount > paletteSize)
    throw std::invalid_argument("there are too few characters or colours");
  std::vector<int> patterns(patternTotal), colors(paletteSize);
  std::iota(patterns.begin(), patterns.end(), 0);
  std::iota(colors.begin(), colors.end(), 0);
  random.Shuffle(patterns);

  // Each character gets a colour set of its own.
  std::vector<Game2ItemModel> plan;
  for (int index = 0; index < round.patternCount; ++index) {
    // Taking the first colours of a fresh shuffle means a character never gets the same colour
    // twice, so no two upright kinds are equal.
    random.Shuffle(colors);
    for (int color = 0; color < round.colorCount; ++color)
      plan.push_back({.pattern = patterns[index], .color = colors[color]});
  }
  // Shuffled before the cut, so that the pairs dropped are not always those of the last character.
  random.Shuffle(plan);
  plan.resize(round.UprightCount());

  const auto addLookAlikes = [&](std::initializer_list<Game2RotateType> turns) {
    std::vector<size_t> alone;
    for (size_t index = 0; index < plan.size(); ++index) {
      // Turned kinds and uprights that already have look-alikes are passed over, so no turn of a
      // kind is added twice.
      if (plan[index].rotateType == Game2RotateType::None && !plan[index].hasRotatedSibling) alone.push_back(index);
    }
    Game2ItemModel& upright = plan[random.Pick(alone)];
    upright.hasRotatedSibling = true;
    // A copy, because `push_back` may move the vector's storage and leave `upright` dangling. It
    // is taken after the flag is set, so the look-alikes carry the flag too.
    const Game2ItemModel sibling = upright;
    for (const Game2RotateType turn : turns) {
      plan.push_back(sibling);
      plan.back().rotateType = turn;
    }
  };
  for (int count = 0; count < round.singleExtraRotateCount; ++count)
    addLookAlikes({random.Chance(0.5f) ? Game2RotateType::Clockwise : Game2RotateType::CounterClockwise});
  for (int count = 0; count < round.doubleExtraRotateCount; ++count)
    addLookAlikes({Game2RotateType::Clockwise, Game2RotateType::CounterClockwise});

  const size_t answer = random.Range(0, static_cast<int>(plan.size()));
  // The single kind may be an upright or a look-alike; in either case its relatives appear twice.
  for (size_t index = 0; index < plan.size(); ++index) plan[index].count = index == answer ? 1 : 2;
  return plan;
}

// Counts overlapping runs, each find that completes one adding to the total. With a length of 3
// and a limit of 1.5, finds at 1, 2, 3 and 4 seconds make 2 runs; a find at 9 would start again
// from 1. Fewer than two finds give 0. The times must be in ascending order.
int CountQuickRuns(const std::vector<float>& findTimes, int runLength, float most) {
  if (runLength < 2) throw std::invalid_argument("a run has at least two finds");
  int runs = 0, quickInRow = 1;
  for (size_t index = 1; index < findTimes.size(); ++index) {
    quickInRow = findTimes[index] - findTimes[index - 1] <= most ? quickInRow + 1 : 1;
    if (quickInRow >= runLength) ++runs;
  }
  return runs;
}

// The cell

void Game2Item::OnPointerClick(const PointerEvent&) { GetComponentInParent<Game2>()->OnItemClick(this); }

// Cells are reused, so each trace of the last round is undone here: the marks, the dissolve, the
// rotation and the scale. Scale 0 is also where Enter starts from.
void Game2Item::Apply(const Game2ItemModel& newKind, const SpritePtr& sprite, Color color, bool isTheAnswer) {
  kind = newKind;
  isAnswer = isTheAnswer;
  icon->SetSprite(sprite);
  icon->SetColor(color);
  correctIcon->SetActive(false);
  incorrectIcon->SetActive(false);
  for (const Ref<UIDissolve>& dissolve : {bgDissolve, iconDissolve}) {
    dissolve->Stop();
    dissolve->SetEffectFactor(0);
  }
  Host()->SetRotation(0);
  Host()->SetScale(0);
}

Routine Game2Item::Enter() { co_await Tween::Scale(Host(), 1, kEnterSeconds).Ease(Ease::OutBack); }

Routine Game2Item::Exit() { co_await Tween::Scale(Host(), 0, kExitSeconds).Ease(Ease::InBack); }

Routine Game2Item::ShowCorrect() {
  HOTFIX_ROUTINE();
  correctIcon->SetActive(true);
  // A full turn, so the character ends upright or turned just as it was dealt.
  co_await Tween::Rotate(Host(), -360, kSpinSeconds).Ease(Ease::OutCubic);
}

Routine Game2Item::ShowIncorrect() {
  HOTFIX_ROUTINE();
  incorrectIcon->SetActive(true);
  Tween::Punch(Host(), {18, 0}, kSpinSeconds);
  co_await WaitSeconds(kSpinSeconds);
  for (const Ref<UIDissolve>& dissolve : {bgDissolve, iconDissolve}) dissolve->Play();
  co_await WaitUntil([this] { return !bgDissolve->IsPlaying(); });
}

// The game

std::vector<std::vector<std::string>> Game2::ReadSpriteNames() const {
  std::vector<std::vector<std::string>> names;
  for (const Json& cells : GetJsonData("Game2DataConfig")) {
    const Config row(cells);
    // CommonEnter indexes these names by the value of `rotateType`, so their order must match that
    // enum.
    names.push_back({row.GetString("Data1"), row.GetString("Data2"), row.GetString("Data3")});
  }
  return names;
}

void Game2::CheckTables() const {
  const std::vector<std::vector<std::string>> names = ReadSpriteNames();
  // Game2RoundConfig allows up to kMostPatterns characters in a round, so a table of that size is
  // enough for PlanRound not to run short of them.
  if (names.size() < kMostPatterns) throw std::logic_error("game 2 has too few characters");
  for (const auto& turns : names) {
    for (const std::string& name : turns) {
      if (name.empty()) throw std::logic_error("a character of game 2 lacks a turn");
    }
  }
}

Routine Game2::Init() {
  HOTFIX_ROUTINE();
  listOfSpriteNameList = ReadSpriteNames();
  itemPool.emplace([this] { return Instantiate(itemPrefab, itemsContainer); },
                   [](Ref<Game2Item>& item) {
                     // Also applies to a reused cell, which has stayed in the container, inactive,
                     // since its release.
                     item->Host()->SetAsLastSibling();
                     item->SetActive(true);
                   },
                   [](Ref<Game2Item>& item) { item->SetActive(false); });
  FitToLevel();
  co_return;
}

/// The stage is as tall as the level's largest grid, so that the grid and the hint above it sit in the middle of the
/// screen, and a smaller grid grows down from the same top.
void Game2::FitToLevel() {
  const Vec2 room{itemsContainer->Size().x, kTallestGrid}, gap = itemsContainerGridLayoutGroup->Gap();
  float tallest = 0;
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game2RoundConfig round(row);
    // The table holds the rounds of other levels too; they must not stretch this level's stage.
    if (std::ranges::find(GetLevelConfig().roundsIDs, round.roundID) == GetLevelConfig().roundsIDs.end()) continue;
    tallest = std::max(tallest, GridShape(round.CellCount(), room, gap).Height(gap));
  }
  // Swaps the container's old height for the new one and keeps the rest of the stage: 1400 - 1200
  // + 745 = 945. It must run before the container is resized, as it reads the old height.
  stage->SetHeight(stage->Size().y - itemsContainer->Size().y + tallest);
  itemsContainer->SetHeight(tallest);
  GetGameNode()->FitAbove(stage, bottom, kGridMargins);
}

Routine Game2::LevelEnter() {
  HOTFIX_ROUTINE();
  co_await EndOfFrame();
  GetGameNode()->ShowHint(kHint, itemsContainer);
  // Made transparent before the fade, so that the hint does not start out visible.
  GetGameNode()->gameHint->SetAlpha(0);
  co_await GetGameNode()->gameHint->Fade(true, kHintSeconds);
  co_await CommonEnter();
}

Routine Game2::CommonEnter() {
  HOTFIX_ROUTINE();
  for (const Game2ItemModel& kind : PlanRound(Round(), static_cast<int>(listOfSpriteNameList.size()),
                                              static_cast<int>(definedItemColors.size()), Random::Shared())) {
    const SpritePtr sprite = GetSprite(listOfSpriteNameList.at(kind.pattern).at(static_cast<int>(kind.rotateType)));
    for (int copy = 0; copy < kind.count; ++copy) {
      const Ref<Game2Item>& item = items.emplace_back(itemPool->Get());
      item->Apply(kind, sprite, definedItemColors.at(kind.color), kind.count == 1);
    }
  }

  const int count = static_cast<int>(items.size());
  // Takes the fixed kTallestGrid as its room, as FitToLevel does, and not the container's height,
  // which FitToLevel has changed. Both then get the same cell size for the same count.
  const GridShape grid(count, {itemsContainer->Size().x, kTallestGrid}, itemsContainerGridLayoutGroup->Gap());
  itemsContainerGridLayoutGroup->SetColumns(grid.columns);
  itemsContainerGridLayoutGroup->SetCellSize(Vec2(grid.cell));
  // The pool keeps idle cells in the container too, after the ones in use.
  std::vector<Ref<Game2Item>> order = items;
  // `items` is filled kind by kind, so without the shuffle the two copies of a kind would lie side
  // by side.
  Random::Shared().Shuffle(order);
  // Indices are given in ascending order, so placing a cell does not shift those already placed,
  // and idle cells are pushed behind them.
  for (int index = 0; index < count; ++index) order[index]->Host()->SetSiblingIndex(index);
  Layout::Rebuild();

  for (const Ref<Game2Item>& item : order) {
    // Runs on the cell itself and is not awaited, so the entrances overlap: a new cell starts
    // about every 0.02 s, while each takes 0.25 s to grow.
    item->StartRoutine(item->Enter());
    co_await WaitSeconds(kEnterStepSeconds);
  }
  co_await Tween::Under(itemsContainer);
  operatedItem = nullptr;
  // Cleared only after the entrance, so a round that ended with a tap stays closed to taps while
  // the next board comes in.
  isRoundOver = false;
}

void Game2::OnItemClick(const Ref<Game2Item>& item) {
  if (!IsGaming() || isRoundOver) return;
  // Set before the verdict is passed on, so a second tap in the same round is ignored.
  isRoundOver = true;
  operatedItem = item;
  if (item->IsAnswer()) {
    // Taken from the level's clock, because CountQuickRuns compares finds from different rounds.
    correctTimes.push_back(GameClocks::LevelSeconds());
    Correct();
  } else {
    Incorrect();
  }
}

Routine Game2::RoundExit() {
  HOTFIX_ROUTINE();
  // A skipped round leaves its cells to none: the next starts on an empty board.
  co_await (Rounds().LastEnd() == RoundEnd::Skipped ? ExitAnim() : CommonExit());
}

Routine Game2::CommonExit() {
  HOTFIX_ROUTINE();
  // The round ended without a tap and was not skipped: the board stays up for two seconds and
  // ExitAnim is not run.
  if (!operatedItem) {
    co_await WaitSeconds(kUnansweredSeconds);
    co_return;
  }
  if (operatedItem->IsAnswer()) {
    co_await operatedItem->ShowCorrect();
    // The spin has already used 0.5 s of the second allotted, so 0.5 s remains.
    co_await WaitSeconds(kCorrectSeconds - kSpinSeconds);
  } else {
    GetGameNode()->PlayEffect(EffectTypes::Color);
    co_await operatedItem->ShowIncorrect();
    co_await WaitSeconds(kCrumbleSeconds);
  }
  co_await ExitAnim();
}

Routine Game2::ExitAnim() {
  for (const Ref<Game2Item>& item : items) item->StartRoutine(item->Exit());
  co_await Tween::Under(itemsContainer);
  // Releasing deactivates the cells, so it waits until they have shrunk. The list is then emptied,
  // because CommonEnter takes its size as the number of cells in the new round.
  itemPool->Release(items);
  items.clear();
}

void Game2::OnPopulateMedalData(MedalTasks& medals) {
  // Without this rule there is nothing to count. Otherwise its row supplies the run length, which
  // must be at least 2, and the longest gap between finds.
  if (const Json* rule = GameManager::Instance()->TryGetMedalRuleFrontEndCared(kQuickRule)) {
    const Config row(*rule);
    medals.Count(kQuickRule,
                 CountQuickRuns(correctTimes, row.GetInt("TargetMaxValue"), row.GetFloat("AchievementTerm")));
  }
}

}  // namespace Games
