/*
 * Runs a memory-free search on rings of cells: characters of drawn idioms are dealt at random
 * round a fixed centre and must be tapped in idiom order. CommonEnter builds the grid, fills an
 * IdiomTrail and deals a shuffled copy of it; OnItemClick then compares each tap with the trail
 * and moves it on. The trail is the shared state: ShowTrail draws it, hints search by it, and the
 * round is over when it is done. The grid must exist before idioms are drawn, since its cells
 * decide how many are needed. CommonExit takes the cells away again, and the next CommonEnter
 * makes new ones.
 */
#include "games/game03_idiom_rings/game3.h"

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/game_map.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game3Item, HotFixBaseInheritMono, background, text, correctCA, incorrectCA)
REFLECT(Games::Game3Center, HotFixBaseInheritMono)
REFLECT(Games::Game3, Games::Game, itemPrefab, definedCurrentHintTextColor, definedNonCurrentHintTextColor,
        definedItemBackgroundColors, definedItemTextColors, stage, bottom, content, center,
        itemContainerGridLayoutGroup, centerText, hintTexts)

namespace Games {
namespace {

constexpr auto kQuickRule = GameMedalRule::Rule1009;
// The text asks the player to keep their eyes on the centre; LevelEnter shows it over the content.
constexpr const char* kHint = "请将视野焦点放置在中心处";
/// The colours of a cell: at rest, right and wrong.
enum Colour { kNormal, kRight, kWrong };
constexpr int kHintsARound = 3;

constexpr float kCoverSeconds = 1, kRingSeconds = 0.25f, kAppearSeconds = 0.3f, kHintSeconds = 0.5f;
// A judged cell is lit for 0.2 + 1.5 + 1.3 = 3 seconds in all, so several cells can be lit at once
// while the player goes on.
constexpr float kLightSeconds = 0.2f, kHoldSeconds = 1.5f, kFadeBackSeconds = 1.3f;
constexpr float kFlashOnSeconds = 0.2f, kFlashOffSeconds = 0.1f, kPulseSeconds = 0.15f, kPulseScale = 1.25f;

}  // namespace

// The rules

std::vector<std::string> SplitIdiom(const std::string& row) {
  std::vector<std::string> characters;
  // Splitting by byte keeps characters whole, because a comma byte never occurs inside a
  // multi-byte UTF-8 character.
  for (const auto piece : std::views::split(row, ',')) characters.emplace_back(piece.begin(), piece.end());
  return characters;
}

std::vector<std::string> DrawIdioms(const std::vector<std::string>& idioms, int count, Random& random) {
  // Without this check the modulo below would divide by zero.
  if (idioms.empty()) throw std::logic_error("an idiom table is empty");
  const int start = random.Range(0, static_cast<int>(idioms.size()));
  std::vector<std::string> drawn;
  // With three idioms, a start of 2 and a count of 2, this takes entries 2 and 0. A count above
  // the table's size would repeat idioms, which CheckTables rules out for the maps it reads.
  for (int offset = 0; offset < count; ++offset) drawn.push_back(idioms[(start + offset) % idioms.size()]);
  random.Shuffle(drawn);
  return drawn;
}

bool IsCentreCell(int row, int column, int side) {
  // Side 5 has the one middle index 2; side 6 has two, (6 - 1) / 2 = 2 and 6 / 2 = 3, which makes
  // four centre cells.
  const auto isMiddle = [side](int index) { return index == (side - 1) / 2 || (side % 2 == 0 && index == side / 2); };
  return isMiddle(row) && isMiddle(column);
}

// Walks the four edges in turn, each loop leaving out the corners already taken, so no cell comes
// twice. Ring 1 of side 5 runs from 1 to 3 and gives (1,1), (1,2), (1,3), (2,3), (3,3), (3,2),
// (3,1), (2,1).
std::vector<std::pair<int, int>> RingCells(int ring, int side) {
  const int first = ring, last = side - ring - 1;
  std::vector<std::pair<int, int>> cells;
  for (int column = first; column <= last; ++column) cells.emplace_back(first, column);
  for (int row = first + 1; row <= last; ++row) cells.emplace_back(row, last);
  for (int column = last - 1; column >= first; --column) cells.emplace_back(last, column);
  for (int row = last - 1; row > first; --row) cells.emplace_back(row, first);
  return cells;
}

// Lays the idioms end to end, so idiom n takes places 4n to 4n + 3. CurrentIdiom and PlaceInIdiom
// find their way by that division, so an idiom of another length would shift all that follow it.
IdiomTrail::IdiomTrail(const std::vector<std::string>& idioms) {
  for (const std::string& idiom : idioms) {
    for (std::string& character : SplitIdiom(idiom)) models.push_back({std::move(character)});
  }
}

std::vector<std::string> IdiomTrail::CurrentIdiom() const {
  // Rounds down to the first character of the current idiom: index 6 gives 4. Once the trail is
  // done the index equals the size, and the clamp keeps the last idiom in view: with 8 characters,
  // index 8 becomes 7 and then 4. An empty trail gives 0, and the loop below adds nothing.
  const int first = std::min(index, static_cast<int>(models.size()) - 1) / kIdiomLength * kIdiomLength;
  std::vector<std::string> characters;
  for (int place = first; place < first + kIdiomLength && place < std::ssize(models); ++place)
    characters.push_back(models[place].value);
  return characters;
}

int CountQuickFollowUps(const std::vector<float>& correctTimes, float term) {
  int count = 0;
  // Starting at the second time leaves nothing to compare for an empty or single-entry list, so
  // both give 0. A gap equal to the term counts.
  for (size_t index = 1; index < correctTimes.size(); ++index)
    count += correctTimes[index] - correctTimes[index - 1] <= term;
  return count;
}

Game3RoundConfig::Game3RoundConfig(const Json& row) : RoundPositiveRoundConfig(row), mapID(GetInt("MapId")) {}

// A cell

void Game3Item::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game3>()->OnItemClick(*this); }

