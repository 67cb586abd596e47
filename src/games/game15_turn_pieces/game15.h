#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class BoxCollider2D;
class Collider2D;
class Graphic;
class Image;
class CommonAnimationNew;
class Random;

namespace Games {

struct Game15RoundConfig : RoundPositiveRoundConfig {
  explicit Game15RoundConfig(const Json& row);

  int mapId, blockCount, rotationCount, blockMaxArea;
};

/// A board of the map table: its grid and how it is laid out.
struct Game15Map : Config {
  explicit Game15Map(const Json& row);
  /// The one row with the id; throws unless there is exactly one.
  static Game15Map Find(const Json& table, int id);
  /// Throws unless the round's pieces can cover the board: at least a cell each, and no more than the largest piece
  /// allows.
  void CheckFits(const Game15RoundConfig& round) const;

  int id, rowCount, columnCount;
  Vec2 cell, spacing;
  float padding;
};

/// The piece of each cell, row by row. Every cell has one, every piece has a cell, and each piece is connected and no
/// more than five rows or columns across. Pieces are grown at random within the free regions; should that fail five
/// hundred times, the board is cut along a snake through its rows, which always succeeds.
std::vector<int> CutBoard(int rowCount, int columnCount, int blockCount, int blockMaxArea, Random& random);
/// Whether a cut covers the board with exactly `blockCount` pieces of no more than `blockMaxArea` cells, none more than
/// five rows or columns across.
bool IsFairCut(const std::vector<int>& pieces, int columnCount, int blockCount, int blockMaxArea);
/// The cut that never fails where the board has room for its pieces: runs of even length along a snake through the
/// rows, which is connected.
std::vector<int> SnakeCut(int rowCount, int columnCount, int blockCount);

class Game15;
class Game15ItemNode;

/// One square of a piece. On the board it is grabbed and turned by itself.
class Game15Item : public HotFixBaseInheritMono, public ClickHandler, public DragHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  void Paint(Color tint) const;
  void ShowWrong(bool isShown) const;
  void SetGrabbable(bool isGrabbable) const;
  bool IsWhite() const { return isWhite; }
  Ref<Game15ItemNode> Piece() const;

  Color color;
  Ref<BoxCollider2D> collider;
  /// Its face, which shows whether it is placed, and the area that takes the finger.
  Ref<Graphic> icon, icon1;
  Ref<SceneObject> Wrong;
  int row = 0, column = 0, piece = -1;
  bool isAdsorb = false;

 private:
  mutable bool isWhite = true;

  REFLECTED(Game15Item)
};

/// A piece: its squares, and in the tray a handle that covers them.
class Game15ItemNode : public HotFixBaseInheritMono, public ClickHandler, public DragHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  std::vector<Ref<Game15Item>> Cells() const;
  bool IsInTray() const { return inTray; }
  /// Where it lies as it was cut, turned back: the answer.
  bool IsHome() const;
  Vec2 HomeInWorld() const;
  /// Quarter turns anticlockwise from the way it was cut; the tray shows it turned by two or more.
  int turns = 0;
  /// Where its middle stands when it is back, in the world.
  Vec2 home{0};

  /// The cover that takes the finger in the tray.
  Ref<Graphic> icon;

 private:
  friend class Game15;
  Ref<Game15> Game() const;

  bool inTray = true;
  /// The square that took the drag, on the board.
  Ref<Game15Item> grabbed;

  REFLECTED(Game15ItemNode)
};

/// One square of the board, which a single piece square must cover.
class Game15GradItem : public HotFixBaseInheritMono {
 public:
  void OnContactStay(const Ref<Collider2D>& other);
  void OnContactEnd(const Ref<Collider2D>& other);

  int count = 0;
  Ref<BoxCollider2D> collider;
  Ref<Graphic> icon;
  /// At rest, and while a dragged square is over it.
  std::vector<Color> colors;

  REFLECTED(Game15GradItem)
};

/// Turning pieces: a board is cut into pieces that wait in a tray, some turned; they are dragged back onto it, and a
/// tap turns one a quarter.
class Game15 : public GameOf<Game15RoundConfig> {
 public:
  // What the pieces do; each answers only when it may.
  void BeginDrag(const Ref<Game15ItemNode>& node, const Ref<Game15Item>& cell);
  void Drag(const Ref<Game15ItemNode>& node, Vec2 pointer);
  void EndDrag(const Ref<Game15ItemNode>& node);
  void Turn(const Ref<Game15ItemNode>& node, const Ref<Game15Item>& cell);
  void CheckResult();

  bool IsDragging() const { return isDrag; }
  bool IsTurning() const { return isRotate; }
  int Operations() const { return operations; }
  const std::vector<Ref<Game15ItemNode>>& Pieces() const { return items; }
  /// Every drag and turn shows at once, though only the whole board scores.
  std::string AnswerShown() const override { return std::to_string(operations); }

 private:
  Routine Init() override;
  Routine LevelEnter() override { return BuildRound(true); }
  Routine RoundEnter() override { return BuildRound(false); }
  Routine RoundExit() override { return ClearRound(false); }
  Routine LevelExit() override;
  bool IsRoundOver() const override { return roundOver; }
  void OnPopulateMedalData(MedalTasks& medals) override;
  void CheckTables() const override;

  Routine BuildRound(bool isLevelEntry);
  Routine ClearRound(bool isLevelExit);
  void UseTheWidth();
  void InitMap();
  Vec2 SlotPosition(int row, int column) const;
  float TrayScale() const;
  void ToTray(const Ref<Game15ItemNode>& node);
  Routine Snap(Ref<Game15ItemNode> node);
  void WhitenAround(const Ref<Game15ItemNode>& node) const;
  void Burst(Vec2 worldPoint);

  Ref<SceneObject> stage, floor, board, Root, tray, ExplodeParent, Bottom;
  Ref<Game15GradItem> gradItem;
  Ref<Game15ItemNode> itemNode;
  Ref<Game15Item> item;
  Ref<SceneObject> parent;
  /// The board's backing, which fades in when the round is ready.
  Ref<SceneObject> EnterBg;
  Ref<Image> explode;
  std::vector<Color> colors, pieceColors;
  std::vector<Ref<SceneObject>> bgs;

  std::optional<Game15Map> map;
  /// How far the board may grow on a screen whose height made the stage shrink, and the room of its backing.
  float boardGrowth = 1;
  Vec2 boardRoom{0};
  /// A square's side in the tray this round.
  float trayCell = 1;
  std::vector<Ref<Game15Item>> game15Items;
  std::vector<Ref<Game15GradItem>> game15GradItems;
  std::vector<Ref<Game15ItemNode>> items;
  std::vector<Ref<SceneObject>> itemNodeParent;
  bool isDrag = false, isRotate = false, roundOver = false;
  int operations = 0, rule1020Count = 0;
  bool rule1020Complete = false;

  REFLECTED(Game15)
};

}  // namespace Games
