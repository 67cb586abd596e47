/*
 * Builds each round from a board table, turns pointer events into moves and decides when the board
 * is covered. BuildRound has InitMap lay squares and slots over the same cells, then hangs the
 * squares on their piece nodes in the tray. Squares and nodes hand taps and drags to Game15, where
 * the flags isDrag and isRotate keep one gesture from starting during another. CheckResult judges
 * the board afresh from world positions after a move, so it must run once a piece has come to
 * rest. It sets roundOver, and ClearRound later destroys the round's objects and resets the flags.
 */
#include "games/game15_turn_pieces/game15.h"

#include <limits>
#include <set>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "games/framework/game_node.h"
#include "util/json_utils.h"

REFLECT(Games::Game15Item, HotFixBaseInheritMono, collider, icon, icon1, Wrong)
REFLECT(Games::Game15ItemNode, HotFixBaseInheritMono, icon)
REFLECT(Games::Game15GradItem, HotFixBaseInheritMono, collider, icon, colors, OnContactStay, OnContactEnd)
REFLECT(Games::Game15, Games::Game, stage, floor, board, Root, tray, ExplodeParent, Bottom, gradItem, itemNode, item,
        parent, EnterBg, explode, colors, pieceColors, bgs)

namespace Games {
namespace {

constexpr auto kFewTurnsRule = GameMedalRule::Rule1020;
constexpr const char *kSnapSound = "Sound104", *kTurnSound = "Sound122", *kBurstSound = "Sound114";
constexpr const char* kDoneSound = "Sound011";
/// A piece in the tray shows each square at most this many units across, whatever the board's cells, and less when
/// the round's widest piece needs it to fit its tray place.
constexpr float kLargestTrayCell = 56;
/// The most places a row of the tray holds; rows share the pieces evenly and stand in the middle.
constexpr int kTrayColumns = 5;
/// A piece node is five cells square: the widest a piece may be.
constexpr int kNodeCells = 5, kBursts = 5;
// The snap delay is as long as the two punch steps together, 0.1 + 0.1 seconds, so that Snap
// measures the squares at full size. Change them together.
constexpr float kDragScale = 0.8f, kPunchScale = 1.1f, kPunchSeconds = 0.1f, kSnapDelay = 0.2f, kTurnSeconds = 0.2f;
// World distances between centres. kOnSlot decides whether a square counts as placed; the looser
// kNearby only picks the squares that WhitenAround clears.
constexpr float kNearby = 10, kOnSlot = 1;
constexpr float kFadeInSeconds = 0.7f, kFadeOutSeconds = 0.4f, kBackingSeconds = 0.3f;
/// Room kept between the tray and the board at its largest, and on each side of the tray, in the stage's units.
constexpr float kTrayGap = 30, kTrayMargin = 36;

}  // namespace

Game15RoundConfig::Game15RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      mapId(GetInt("MapId")),
      blockCount(GetInt("BlockCount")),
      rotationCount(GetInt("RotationCount")),
      blockMaxArea(GetInt("BlockMaxArea")) {
  Require(blockCount >= 1 && blockMaxArea >= 1, "at least one piece, of at least one cell");
  // BuildRound cuts its shuffled list of pieces down to rotationCount. A larger number would
  // lengthen that list with null pieces.
  Require(rotationCount >= 0 && rotationCount <= blockCount, "no more turned pieces than pieces");
}

Game15Map::Game15Map(const Json& row)
    : Config(row),
      id(GetInt("ID")),
      rowCount(GetInt("RowCount")),
      columnCount(GetInt("ColumnCount")),
      cell(GetFloat("CellWidth"), GetFloat("CellHeight")),
      spacing(GetFloat("SpacingWidth"), GetFloat("SpacingHeight")),
      padding(GetFloat("Padding")) {
  // TrayScale divides by the cell's width, so a width of zero must not get through.
  Require(rowCount >= 1 && columnCount >= 1 && cell.x > 0 && cell.y > 0, "a board of cells");
}

Game15Map Game15Map::Find(const Json& table, int id) {
  std::optional<Game15Map> found;
  // Reads on after a match instead of returning, so that a second row with the same id is noticed.
  // Only matching rows are parsed in full, so a bad row with another id does not throw here.
  for (const Json& row : table) {
    if (FindInt(row, "ID") != std::optional(id)) continue;
    if (found) throw std::logic_error(Format("two boards have the id {0}", id));
    found.emplace(row);
  }
  if (!found) throw std::logic_error(Format("no board has the id {0}", id));
  return *found;
}

void Game15Map::CheckFits(const Game15RoundConfig& round) const {
  const int cells = rowCount * columnCount;
  // A board needs a cell for each piece and at least kBursts cells in any case. The upper limit is
  // exact: four pieces of at most 4 cells just cover a 4 by 4 board, while three of at most 5
  // reach only 15 of its 16 cells.
  if (cells < std::max(round.blockCount, kBursts) || cells > round.blockCount * round.blockMaxArea)
    throw std::logic_error(Format("round {0}: {1} pieces of at most {2} cells cannot cover board {3}", round.roundID,
                                  round.blockCount, round.blockMaxArea, id));
  // The snake is what CutBoard falls back on, so it must be fair for this round too. A run of six
  // cells along one row would be wider than a piece may be, though the count of cells is right.
  if (!IsFairCut(SnakeCut(rowCount, columnCount, round.blockCount), columnCount, round.blockCount, round.blockMaxArea))
    throw std::logic_error(Format("round {0}: board {1} is too wide for its pieces", round.roundID, id));
}

// The squares and the pieces

void Game15Item::Paint(Color tint) const {
  // Remembers the tint for IsWhite, which CheckResult reads. Colouring icon directly would leave
  // that flag out of date.
  isWhite = tint == Color::White();
  icon->SetColor(tint);
}

void Game15Item::ShowWrong(bool isShown) const { Wrong->SetActive(isShown); }

// Chooses who takes the finger. In the tray the squares are off and the node's cover is on; on the
// board it is the other way round.
void Game15Item::SetGrabbable(bool isGrabbable) const { icon1->SetRaycastTarget(isGrabbable); }

Ref<Game15ItemNode> Game15Item::Piece() const { return GetComponentInParent<Game15ItemNode>(); }

void Game15Item::OnPointerClick(const PointerEvent&) {
  // Passing the square itself tells Game15 that the piece was touched on the board. The node's own
  // handlers pass null, which stands for the tray.
  if (const Ref<Game15> game = GetComponentInParent<Game15>()) game->Turn(Piece(), this);
}

void Game15Item::OnBeginDrag(const PointerEvent&) {
  if (const Ref<Game15> game = GetComponentInParent<Game15>()) game->BeginDrag(Piece(), this);
}

void Game15Item::OnDrag(const PointerEvent& event) {
  if (const Ref<Game15> game = GetComponentInParent<Game15>()) game->Drag(Piece(), event.position);
}

void Game15Item::OnEndDrag(const PointerEvent&) {
  if (const Ref<Game15> game = GetComponentInParent<Game15>()) game->EndDrag(Piece());
}

Ref<Game15> Game15ItemNode::Game() const { return GetComponentInParent<Game15>(); }

void Game15ItemNode::OnPointerClick(const PointerEvent&) {
  if (const Ref<Game15> game = Game()) game->Turn(this, nullptr);
}

void Game15ItemNode::OnBeginDrag(const PointerEvent&) {
  if (const Ref<Game15> game = Game()) game->BeginDrag(this, nullptr);
}

void Game15ItemNode::OnDrag(const PointerEvent& event) {
  if (const Ref<Game15> game = Game()) game->Drag(this, event.position);
}

void Game15ItemNode::OnEndDrag(const PointerEvent&) {
  if (const Ref<Game15> game = Game()) game->EndDrag(this);
}

// Reads the squares from the node's children on each call, so it is right only after BuildRound
// has hung them there. Children without a Game15Item are passed over.
std::vector<Ref<Game15Item>> Game15ItemNode::Cells() const {
  std::vector<Ref<Game15Item>> cells;
  for (const Ref<SceneObject>& child : Host()->Children()) {
    if (const Ref<Game15Item> cell = child->GetComponent<Game15Item>()) cells.push_back(cell);
  }
  return cells;
}

bool Game15ItemNode::IsHome() const {
  // The squares hang turned by half, so two quarter turns put them upright: turns of 2, 6 or 10
  // all count. Adding 4 before the second remainder keeps a negative count in range, as -2 gives
  // 2.
  return !inTray && (turns % 4 + 4) % 4 == 2 && glm::distance(Host()->Position(), home) < kOnSlot;
}

Vec2 Game15ItemNode::HomeInWorld() const { return home; }

void Game15GradItem::OnContactStay(const Ref<Collider2D>& other) {
  const Ref<Game15> game = GetComponentInParent<Game15>();
  // Lights the slot only during a drag and only if the last count found it empty. That count comes
  // from CheckResult or Snap, not from the contact itself.
  if (!game || !game->IsDragging() || count != 0 || !other || !other->Host()->GetComponent<Game15Item>()) return;
  icon->SetColor(colors.at(1));
}

void Game15GradItem::OnContactEnd(const Ref<Collider2D>&) { icon->SetColor(colors.at(0)); }

// The stages

Routine Game15::Init() {
  HOTFIX_ROUTINE();
  if (!bgs.empty()) Random::Shared().Pick(bgs)->SetActive(true);
  // The stage is fitted first because UseTheWidth measures its rectangle in the world.
  GetGameNode()->FitAbove(stage, floor);
  UseTheWidth();
  co_return;
}

/// On a tablet the stage's height fills the room and its width leaves some over: the board grows to the share of the
/// width that it has on a phone, within its backing's room, and the tray as far as the width and the largest board
/// leave it.
void Game15::UseTheWidth() {
  // Taken before the first round, since InitMap gives the backing a new size for each board and
  // the original room would be lost.
  boardRoom = EnterBg->Size();
  const float stageWidth = stage->WorldRect().width;
  // With a safe area 1200 wide and a stage 1000 wide this is 1.2. At 1 or less nothing is left
  // over, and boardGrowth keeps its default of 1.
  const float spare = stageWidth > 0 ? GetGameNode()->GameSafeArea().width / stageWidth : 1;
  if (spare <= 1) return;
  boardGrowth = spare;

  // In world units: the tray, and the backing at its largest.
  const float unit = stage->WorldScale().y;
  // The local tray is the rectangle of Bottom, not the member of that name. It must be read before
  // Bottom is scaled, because its old foot is needed to move Bottom back.
  const Rect tray = Bottom->WorldRect(), backing = EnterBg->WorldRect();
  const float widest = (GetGameNode()->GameSafeArea().width - 2 * kTrayMargin * unit) / tray.width;
  // The height free for the tray runs from its foot to the foot of the backing, less the gap. The
  // gap is given in stage units, so unit turns it into world units.
  const float tallest = (backing.y - kTrayGap * unit - tray.y) / tray.height;
  const float growth = std::min({boardGrowth, widest, tallest});
  if (growth <= 1) return;
  Bottom->SetScale(growth);
  // Its foot stays where it was.
  Bottom->SetPosition(Bottom->Position() + Vec2(0, tray.y - Bottom->WorldRect().y));
}

// A cell 160 wide shown at 56 gives 0.35. Valid only once InitMap has set both map and trayCell.
float Game15::TrayScale() const { return trayCell / map->cell.x; }

// Centres the grid on the board's origin, with row 0 at the top. With a step of 170, three columns
// stand at -170, 0 and 170, and four at -255, -85, 85 and 255.
Vec2 Game15::SlotPosition(int row, int column) const {
  const Vec2 step = map->cell + map->spacing;
  return {(static_cast<float>(column) - (map->columnCount - 1) / 2.f) * step.x,
          ((map->rowCount - 1) / 2.f - static_cast<float>(row)) * step.y};
}

/// Cuts the board and puts each piece in its own tray place, shown turned by half about its middle.
void Game15::InitMap() {
  map = Game15Map::Find(GetJsonData("Game15MapConfig"), Round().mapId);
  // There is one gap fewer than there are cells, so the last spacing is taken off. Three cells of
  // 160 with gaps of 10 make 3 * 170 - 10 = 500, and padding of 20 makes the backing 540.
  const Vec2 size = Vec2(map->columnCount, map->rowCount) * (map->cell + map->spacing) - map->spacing;
  board->SetSize(size);
  EnterBg->SetSize(size + 2 * map->padding);
  // The pieces on the board, and the one being dragged, grow with it.
  const Vec2 room = boardRoom / (size + 2 * map->padding);
  // The lower bound of 1 means that a board larger than its room is not shrunk.
  const float growth = std::max(1.f, std::min({boardGrowth, room.x, room.y}));
  for (const Ref<SceneObject>& grown : {board, EnterBg, Root}) grown->SetScale(growth);
  const std::vector<int> pieces =
      CutBoard(map->rowCount, map->columnCount, Round().blockCount, Round().blockMaxArea, Random::Shared());

  // Both divisions round up. Eight pieces give 2 rows of 4 places; eleven give 3 rows, with 4
  // columns.
  const int rows = (Round().blockCount + kTrayColumns - 1) / kTrayColumns;
  tray->GetComponent<GridLayoutGroup>()->SetColumns((Round().blockCount + rows - 1) / rows);
  for (int piece = 0; piece < Round().blockCount; ++piece) {
    // Places and nodes are added in piece order, so the index in items is the piece number.
    // BuildRound relies on this to match squares to nodes.
    itemNodeParent.push_back(Instantiate(parent, tray));
    const Ref<Game15ItemNode> node = Instantiate(itemNode, itemNodeParent.back());
    node->Host()->SetSize(map->cell * static_cast<float>(kNodeCells));
    node->Host()->SetLocalPosition({0, 0});
    items.push_back(node);
  }
  for (int row = 0; row < map->rowCount; ++row) {
    for (int column = 0; column < map->columnCount; ++column) {
      const Ref<Game15Item> cell = Instantiate(item, board);
      cell->Host()->SetSize(map->cell);
      cell->Host()->SetLocalPosition(SlotPosition(row, column));
      cell->collider->size = map->cell;
      cell->row = row, cell->column = column, cell->piece = pieces[row * map->columnCount + column];
      // Colours repeat when there are more pieces than colours. The list must hold at least one,
      // or the remainder would divide by zero.
      cell->color = pieceColors.at(cell->piece % pieceColors.size());
      game15Items.push_back(cell);

      const Ref<Game15GradItem> slot = Instantiate(gradItem, board);
      slot->Host()->SetSize(map->cell);
      slot->Host()->SetLocalPosition(SlotPosition(row, column));
      slot->collider->size = map->cell;
      slot->icon->SetColor(slot->colors.at(0));
      // Squares and slots are added in step, so one index means the same cell in both lists. The
      // fades in BuildRound and ClearRound use this.
      game15GradItems.push_back(slot);
    }
  }
  for (const Ref<Game15GradItem>& slot : game15GradItems) slot->Host()->SetAsFirstSibling();

  int widest = 1;
  for (int piece = 0; piece < Round().blockCount; ++piece) {
    int top = map->rowCount, bottom = -1, left = map->columnCount, right = -1;
    for (const Ref<Game15Item>& cell : game15Items) {
      if (cell->piece != piece) continue;
      top = std::min(top, cell->row), bottom = std::max(bottom, cell->row);
      left = std::min(left, cell->column), right = std::max(right, cell->column);
    }
    // Takes the longer of height and width, because a quarter turn swaps them and the piece must
    // still fit its place.
    widest = std::max({widest, bottom - top + 1, right - left + 1});
  }
  // One size serves all pieces of the round. In a place 200 wide, a widest piece of 5 cells gives
  // 40, while one of 3 would allow about 67 and is held at 56.
  trayCell = std::min(kLargestTrayCell, parent->Size().x / static_cast<float>(widest));
}

Routine Game15::BuildRound(bool isLevelEntry) {
  HOTFIX_ROUTINE(isLevelEntry);
  if (isLevelEntry) Bottom->SetActive(true);
  InitMap();
  for (int piece = 0; piece < std::ssize(items); ++piece) {
    const Ref<Game15ItemNode>& node = items[piece];
    std::vector<Ref<Game15Item>> own;
    // The limits start reversed, so the first square sets both corners.
    Vec2 least(std::numeric_limits<float>::max()), most(std::numeric_limits<float>::lowest());
    for (const Ref<Game15Item>& cell : game15Items) {
      if (cell->piece != piece) continue;
      least = glm::min(least, cell->Host()->LocalPosition());
      most = glm::max(most, cell->Host()->LocalPosition());
      own.push_back(cell);
    }
    // The middle of the piece is where its node must stand to put it back; the squares hang about it turned by half.
    const Vec2 middle = (least + most) / 2.f;
    // Must come after InitMap has scaled the board, and while the squares still have their board
    // positions; the answer in the world is worked out from both.
    node->home = board->ToWorld(middle);
    node->Host()->SetScale(TrayScale());
    for (const Ref<Game15Item>& cell : own) {
      const Vec2 from = cell->Host()->LocalPosition();
      cell->Host()->SetParent(node->Host(), Keep::Local);
      // Mirrors each square through the middle. With the middle at 85, squares at 0 and 170 hang
      // at 85 and -85; half a turn of the node brings them back in order.
      cell->Host()->SetLocalPosition(middle - from);
      cell->SetGrabbable(false);
    }
  }
  // A copy is shuffled, so that items keeps its order by piece number.
  std::vector<Ref<Game15ItemNode>> turned = items;
  Random::Shared().Shuffle(turned);
  turned.resize(Round().rotationCount);
  for (const Ref<Game15ItemNode>& node : turned) {
    // A piece left at 0 needs two taps to stand upright, one at 1 needs a single tap, and one at 2
    // needs none.
    node->turns = Random::Shared().Chance(0.5f) ? 1 : 2;
    node->Host()->SetRotation(90.f * node->turns);
  }

  for (size_t index = 0; index < game15Items.size(); ++index) {
    // One time is drawn per cell and shared by its square and slot, so the two appear together.
    const float seconds = Random::Shared().Range(0.f, kFadeInSeconds);
    for (const Ref<SceneObject>& faded : {game15Items[index]->Host(), game15GradItems[index]->Host()}) {
      faded->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
      Tween::Fade(faded, 1, seconds);
    }
  }
  // The shorter wait and the backing's fade take 0.5 + 0.3 seconds, longer than the slowest
  // square's 0.7, so the squares are fully shown when the routine ends.
  co_await WaitSeconds(isLevelEntry ? 0.6f : 0.5f);
  EnterBg->SetActive(true);
  co_await Tween::Fade(EnterBg, 1, kBackingSeconds);
}

Routine Game15::ClearRound(bool isLevelExit) {
  HOTFIX_ROUTINE(isLevelExit);
  operations = 0;
  roundOver = false;
  PlaySound(kDoneSound);
  co_await Tween::Fade(EnterBg, 0, kBackingSeconds);
  for (size_t index = 0; index < game15Items.size(); ++index) {
    game15GradItems[index]->Host()->SetActive(false);
    Tween::Scale(game15Items[index]->Host(), 0, Random::Shared().Range(0.f, kFadeOutSeconds));
  }
  co_await WaitSeconds(kFadeOutSeconds);

  std::vector<Ref<SceneObject>> spots;
  // The squares have shrunk to nothing but still exist, so their positions can place the bursts.
  // They must not be destroyed before this.
  for (const Ref<Game15Item>& cell : game15Items) spots.push_back(cell->Host());
  Random::Shared().Shuffle(spots);
  if (!spots.empty()) PlaySound(kBurstSound);
  for (int burst = 0; burst < std::min<int>(kBursts, std::ssize(spots)); ++burst) {
    Burst(spots[burst]->Position());
    co_await WaitSeconds(0.1f);
  }
  co_await WaitSeconds(isLevelExit ? 1.f : 1.5f);

  for (const Ref<Game15Item>& cell : game15Items) cell->Host()->Destroy();
  for (const Ref<Game15GradItem>& slot : game15GradItems) slot->Host()->Destroy();
  for (const Ref<SceneObject>& place : itemNodeParent) place->Destroy();
  // Pieces still in the tray are children of their places, but those on the board hang from Root
  // and would outlive the places. Each remaining node is therefore destroyed by itself.
  for (const Ref<Game15ItemNode>& node : items) {
    if (node) node->Host()->Destroy();
  }
  game15Items.clear();
  game15GradItems.clear();
  itemNodeParent.clear();
  items.clear();
  isDrag = isRotate = false;
}

void Game15::Burst(Vec2 worldPoint) {
  const Ref<Image> burst = Instantiate(explode, ExplodeParent);
  burst->Host()->SetSize(Vec2(static_cast<float>(Random::Shared().Range(400, 450))));
  burst->Host()->SetPosition(worldPoint);
  burst->SetColor(Random::Shared().Pick(colors));
  burst->Host()->SetScale(0.3f);
  Tween::Scale(burst, 1, 0.3f).Ease(Ease::OutCubic);
  // The fade ends at 0.6 + 0.4 = 1 second, just when the burst is destroyed. Lengthening it means
  // lengthening the delay below.
  Tween::Fade(burst, 0, 0.4f).Delay(0.6f);
  Delay(burst->Host(), 1, [host = burst->Host()] { host->Destroy(); });
}

Routine Game15::LevelExit() {
  HOTFIX_ROUTINE();
  co_await ClearRound(true);
  // Turns add up over the rounds, as ClearRound resets operations but not this count. Reaching the
  // term exactly still earns the medal: with a term of 10, ten turns pass. Without a term the flag
  // stays as it was.
  if (const std::optional<float> term = MedalTasks::Term(kFewTurnsRule))
    rule1020Complete = *term >= static_cast<float>(rule1020Count);
}

void Game15::OnPopulateMedalData(MedalTasks& medals) { medals.Flag(kFewTurnsRule, rule1020Complete); }

// Builds every round row and checks it against its board, so that a bad table throws here instead
// of in the middle of play.
void Game15::CheckTables() const {
  const Json maps = GetJsonData("Game15MapConfig");
  for (const Json& row : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game15RoundConfig round(row);
    Game15Map::Find(maps, round.mapId).CheckFits(round);
  }
}

// Dragging and turning

void Game15::WhitenAround(const Ref<Game15ItemNode>& node) const {
  const std::vector<Ref<Game15Item>> own = node->Cells();
  for (const Ref<Game15Item>& cell : game15Items) {
    for (const Ref<Game15Item>& mine : own) {
      // The piece's own squares are in game15Items too and match themselves at distance 0, so they
      // are cleared along with those they overlap.
      if (glm::distance(cell->Host()->Position(), mine->Host()->Position()) >= kNearby) continue;
      cell->Paint(Color::White());
      cell->ShowWrong(false);
      break;
    }
  }
}

void Game15::BeginDrag(const Ref<Game15ItemNode>& node, const Ref<Game15Item>& cell) {
  HOTFIX(node, cell);
  if (!IsGaming() || isRotate || isDrag || !node) return;
  ++operations;
  for (const Ref<Game15Item>& mine : node->Cells()) {
    mine->Paint(Color::White());
    mine->ShowWrong(false);
    mine->isAdsorb = false;
  }
  if (cell) {
    // Squares of other pieces beneath this one lose their mark at once, since the overlap ends as
    // the piece is lifted.
    WhitenAround(node);
    cell->SetGrabbable(false);
  } else {
    node->icon->SetRaycastTarget(false);
  }
  node->grabbed = cell;
  node->inTray = false;
  // Leaving its place is also what frees that place, as ToTray looks for one without children.
  // Root shares the board's scale, so the drag scale is relative to the board.
  node->Host()->SetParent(Root, Keep::World);
  node->Host()->SetAsLastSibling();
  node->Host()->SetScale(kDragScale);
  isDrag = true;
}

void Game15::Drag(const Ref<Game15ItemNode>& node, Vec2 pointer) {
  if (!isDrag || !IsGaming() || isRotate || !node) return;
  // The middle of the piece goes to the pointer, whichever square was grabbed.
  node->Host()->SetPosition(pointer);
}

/// Back to the tray when it is let go over the tray; else onto the board, where it snaps to the cells.
void Game15::EndDrag(const Ref<Game15ItemNode>& node) {
  HOTFIX(node);
  if (!isDrag || !IsGaming() || isRotate || !node) return;
  // The piece's middle decides, not its squares: a piece that only overlaps the tray's edge is
  // still dropped on the board.
  if (tray->WorldRect().Contains(node->Host()->Position())) {
    ToTray(node);
  } else {
    Tween::Sequence(node->Host())
        .Append(Tween::Scale(node->Host(), kPunchScale, kPunchSeconds))
        .Append(Tween::Scale(node->Host(), 1, kPunchSeconds));
    StartRoutine(Snap(node));
  }
  CheckResult();
  isDrag = false;
  if (node->grabbed) node->grabbed->SetGrabbable(true);
}

void Game15::ToTray(const Ref<Game15ItemNode>& node) {
  // There is one place per piece and the dragged piece has left its own, so a free one exists. It
  // need not be the place the piece came from.
  const auto place = std::ranges::find_if(itemNodeParent, [](const auto& place) { return place->ChildCount() == 0; });
  if (place == itemNodeParent.end()) return;
  node->Host()->SetParent(*place, Keep::Local);
  node->Host()->SetLocalPosition({0, 0});
  node->Host()->SetScale(TrayScale());
  node->inTray = true;
  node->icon->SetRaycastTarget(true);
  for (const Ref<Game15Item>& cell : node->Cells()) cell->SetGrabbable(false);
  CheckResult();
}

// Takes the node by value because the routine runs on after EndDrag has returned, and a reference
// to the caller's argument might no longer hold.
Routine Game15::Snap(Ref<Game15ItemNode> node) {
  co_await WaitSeconds(kSnapDelay);
  bool snapped = false;
  for (const Ref<Game15GradItem>& slot : game15GradItems) {
    const Rect area = slot->Host()->WorldRect();
    for (const Ref<Game15Item>& cell : node->Cells()) {
      // Only the square's centre counts. A centre in the gap between slots moves nothing, and a
      // piece with no centre on a slot stays where it was dropped.
      if (!area.Contains(cell->Host()->Position())) continue;
      // Moves the whole piece by the offset of one square. Once that square is centred, others in
      // line with the grid are already on their slots, and later matches shift them by next to
      // nothing.
      node->Host()->SetPosition(node->Host()->Position() + slot->Host()->Position() - cell->Host()->Position());
      snapped = true;
      break;
    }
    slot->count = 0;
  }
  if (snapped) PlaySound(kSnapSound);
  for (const Ref<Game15Item>& cell : node->Cells()) cell->SetGrabbable(true);
  // The check in EndDrag ran before the piece moved, so the result has to be worked out again
  // here.
  CheckResult();
}

void Game15::Turn(const Ref<Game15ItemNode>& node, const Ref<Game15Item>& cell) {
  HOTFIX(node, cell);
  // A turn on the board needs the game to be running; a turn in the tray does not.
  if (isDrag || isRotate || !node || (cell && !IsGaming())) return;
  ++operations;
  ++rule1020Count;
  isRotate = true;
  if (cell) WhitenAround(node);
  PlaySound(kTurnSound);
  ++node->turns;
  // The angle is not wrapped, so the fourth turn aims at 360 and not back at 0. isRotate stays set
  // until the tween completes, which holds off further drags and turns.
  Tween::Rotate(node->Host(), 90.f * node->turns, kTurnSeconds).OnComplete([this, node, onBoard = !!cell] {
    isRotate = false;
    if (!onBoard) return;
    // Squares that no longer lie on the board's cells are not placed.
    const std::vector<Ref<Game15Item>> own = node->Cells();
    // The turn is about the piece's middle, which may lie between cells. Two squares side by side
    // at -85 and 85 end up one above the other, half a step off the columns, so neither is on a
    // slot.
    const bool fits = std::ranges::all_of(own, [this](const Ref<Game15Item>& mine) {
      return std::ranges::any_of(game15GradItems, [&mine](const Ref<Game15GradItem>& slot) {
        return glm::distance(mine->Host()->Position(), slot->Host()->Position()) < kOnSlot;
      });
    });
    if (!fits) {
      for (const Ref<Game15Item>& mine : own) mine->Paint(Color::White()), mine->ShowWrong(false);
    }
    CheckResult();
  });
}

/// Each cell of the board wants exactly one square: a lone one takes its piece's colour, two or more are marked, and
/// a piece with any square not placed shows white.
void Game15::CheckResult() {
  HOTFIX();
  for (const Ref<Game15Item>& cell : game15Items) {
    cell->ShowWrong(false);
    cell->isAdsorb = false;
  }
  std::vector<std::vector<Ref<Game15Item>>> onSlot(game15GradItems.size());
  for (size_t index = 0; index < game15GradItems.size(); ++index) {
    const Ref<Game15GradItem>& slot = game15GradItems[index];
    for (const Ref<Game15Item>& cell : game15Items) {
      // kOnSlot is far smaller than a cell, so a square has to be snapped, not merely lie over the
      // slot, to count.
      if (glm::distance(cell->Host()->Position(), slot->Host()->Position()) < kOnSlot) onSlot[index].push_back(cell);
    }
    slot->count = std::ssize(onSlot[index]);
    slot->icon->SetColor(slot->colors.at(0));
  }
  std::set<int> unplaced;
  for (const Ref<Game15Item>& cell : game15Items) cell->Paint(Color::White());
  for (const std::vector<Ref<Game15Item>>& cells : onSlot) {
    for (const Ref<Game15Item>& cell : cells) {
      if (cells.size() == 1) {
        cell->Paint(cell->color);
        cell->isAdsorb = true;
      } else {
        cell->ShowWrong(true);
        unplaced.insert(cell->piece);
      }
    }
  }
  for (const Ref<Game15Item>& cell : game15Items) {
    // A square on no slot has kept isAdsorb false, so a piece hanging partly off the board counts
    // as not placed.
    if (!cell->isAdsorb || cell->IsWhite()) unplaced.insert(cell->piece);
  }
  for (const Ref<Game15Item>& cell : game15Items) {
    // Runs last, to take back the colour given to squares that are placed themselves but belong to
    // a piece that is not.
    if (unplaced.contains(cell->piece)) cell->Paint(Color::White());
  }
  // There are as many squares as slots, so one on each slot means that all are placed. Which piece
  // lies where is not asked: any arrangement that covers the board wins, not just the original
  // cut.
  const bool isSolved = !game15GradItems.empty() &&
                        std::ranges::all_of(game15GradItems, [](const auto& slot) { return slot->count == 1; });
  if (!isSolved || roundOver) return;
  // Set before scoring, so that a further check on the solved board cannot score twice.
  roundOver = true;
  Correct(1);
  isRotate = isDrag = false;
}

}  // namespace Games