// Sets the resting colours at once, without a tween. The cell must already sit under its Game3,
// because Light takes the colours from there.
void Game3Item::Show(const std::string& shown) {
  value = shown;
  text->SetText(shown);
  Light(kNormal);
}

Routine Game3Item::Appear() { co_await Tween::Fade(Host(), 1, kAppearSeconds); }

Routine Game3Item::Disappear() { co_await Tween::Fade(Host(), 0, kAppearSeconds); }

void Game3Item::Correct() {
  text->SetBold(true);
  correctCA->SetActive(false);
  correctCA->SetActive(true);
  incorrectCA->SetActive(false);
  StartRoutine(LightEnumerator(kRight));
}

void Game3Item::Incorrect() {
  correctCA->SetActive(false);
  // A cell can be tapped wrongly again and again, so the mark is switched off before it is
  // switched on, not just left active from the last tap.
  incorrectCA->SetActive(false);
  incorrectCA->SetActive(true);
  StartRoutine(LightEnumerator(kWrong));
}

// The colour tables are indexed by kNormal, kRight and kWrong, so each needs three entries in that
// order; at() throws on a shorter one.
void Game3Item::Light(int colour) {
  const Game3& game = *GetComponentInParent<Game3>();
  background->SetColor(game.definedItemBackgroundColors.at(colour));
  text->SetColor(game.definedItemTextColors.at(colour));
}

/// A later light takes over from one still running.
Routine Game3Item::LightEnumerator(int colour) {
  const Game3& game = *GetComponentInParent<Game3>();
  Tween::Of(background).Kill();
  Tween::Of(text).Kill();
  // Not awaited, so that it runs beside the text's tint; both take the same time, and waiting for
  // the text covers the two.
  Tween::Tint(background, game.definedItemBackgroundColors.at(colour), kLightSeconds);
  co_await Tween::Tint(text, game.definedItemTextColors.at(colour), kLightSeconds);
  co_await WaitSeconds(kHoldSeconds);
  Tween::Tint(background, game.definedItemBackgroundColors.at(kNormal), kFadeBackSeconds);
  co_await Tween::Tint(text, game.definedItemTextColors.at(kNormal), kFadeBackSeconds);
  // Correct made the text bold, and it stays so until the colours have faded back.
  text->SetBold(false);
}

Routine Game3Item::Flash() {
  const Game3& game = *GetComponentInParent<Game3>();
  for (int flash = 0; flash < 2; ++flash) {
    background->SetColor(game.definedItemBackgroundColors.at(kRight));
    co_await WaitSeconds(kFlashOnSeconds);
    background->SetColor(game.definedItemBackgroundColors.at(kNormal));
    co_await WaitSeconds(kFlashOffSeconds);
  }
}

void Game3Center::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game3>()->OnCenterClick(); }

// The game

std::vector<std::string> Game3::ReadIdioms(int language) const {
  std::vector<std::string> read;
  // Languages count from 0 and the tables from 1: language 0 reads Game3Data1Config.
  for (const Json& cells : GetJsonData(Format("Game3Data{0}Config", language + 1))) {
    std::string idiom = Config(cells).GetString("Data1");
    // Blank rows are dropped here, so they are not drawn and do not count towards the table length
    // that CheckTables measures.
    if (!idiom.empty()) read.push_back(std::move(idiom));
  }
  return read;
}

