#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class GridLayoutGroup;
class Image;
class Random;
class Text;

namespace Games {

/// Symbols of up to three kinds scattered over a grid, and the kind that is asked for.
struct SymbolBoard {
  static constexpr int kKinds = 3, kEmpty = -1;

  static SymbolBoard Draw(int cellCount, int kindCount, int countOfEach, Random& random);

  /// Each cell's kind, row by row.
  std::vector<int> cells;
  int target = 0;
};

struct Game11RoundConfig : RoundPositiveRoundConfig {
  explicit Game11RoundConfig(const Json& row);

  /// `numel` is the number of cells of each kind, and so of taps.
  int mapId, typeNum, numel, showTime;
};

/// A cell of the board.
class Game11Item : public HotFixBaseInheritMono, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override;
  /// Pops the symbol in.
  void Show(const SpritePtr& symbol);
  void FadeOut();
  void Select(const SpritePtr& symbol);

  bool isTarget = false, isTapped = false;
  /// The marks of a wrong tap and of a missed target.
  Ref<SceneObject> wrong, missed;

 private:
  Ref<Image> icon, plate;
  Color selectedColor;

  REFLECTED(Game11Item)
};

/// Symbol places: a board of symbols shows for a moment, and then the places of one kind are tapped from memory.
class Game11 : public GameOf<Game11RoundConfig> {
 public:
  void Click(Game11Item& item);
  const std::vector<Ref<Game11Item>>& Items() const { return game11Items; }

 private:
  Routine Init() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  bool IsRoundOver() const override { return tapsLeft == 0; }
  void OnPopulateMedalData(MedalTasks& medals) override;
  std::optional<std::string> OnPopulateFirstTaskGameString() override;
  void CheckTables() const override;

  void GenerateAllItem();
  Routine Reveal();
  void SetTapsLeft(int count);
  Routine ShowWrongTaps();
  Routine ShowMissedTargets();

  /// In sets of three.
  std::vector<SpritePtr> sprites;
  Ref<GridLayoutGroup> layoutGroup;
  Ref<Game11Item> prefab;
  Ref<SceneObject> stage, bg, question, bottom, taps, des, allRight;
  std::vector<Ref<Image>> target;
  Ref<Text> balance;

  std::vector<SpritePtr> levelSprites;
  SymbolBoard board;
  std::vector<Ref<Game11Item>> game11Items;
  int columnCount = 0, tapsLeft = 0, rightCount = 0, sumCount = 0;

  REFLECTED(Game11)
};

}  // namespace Games
