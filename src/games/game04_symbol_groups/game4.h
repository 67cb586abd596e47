#pragma once

#include <array>

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"
#include "zorl/core/pools.h"

class GridLayoutGroup;
class Image;
class Random;
class Surface;
class Text;

namespace Games {

/// A group is three symbols side by side in a row, read from left to right.
constexpr int kGroupLength = 3;
/// Every wall holds the group this many times, each in a row of its own.
constexpr int kOccurrences = 3;

/// The symbols of a round, as places in the set's order: those the wall is filled with, and the group to find.
struct RoundSymbols {
  /// Two neighbours of the set for each pair drawn, repeats allowed.
  std::vector<int> filling;
  std::array<int, kGroupLength> target{};
};

/// Draws `pairCount` pairs of neighbouring symbols from a set of `setSize` (so look-alikes, when the set lists them
/// side by side), and a group made of `kinds` of them, kept in the order they were drawn.
RoundSymbols ChooseSymbols(int setSize, int pairCount, int kinds, Random& random);

/// The three rows of a wall of `rowCount` rows that hold the group, top to bottom, never two next to each other.
std::array<int, kOccurrences> DrawGroupRows(int rowCount, Random& random);

/// The symbols of a wall, row by row, and where its three groups are. Nowhere else do the group's three symbols stand
/// in a row, not even by chance.
struct SymbolWall {
  static SymbolWall LayOut(int rowCount, int columnCount, const RoundSymbols& symbols, Random& random);

  int At(int row, int column) const { return cells.at(row * columnCount + column); }
  /// The first cell of each group, top to bottom.
  std::array<int, kOccurrences> GroupStarts() const;
  /// The cells that a press on `cell` selects: its group, or else three of its row centred on it, shifted inwards at
  /// the row's ends.
  std::array<int, kGroupLength> SelectionAt(int cell) const;
  /// Whether the cells show the group, in its order.
  bool ShowsGroup(const std::array<int, kGroupLength>& selection, const std::array<int, kGroupLength>& target) const;
  /// Every run of three cells in a row that shows the group.
  int CountGroups(const std::array<int, kGroupLength>& target) const;

  int rowCount = 0, columnCount = 0;
  std::vector<int> cells;
  std::array<int, kOccurrences> groupRows{}, groupMiddles{};
};

struct Game4RoundConfig : LevelNegativeRoundConfig {
  explicit Game4RoundConfig(const Json& row);

  int mapId, symbolTypeCount, targetSymbolType;
  /// Seconds between reshuffles of the wall; none at -1.
  int mapRefreshTime;
};

class Game4;

/// A cell of the wall: a tinted symbol on a plate that lights up as it is selected, found or wrong.
class Game4Item : public HotFixBaseInheritMono, public PressHandler {
 public:
  /// The plate's colours.
  enum Look { kNormal, kSelected, kFound, kWrong };

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  /// Shows a symbol in one of the cell's tints, on a plain plate.
  void Init(const SpritePtr& symbol);
  void SetSelected(bool isSelected);
  void SetWrong(bool isWrong);
  void SetFound(bool isFound, bool showsMark);
  /// Swells the symbol and lets it settle.
  void Pop();
  Routine Shake();

  bool IsFound() const { return isFound; }
  Color Tint() const;
  Ref<Image> icon;

 private:
  void Show(Look look);
  /// A selection or a wrong mark fades after a second.
  void FadeLater();

  Ref<Surface> bg;
  Ref<SceneObject> wrong, right;
  std::vector<Color> colors, bgColors;
  bool isSelected = false, isWrong = false, isFound = false;
  RoutineHost::Started fading;

  REFLECTED(Game4Item)
};

/// Symbol groups: find a group of three symbols three times in a wall of look-alikes, which reshuffles every few
/// seconds.
class Game4 : public GameOf<Game4RoundConfig> {
 public:
  void Press(Game4Item& item);
  void Release(Game4Item& item);

  const std::vector<Ref<Game4Item>>& Items() const { return items; }
  const SymbolWall& Wall() const { return wall; }
  /// Whether the cells of the wall are open to a press.
  bool IsReady() const { return isReady && IsGaming(); }
  int Finds() const { return finds; }
  /// The seconds shown until the next reshuffle; nothing when the wall keeps still.
  std::optional<int> SecondsToRefresh() const;

 private:
  Routine Init() override;
  Routine LevelEnter() override { return Enter(true); }
  Routine RoundEnter() override { return Enter(false); }
  Routine RoundExit() override { return Exit(); }
  bool IsRoundOver() const override { return finds == kOccurrences; }
  void CheckTables() const override;

  std::vector<std::string> ReadSymbols(int language) const;
  Routine Enter(bool isFirst);
  void BuildWall();
  void ShowWall();
  void ShowTargets();
  Routine DropIn(bool isFirst);
  Routine Refresh(int seconds);
  void Relayout();
  void Check(std::array<int, kGroupLength> selection);
  Routine ShowFind(int slot, std::array<Color, kGroupLength> tints);
  Routine ShowWrong(std::array<int, kGroupLength> selection);
  void StopRefresh();
  Routine Exit();

  Ref<Game4Item> itemPrefab;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<SceneObject> stage, top, board, bottom, countdown;
  /// Three slots of three, a slot for each find, and a mark on each slot.
  std::vector<Ref<Image>> targetImages;
  std::vector<Ref<Surface>> slots;
  std::vector<Ref<SceneObject>> rights;
  Ref<Text> text;
  Color slotColor, foundSlotColor;

  /// Where the group's slots and the wall rest.
  Vec2 topPlace, boardPlace;
  std::vector<SpritePtr> sprites;
  RoundSymbols symbols;
  SymbolWall wall;
  std::vector<Ref<Game4Item>> items;
  std::array<int, kGroupLength> selection{};
  bool isChoosing = false, isReady = false;
  int finds = 0, shownSeconds = 0;
  RoutineHost::Started refresh;
  /// The cells of the last wall wait hidden for the next.
  std::optional<Zorl::CoreModule::ObjectPool<Ref<Game4Item>>> cellPool;

  REFLECTED(Game4)
};

}  // namespace Games