void Game3::CheckTables() const {
  int mostCells = 0;
  for (const Json& cells : Catalogue::GetTable(GameID(), "MapConfig")) {
    const Config map(cells);
    const int rows = map.GetInt("RowCount");
    // The ring and centre functions take a single side, so the map has to be square. Side 2 would
    // have no ring at all: (2 - 1) / 2 = 0.
    if (rows != map.GetInt("ColumnCount") || rows < 3)
      throw std::logic_error(Format("map {0} of game 3 is not a square of three cells or more", map.GetInt("ID")));
    mostCells = std::max(mostCells, rows * rows);
  }
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig"))
    GameMap(GameID()).Get(Game3RoundConfig(row).mapID);
  for (const int language : {0, 1}) {
    const std::vector<std::string> table = ReadIdioms(language);
    // The cell count includes the centre, which makes the demand equal to or one above the real
    // need: 25 / 4 = 6 idioms for side 5, where 24 cells need 6, but 36 / 4 = 9 for side 6, where
    // 32 cells need 8.
    if (std::ssize(table) < mostCells / IdiomTrail::kIdiomLength)
      throw std::logic_error("an idiom table of game 3 is shorter than a round");
    for (const std::string& idiom : table) {
      if (SplitIdiom(idiom).size() != IdiomTrail::kIdiomLength)
        throw std::logic_error(Format("\"{0}\" of game 3 is not four characters", idiom));
    }
  }
}

Routine Game3::Init() {
  HOTFIX_ROUTINE();
  idioms = ReadIdioms(static_cast<int>(GameManager::GetLanguageType()));
  // Cleared here and not in CommonEnter, so finds of successive rounds gather in one list measured
  // by the level's clock.
  correctTimes.clear();
  co_return;
}

Routine Game3::LevelEnter() {
  HOTFIX_ROUTINE();
  co_await CommonEnter();
  GetGameNode()->ShowHint(kHint, content);
  // Made invisible first, so that the fade starts from nothing.
  GetGameNode()->gameHint->SetAlpha(0);
  co_await GetGameNode()->gameHint->Fade(true, kHintSeconds);
}

Routine Game3::CommonEnter() {
  HOTFIX_ROUTINE();
  hintCount = kHintsARound;
  BuildGrid();
  // For each side from 3 up, the cells round the centre divide by four without remainder, so the
  // idioms fill them all: 24 cells take 6 idioms, 32 take 8.
  const int wordCount = static_cast<int>(itemsExceptCenter.size()) / IdiomTrail::kIdiomLength;
  trail = IdiomTrail(DrawIdioms(idioms, wordCount, Random::Shared()));
  // Shuffles a copy, because the trail's own order is the order in which the player has to answer.
  std::vector<Game3ItemModel> dealt = trail.Models();
  Random::Shared().Shuffle(dealt);
  for (size_t index = 0; index < dealt.size(); ++index) itemsExceptCenter[index]->Show(dealt[index].value);
  PlaySound("Sound116");
  co_await Tween::Fade(center, 1, kCoverSeconds);
  co_await PlayRings(true);
  ShowTrail();
  co_await Tween::PunchScale(content, 0.06f, kHintSeconds);
  // Comes last, so taps are ignored until the cells are in place and the trail is shown.
  interactable = true;
}

void Game3::BuildGrid() {
  const GameMap::GameMapModel map = GameMap().Get(Round().mapID);
  side = map.rowCount;
  stage->SetScale(1);
  GameMap::SetLayout(itemContainerGridLayoutGroup, map);
  GameMap::SetSize(content, map);
  GetGameNode()->FitAbove(stage, bottom);
  items.assign(side, {});
  itemsExceptCenter.clear();
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      const Ref<Game3Item> item = Instantiate(itemPrefab, itemContainerGridLayoutGroup->Host());
      item->SetActive(true);
      // Centre cells are created too, since the grid layout needs something in those places to
      // keep the rings in position. They stay out of itemsExceptCenter, so they are dealt no
      // character and taps on them are ignored.
      item->isCentre = IsCentreCell(row, column, side);
      items[row].push_back(item);
      if (!item->isCentre) itemsExceptCenter.push_back(item);
    }
  }
  // The centre covers its cells and the gaps between them: with cells of 100 and a spacing of 10,
  // an even side gives 2 * 100 + 10 = 210 and an odd side 100.
  const int centreCells = side % 2 == 0 ? 2 : 1;
  center->SetSize(map.cellSize * static_cast<float>(centreCells) + map.spacing * static_cast<float>(centreCells - 1));
}

