#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class CanvasGroup;
class Image;
class Random;
class Text;

namespace Games {

/// `count` characters of the alphabet, which may repeat. Throws on a count below 1.
std::string DrawSpan(int count, std::string_view alphabet, Random& random);

struct Game1RoundConfig : RoundPositiveRoundConfig {
  explicit Game1RoundConfig(const Json& row);

  int digits;
  /// The seconds for which the span shows.
  float stayTime;
  bool covered, isReversed;
};

/// A key of either keypad.
class Game1InputObject : public HotFixBaseInheritMono, public ClickHandler {
 public:
  static constexpr float kRestingAlpha = 0.7f;

  /// Its opacity once there is something to type.
  virtual float ReadyAlpha() const = 0;

  Ref<CanvasGroup> cg;

  REFLECTED(Game1InputObject)
};

/// A key that types its label, and lights up under the finger.
class Game1InputNumber : public Game1InputObject, public PressHandler {
 public:
  float ReadyAlpha() const override { return 1; }
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 private:
  Ref<Text> label;
  Ref<SceneObject> pointerCircle;

  REFLECTED(Game1InputNumber)
};

enum class Game1InputButtonFunction { Backspace, Clear };

/// A key that takes back what was typed.
class Game1InputButton : public Game1InputObject {
 public:
  float ReadyAlpha() const override { return kRestingAlpha; }
  void OnPointerClick(const PointerEvent&) override;

 private:
  Game1InputButtonFunction function = Game1InputButtonFunction::Backspace;

  REFLECTED(Game1InputButton)
};

/// A grid of keys, which come and go in a diagonal wave.
class Game1Keypad : public HotFixBaseInheritMono {
 public:
  Routine Wave(bool isIn);
  void LightUp();

 private:
  std::vector<Ref<Game1InputObject>> inputObjects;
  int columnCount = 3;

  REFLECTED(Game1Keypad)
};

/// Span recall: a row of digits or letters shows for a moment, and is then typed from memory, forwards or backwards.
class Game1 : public GameOf<Game1RoundConfig> {
 public:
  // What the keys do. They are ignored unless an answer is awaited.
  void DoAppendChar(const std::string& character);
  void Erase(Game1InputButtonFunction function);

  bool IsTyping() const { return IsGaming() && !isRight; }
  const std::string& Answer() const { return answer; }
  const std::string& CurrentValue() const { return typed; }
  std::string AnswerShown() const override { return typed; }

 private:
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  Routine LevelExit() override;
  bool IsRoundOver() const override { return isRight.has_value(); }
  void OnPopulateMedalData(MedalTasks& medals) override;

  Routine ShowSpan();
  Routine ShowMistake();
  void SetTyped(std::string value);
  void CheckResult();
  const Ref<Text>& DirectionHint() const { return isReversed ? invertedText : positiveText; }

  Ref<Text> characterPrefab, questionBoardText, positiveText, invertedText;
  Ref<SceneObject> stage, questionBoard, questionBoardCover, displayer, hint;
  Ref<Image> textMask;
  Ref<Game1Keypad> input1, input2;

  Ref<Game1Keypad> keypad;
  /// As many as the longest row so far; those beyond `typed` are hidden.
  std::vector<Ref<Text>> characters;
  std::string alphabet, answer, typed;
  /// Nothing until the round has a verdict, so a skipped round has none.
  std::optional<bool> isRight;
  bool isReversed = false;
  int fastCount = 0;

  REFLECTED(Game1)
};

}  // namespace Games
