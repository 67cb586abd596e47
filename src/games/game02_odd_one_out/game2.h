#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"
#include "zorl/core/pools.h"

class CommonAnimationNew;
class GridLayoutGroup;
class Image;
class Random;
class UIDissolve;

namespace Games {

/// How a character lies: upright, or turned a quarter either way.
enum class Game2RotateType { None, Clockwise, CounterClockwise };

/// One kind of cell in a round's plan: a character in a colour and a turn, and how many cells show it.
struct Game2ItemModel {
  bool IsSameKind(const Game2ItemModel& other) const {
    return pattern == other.pattern && color == other.color && rotateType == other.rotateType;
  }

  int count = 0, pattern = 0, color = 0;
  Game2RotateType rotateType = Game2RotateType::None;
  /// An upright kind that has turned look-alikes on the board, and those look-alikes.
  bool hasRotatedSibling = false;
};

struct Game2RoundConfig : LevelNegativeRoundConfig {
  explicit Game2RoundConfig(const Json& row);

  /// The kinds, look-alikes included, of which every one but the odd one out shows at least twice.
  int UprightCount() const { return typeCount - singleExtraRotateCount - 2 * doubleExtraRotateCount; }
  /// Every kind shows twice but the odd one out: a twin for every character, as the game says.
  int CellCount() const { return 2 * typeCount - 1; }

  int itemCount, typeCount, patternCount, colorCount, singleExtraRotateCount, doubleExtraRotateCount;
};

/// The kinds of a round: the odd one out shows once, and every other kind twice.
std::vector<Game2ItemModel> PlanRound(const Game2RoundConfig& round, int patternTotal, int paletteSize, Random& random);

/// How many runs of `runLength` neighbouring finds came each within `most` seconds of the one before; runs overlap.
int CountQuickRuns(const std::vector<float>& findTimes, int runLength, float most);

/// A cell of the grid.
class Game2Item : public HotFixBaseInheritMono, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  void Apply(const Game2ItemModel& kind, const SpritePtr& sprite, Color color, bool isTheAnswer);
  Routine Enter();
  Routine Exit();
  /// The tick, and a spin.
  Routine ShowCorrect();
  /// The cross, and the cell crumbles away.
  Routine ShowIncorrect();

  const Game2ItemModel& Kind() const { return kind; }
  bool IsAnswer() const { return isAnswer; }

 private:
  Ref<Image> icon;
  Ref<CommonAnimationNew> commonEnterCA, commonExitCA, correctExitCA;
  Ref<SceneObject> correctIcon, incorrectIcon;
  Ref<UIDissolve> bgDissolve, iconDissolve;
  Game2ItemModel kind;
  bool isAnswer = false;

  REFLECTED(Game2Item)
};

/// Odd one out: every character in the grid has a twin of the same colour and turn, but one.
class Game2 : public GameOf<Game2RoundConfig> {
 public:
  void OnItemClick(const Ref<Game2Item>& item);
  const std::vector<Ref<Game2Item>>& Items() const { return items; }

 private:
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override;
  Routine LevelExit() override { return CommonExit(); }
  bool IsRoundOver() const override { return isRoundOver; }
  void OnPopulateMedalData(MedalTasks& medals) override;
  void CheckTables() const override;

  std::vector<std::vector<std::string>> ReadSpriteNames() const;
  void FitToLevel();
  Routine CommonEnter();
  Routine CommonExit();
  Routine ExitAnim();

  Ref<Game2Item> itemPrefab;
  std::vector<Color> definedItemColors;
  Ref<SceneObject> stage, bottom, itemsContainer;
  Ref<GridLayoutGroup> itemsContainerGridLayoutGroup;

  /// A row a character: its sprite names by `Game2RotateType`.
  std::vector<std::vector<std::string>> listOfSpriteNameList;
  std::optional<Zorl::CoreModule::ObjectPool<Ref<Game2Item>>> itemPool;
  std::vector<Ref<Game2Item>> items;
  bool isRoundOver = true;
  Ref<Game2Item> operatedItem;
  /// The level clock at every find, for the quick runs.
  std::vector<float> correctTimes;

  REFLECTED(Game2)
};

}  // namespace Games