/// Rings appear from the centre outwards and leave from the edge inwards, a ring at a time.
Routine Game3::PlayRings(bool isEntering) {
  const int rings = RingCount(side);
  for (int step = 0; step < rings; ++step) {
    // With three rings, entering plays 2, 1, 0 and leaving plays 0, 1, 2.
    const int ring = isEntering ? rings - 1 - step : step;
    for (const auto& [row, column] : RingCells(ring, side)) {
      const Ref<Game3Item>& item = items[row][column];
      item->StartRoutine(isEntering ? item->Appear() : item->Disappear());
    }
    co_await WaitSeconds(kRingSeconds);
  }
  // A fade lasts 0.3 seconds but a ring's turn only 0.25, so the last ring is still fading here.
  // CommonExit destroys the cells later and relies on this wait.
  co_await Tween::Under(itemContainerGridLayoutGroup->Host());
}

/// The idiom being spelled, with the character to find in its own colour and in the centre.
void Game3::ShowTrail() {
  const std::vector<std::string> idiom = trail.CurrentIdiom();
  for (int place = 0; place < std::ssize(hintTexts); ++place) {
    const Ref<Text>& hint = hintTexts[place];
    const bool isCurrent = !trail.IsDone() && place == trail.PlaceInIdiom();
    hint->SetText(place < std::ssize(idiom) ? idiom[place] : "");
    hint->SetColor(isCurrent ? definedCurrentHintTextColor : definedNonCurrentHintTextColor);
    // The pulse of the previous call may still be running; killing it alone could leave the text
    // enlarged, hence the scale is put back to 1.
    Tween::Of(hint->Host()).Kill();
    hint->Host()->SetScale(1);
    if (isCurrent) Tween::Scale(hint->Host(), kPulseScale, kPulseSeconds).Loops(2, LoopType::Yoyo);
  }
  // Next() throws once the trail is done, so the check has to come first.
  centerText->SetText(trail.IsDone() ? "" : trail.Next());
}

void Game3::OnItemClick(Game3Item& item) {
  // A tap after the last find has nothing left to be judged against.
  if (!interactable || item.isCentre || trail.IsDone()) return;
  // Compares the character and not the cell, so either copy of a repeated character is right. A
  // cell already found is wrong even if it shows the next character.
  if (!item.clicked && trail.IsNext(item.value)) {
    item.clicked = true;
    item.Correct();
    trail.Advance();
    // Needs the trail already advanced, since ShowTrail reads the next character from it. After
    // the last find the display is left alone until CommonExit blanks it.
    if (!trail.IsDone()) ShowTrail();
    correctTimes.push_back(GameClocks::LevelSeconds());
    Correct();
  } else {
    item.Incorrect();
    Incorrect();
  }
}

/// A hint flashes a cell that holds the next character; three a round.
void Game3::OnCenterClick() {
  if (!interactable || hintCount < 1 || trail.IsDone()) return;
  --hintCount;
  for (const Ref<Game3Item>& item : itemsExceptCenter) {
    if (!item->clicked && trail.IsNext(item->value)) {
      item->StartRoutine(item->Flash());
      // One hint flashes one cell, the first match in reading order, even when several hold the
      // character.
      break;
    }
  }
  // Quick taps would otherwise start a new punch from a scale that the last one had left in
  // mid-motion.
  Tween::Of(center).Kill();
  center->SetScale(1);
  Tween::PunchScale(center, 0.2f, kHintSeconds);
  PlaySound("Sound104");
}

Routine Game3::CommonExit() {
  HOTFIX_ROUTINE();
  // Comes first, so no tap is judged against cells that are on their way out.
  interactable = false;
  PlaySound("Sound116");
  centerText->SetText("");
  for (const Ref<Text>& hint : hintTexts) {
    Tween::Of(hint->Host()).Kill();
    hint->Host()->SetScale(1);
    hint->SetText("");
  }
  co_await PlayRings(false);
  co_await Tween::Fade(center, 0, kCoverSeconds);
  itemContainerGridLayoutGroup->Host()->DestroyChildren();
  // Both lists refer to the cells just destroyed, so they are emptied with them.
  items.clear();
  itemsExceptCenter.clear();
}

void Game3::OnPopulateMedalData(MedalTasks& medals) {
  // Without a term for this rule there is nothing to measure against, and no count is reported.
  if (const std::optional<float> term = MedalTasks::Term(kQuickRule))
    medals.Count(kQuickRule, CountQuickFollowUps(correctTimes, *term));
}

}  // namespace Games
