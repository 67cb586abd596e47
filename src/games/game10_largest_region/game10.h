#pragma once

#include <map>

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class GridLayoutGroup;
class Image;
class Random;

namespace Games {

/// One premade board: each cell's region, and the regions' cells by key, in the order the map lists them.
struct RegionMap {
  static constexpr int kMostRegions = 4, kLeastColumns = 4, kUnset = -1;

  /// Parses "key:row-column-index,…|key:…". Throws unless every cell of the grid is listed once, and on a grid of
  /// fewer than four columns.
  static RegionMap Parse(std::string_view text, int rowCount, int columnCount);
  /// Picks one of the maps of a list joined by "&": any but the last of two or more, whose tail may be empty.
  static std::string_view Choose(std::string_view maps, Random& random);

  /// The cells of each region index 0 to 3.
  std::array<int, kMostRegions> Counts() const;
  /// The region index with the most cells; the lower index on a tie.
  int Largest() const;
  /// The key of the region with the most cells, which the reveal leaves standing.
  int TargetKey() const;
  /// How many cells of every region the reveal hides: those of the largest region other than the target.
  int RevealLength() const;

  int rowCount = 0, columnCount = 0;
  /// Each cell's region index, row by row.
  std::vector<int> cells;
  /// Each region's cells as linear positions.
  std::vector<std::pair<int, std::vector<int>>> regions;
};

struct Game10RoundConfig : LevelNegativeRoundConfig {
  explicit Game10RoundConfig(const Json& row);

  int mapId, blockNum, blockFluctuation;
  /// The text id of the round's premade maps.
  std::string dataStructure;
};

class Game10;

/// A cell of the board: a square of its region's colour, with a bar along each side for the outline.
class Game10Item : public HotFixBaseInheritMono, public PressHandler {
 public:
  void Init(Color color, Color lineColor, int regionIndex);
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  /// Shows the bars of the given sides: up, down, left and right.
  void ShowFrame(std::array<bool, 4> sides);
  void HideFrame();
  void Hide();

  int index = RegionMap::kUnset;

 private:
  Ref<Image> icon;
  std::vector<Ref<Image>> frames;
  bool isPressed = false;

  REFLECTED(Game10Item)
};

/// The boat that sails a step on for every right answer, a step back for a wrong one, and away at the end.
class Game10Ship : public HotFixBaseInheritMono {
 public:
  void Move();
  void Back();
  Routine Exit();

 private:
  void OnStart() override;

  Ref<SceneObject> hull, splash;
  float start = 0;
  int index = 0;

  REFLECTED(Game10Ship)
};

/// Largest region: a board of up to four coloured regions, of which the player presses the one of the most cells.
class Game10 : public GameOf<Game10RoundConfig> {
 public:
  void Press(Game10Item& item);
  void Release(Game10Item& item);
  const std::vector<Ref<Game10Item>>& Items() const { return game10Items; }
  int RightIndex() const { return model.Largest(); }
  bool IsAsking() const { return IsGaming() && !roundOver; }
  /// Right answers within the quick medal's seconds of their round's start.
  int QuickAnswers() const { return quickCount; }

 private:
  Routine Init() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  Routine LevelExit() override;
  bool IsRoundOver() const override { return roundOver; }
  void Correct(int times = 1) override;
  void OnPopulateMedalData(MedalTasks& medals) override;
  std::optional<std::string> OnPopulateFirstTaskGameString() override;
  void CheckTables() const override;

  void InitAllModel();
  void CreateMap();
  /// The outline of one region.
  void GeneratedLine(int regionIndex);
  Routine Reveal();

  Ref<GridLayoutGroup> layoutGroup;
  Ref<Game10Item> itemPrefab;
  std::vector<Color> colors, lineColors;
  Ref<SceneObject> stage, board, bottom, bg, root;
  Ref<Game10Ship> ship;

  RegionMap model;
  std::vector<Ref<Game10Item>> game10Items;
  int SelectIndex = RegionMap::kUnset, quickCount = 0;
  bool roundOver = false;

  REFLECTED(Game10)
};

}  // namespace Games
