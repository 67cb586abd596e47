#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class Image;
class Random;
class Text;
namespace Zorl::UnityCoreModule::UI {
class ScrollLayoutGroup;
}

namespace Games {

/// A picture as it is offered: as drawn, or mirrored.
struct Game6ItemModel {
  bool operator==(const Game6ItemModel&) const = default;

  int spriteIndex = -1;
  bool reversed = false;
};

/// Different pictures, the answer among them, and mirrored copies of `mirroredCount` of those, shuffled.
std::vector<Game6ItemModel> DrawOptions(int answer, int pictureCount, int optionCount, int mirroredCount,
                                        Random& random);

struct Game6RoundConfig : LevelNegativeRoundConfig {
  explicit Game6RoundConfig(const Json& row);

  /// Only the first round's `backNumber` counts.
  int optionCount, backNumber, mirroredCount;
};

/// An option of the grid.
class Game6Item : public HotFixBaseInheritMono, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  void Show(Game6ItemModel newModel, const SpritePtr& sprite);
  Routine ShowVerdict(bool isRight);
  const Game6ItemModel& Model() const { return model; }

  /// What is seen of it, which can move while the grid holds its place.
  Ref<Image> background;

 private:
  Ref<Image> icon;
  Ref<SceneObject> correctMark, incorrectMark;
  Color normalColor, correctColor, incorrectColor;
  Game6ItemModel model;

  REFLECTED(Game6Item)
};

/// Look back: pictures pass through a window, and each round asks for the one that was there N pictures ago.
class Game6 : public GameOf<Game6RoundConfig> {
 public:
  void OnItemClick(const Ref<Game6Item>& item);
  const std::vector<Ref<Game6Item>>& Items() const { return items; }
  Game6ItemModel Answer() const { return {answers.at(RoundIndex())}; }

 private:
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  Routine LevelExit() override;
  bool IsRoundOver() const override { return static_cast<bool>(operatedItem); }
  void OnTimeOver() override;
  void OnPopulateMedalData(MedalTasks& medals) override;

  /// Adds a picture other than `excluded` to the sequence.
  const SpritePtr& DrawPicture(int excluded);
  Routine TargetSwitchEnumerator(int excluded);
  Routine ItemsUpdateEnumerator(std::vector<Game6ItemModel> itemModels);
  void Judge(bool isRight);
  float ScreenHeight() const;

  std::vector<SpritePtr> definedSprites;
  Ref<Game6Item> itemPrefab;
  Ref<SceneObject> stage, bottom, groupTargetAndTexts, groupItemsContainer;
  Ref<Zorl::UnityCoreModule::UI::ScrollLayoutGroup> groupTarget;
  /// The picture in view, and the next.
  std::vector<Ref<Image>> targetImages;
  Ref<Text> text1, text2;

  /// Every picture shown so far. Round i asks for the i-th.
  std::vector<int> answers;
  std::vector<Ref<Game6Item>> items;
  Ref<Game6Item> operatedItem;
  Routine feedback;
  int fastCount = 0;

  REFLECTED(Game6)
};

}  // namespace Games
