#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class CanvasGroup;
class Image;
class Random;
class Text;

namespace Games {

class Game9Stack;

/// An option of the panel: a word, and whether it is an answer because it was not shown.
struct Game9OptionModel {
  bool operator==(const Game9OptionModel&) const = default;

  std::string word;
  bool isAnswer = false;
};

/// `wrongCount` of the words shown and `rightCount` of the others, shuffled. Throws when either pool is too small.
std::vector<Game9OptionModel> DrawOptions(const std::vector<std::string>& words, const std::vector<std::string>& shown,
                                          int rightCount, int wrongCount, Random& random);

struct Game9RoundConfig : LevelNegativeRoundConfig {
  explicit Game9RoundConfig(const Json& row);

  int wordsCount;
  /// Seconds that a landed word stays readable before the next one drops.
  float displayTime;
  /// Options that were not shown, which are right; and options that were, which are wrong.
  int correctOptionsCount, incorrectOptionsCount;
};

/// An option of the panel.
class Game9Option : public HotFixBaseInheritMono, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  void Show(const Game9OptionModel& newModel, float fontSize);
  void SetSelected();
  Routine ShowVerdict();
  const Game9OptionModel& Model() const { return model; }

 private:
  /// What is seen of it, which can shake while the row holds its place.
  Ref<SceneObject> face;
  Ref<CanvasGroup> backgroundCanvasGroup, underlineCanvasGroup;
  Ref<Text> text;
  Ref<SceneObject> correctMark, incorrectMark;
  Game9OptionModel model;

  REFLECTED(Game9Option)
};

/// A house of five steps: a right answer builds a step, a wrong one takes one away.
class Game9Progress : public HotFixBaseInheritMono {
 public:
  void Init();
  Routine IncreaseLevel();
  Routine DecreaseLevel();
  int Level() const { return level; }

 private:
  Ref<Image> house;
  std::vector<Ref<Image>> units;
  /// While it is being built, and when it is finished.
  std::vector<SpritePtr> houseSprites;
  /// Of an empty step, and of a built one.
  std::vector<Color> unitColors;
  int level = 0;

  REFLECTED(Game9Progress)
};

/// Word stack: words drop one by one onto a stack, each covering the last, and the player picks a word that was not
/// shown.
class Game9 : public GameOf<Game9RoundConfig> {
 public:
  void OnOptionClick(const Ref<Game9Option>& option);
  const std::vector<Ref<Game9Option>>& Options() const { return options; }
  /// Whether the options are up and waiting for a tap.
  bool IsAsking() const { return interactable && IsGaming(); }

 private:
  Routine Init() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  bool IsRoundOver() const override { return isRoundOver; }
  void OnTimeOver() override;
  void OnPopulateMedalData(MedalTasks& medals) override;
  void CheckTables() const override;

  std::vector<std::string> ReadWords(bool isEnglish) const;
  Routine CommonEnter();
  Routine CommonExit();
  Routine ShowOptions();
  Routine HideOptions();
  void MakeOptions(const std::vector<Game9OptionModel>& models);
  float StageHeight() const { return stage->Size().y; }

  Ref<Game9Stack> itemContainer;
  Ref<Game9Option> optionPrefab;
  Ref<SceneObject> stage, bottom, optionRowPrefab, optionRows, optionGroup, blurMask;
  Ref<CanvasGroup> optionGroupCanvasGroup, optionGroupContainerMask;
  Ref<Game9Progress> progress;
  float optionFontSize = 64;

  std::vector<std::string> words, currentRoundWords;
  std::vector<Ref<Game9Option>> options;
  Ref<Game9Option> selectedOption;
  bool isRoundOver = false, interactable = false;
  int fastCount = 0;

  REFLECTED(Game9)
};

}  // namespace Games
