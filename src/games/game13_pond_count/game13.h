#pragma once

#include <functional>
#include <memory>

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"
#include "zorl/core/pools.h"

class CanvasGroup;
class Graphic;
class Image;
class PolygonCollider2D;
class Random;
class Text;

namespace Games {

namespace AI {
class CircleFloater2D;
}

/// What happens at the pond in one event. Every event also brings fish in.
enum class Game13EventType {
  /// Some fish leave to the right.
  Event0,
  /// Some leave to the right, and a stone frightens others out downwards.
  Event1,
  /// Some leave upwards or downwards.
  Event2,
  /// Some leave to the right, and others only pass by.
  Event3,
};

/// The ways fish move in an event. Only `NormalIn` adds to the count, and `Pass` leaves it as it is.
enum class Game13Move { NormalIn, NormalOut, FrightOut, RandomOut, Pass };

struct Game13RoundConfig : RoundPositiveRoundConfig {
  explicit Game13RoundConfig(const Json& row);

  /// Also the range of the fish that pass by.
  int startingFishCountMinValue, startingFishCountMaxValue;
  /// Fish that one way of moving moves in an event.
  int fishUpdateCountMinValue, fishUpdateCountMaxValue;
  /// Canvas widths a second: the first event's, and the last one's.
  float fishSpeedMinValue, fishSpeedMaxValue;
  /// The leaf hides no more than this.
  int fishUnderLotusCountMaxValue;
  /// One of the row's orders, drawn when the row is read.
  std::vector<Game13EventType> eventTypes;
};

/// The orders of "2,0,1;3,1,2": a list of events for each alternative. Throws on a number that is no event and on an
/// alternative of fewer than two events, whose speeds could not run from the first to the last.
std::vector<std::vector<Game13EventType>> ParseEventOrders(const std::string& text);
/// The ways of moving that an event starts together. `FrightOut` starts when the stone touches the water.
std::vector<Game13Move> MovesOf(Game13EventType event);
/// The speed of event `index` of `count`, from the least to the greatest.
float EventSpeed(const Game13RoundConfig& round, int index, int count);
/// How many fish a way of moving takes: never more than are hidden, nor more than the leaf has room for.
int DrawMoved(Game13Move move, const Game13RoundConfig& round, int fishCount, Random& random);
/// The count's change: the fish that come in are counted as each arrives.
inline int CountChange(Game13Move move, int moved) {
  return move == Game13Move::NormalIn ? moved : move == Game13Move::Pass ? 0 : -moved;
}
/// The share of the round's score that an answer earns: all of it for the count, a fifth less for each fish it is off.
float AnswerShare(int answer, int fishCount);

/// One event of a round, with the fish that each way of moving moved, for the round's record.
struct Game13EventRecord {
  Game13EventType eventType = Game13EventType::Event0;
  int normalIn = 0, normalOut = 0, frightOut = 0, randomOut = 0, pass = 0;
  int& CountOf(Game13Move move);
};

/// A fish seen from above, head up. It swims in a straight line, turned the way it goes, and wags its tail.
class Game13Fish : public HotFixBaseInheritMono {
 public:
  void Dress(const SpritePtr& bodySprite, const SpritePtr& tailSprite);
  void Show(float wagSeconds);
  void Hide();
  void PlaceFacing(Vec2 from, Vec2 to);
  /// From `from` to `to` at `speed` world units a second.
  Routine MoveTo(Vec2 from, Vec2 to, float speed);

  Ref<CanvasGroup> canvasGroup;

 private:
  Ref<Image> body, tail;

  REFLECTED(Game13Fish)
};

/// A pair of pictures of one kind of fish.
struct Game13FishSpriteModel {
  SpritePtr body, tail;
};

/// A stone that falls into the water from above, and sinks.
class Game13Stone : public HotFixBaseInheritMono {
 public:
  /// Grows into view for `seconds`, touches the water, and sinks out of view for as long.
  Routine Fall(std::function<void()> touchWater, float seconds = 1);

  Ref<CanvasGroup> canvasGroup;

  REFLECTED(Game13Stone)
};

/// A ring that spreads on the water and fades.
class Game13Ripple : public HotFixBaseInheritMono {
 public:
  /// Spreads, then gives itself back to `pool`.
  void Show(Zorl::CoreModule::ObjectPool<Ref<Game13Ripple>>* pool);

  Ref<CanvasGroup> canvasGroup;

 private:
  Routine ShowEnumerator(Zorl::CoreModule::ObjectPool<Ref<Game13Ripple>>* pool);

  bool showCoroutineRunning = false;

  REFLECTED(Game13Ripple)
};

/// A decoration that fades in with the level, between its two alphas.
class Game13CanvasGroupOwner : public HotFixBaseInheritMono {
 public:
  Ref<CanvasGroup> canvasGroup;
  float disableAlpha = 0, enableAlpha = 1;

  REFLECTED(Game13CanvasGroupOwner)
};

/// The leaves and flowers of one pond, and the outline of the leaf that fish hide under.
class Game13ElementGroup : public HotFixBaseInheritMono {
 public:
  std::vector<Ref<Game13CanvasGroupOwner>> canvasGroupOwners;
  std::vector<Ref<AI::CircleFloater2D>> circleFloater2DOwners;
  Ref<PolygonCollider2D> lotusLeaf0PolygonCollider2D;

  REFLECTED(Game13ElementGroup)
};

/// One pond: its water, the keypad's colour, and its leaves.
class Game13ScriptableObject : public Component {
 public:
  SpritePtr backgroundSprite;
  Color inputAreaBackgroundColor;
  Ref<Game13ElementGroup> elementGroup;

  REFLECTED(Game13ScriptableObject)
};

/// A key of the keypad. Only the first finger presses keys.
class Game13Button : public HotFixBaseInheritMono, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent& event) override;

  REFLECTED(Game13Button)
};

enum class Game13InputButtonType { Backspace, Submit };

/// Backspace or Submit, dimmed while nothing is typed.
class Game13InputButton : public Game13Button {
 public:
  Game13InputButtonType type = Game13InputButtonType::Backspace;
  Ref<Graphic> icon;

  REFLECTED(Game13InputButton)
};

/// A digit, with a circle that grows under the finger.
class Game13InputNumber : public Game13Button, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  Ref<Text> text;
  Ref<Graphic> underline;

  REFLECTED(Game13InputNumber)
};

/// Pond count: fish hide under a lotus leaf, others leave, flee a stone or only pass by, and the player types how many
/// are hidden now.
class Game13 : public GameOf<Game13RoundConfig> {
 public:
  void OnButtonClick(const Ref<Game13Button>& button);
  void ShowPointerCircle(const Ref<Game13InputNumber>& inputNumber);
  void HidePointerCircle();

  /// The fish under the leaf now.
  int FishCount() const { return fishCount; }
  /// The keypad waits for an answer.
  bool IsAnswering() const { return IsGaming() && !isRoundOver && inputArea->IsActive(); }
  const std::string& Typed() const;
  std::string AnswerShown() const override { return Typed(); }
  const std::vector<Ref<Game13InputNumber>>& Digits() const { return inputNumbers; }
  Ref<SceneObject> Key(Game13InputButtonType type) const;
  const std::vector<Game13EventRecord>& EventRecords() const { return eventRecords; }

 private:
  Routine EarlyInit() override;
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  Routine LevelExit() override;
  bool IsRoundOver() const override { return isRoundOver; }
  std::optional<int> ScriptableObjectIndex() const override { return {}; }
  std::string BgmName() const override { return "Music001"; }

  Routine CommonEnter();
  Routine CommonExit();
  Routine StartingFishEnterAndSoOn();
  Routine DoEvent(Game13EventType eventType, float speed);
  Routine SubEvent(Game13Move move, float speed);
  Routine Swim(Ref<Game13Fish> fish, Vec2 from, Vec2 to, float speed, Game13Move move,
               std::vector<Ref<Game13Fish>>* swimming);
  Routine DropStone(float speed);
  Routine FadeDecorations(bool reverse);
  Routine RaiseRipples();
  void RaiseRipple(Vec2 worldPoint);
  void Grade();
  void SetDisplay(std::string text);

  Ref<Game13Fish> TakeFish();
  /// Where a fish of this way of moving starts and ends; `fixed` is the end that stays while the other is drawn anew.
  std::pair<Vec2, Vec2> Ends(Game13Move move, Vec2 fixed) const;
  Vec2 FixedEnd(Game13Move move) const;
  Vec2 InsideLeaf() const;
  float WidthsToUnits(float widthsPerSecond) const;

  Ref<Game13Ripple> ripplePrefab;
  Ref<Game13Fish> fishPrefab;
  Ref<Game13Stone> stonePrefab;
  /// Pairs of pictures, in order: a fish takes one pair at random.
  std::vector<SpritePtr> fishBodies, fishTails;
  Ref<SceneObject> LOCATOR_LEFT, LOCATOR_RIGHT, LOCATOR_UP, LOCATOR_DOWN, LOCATOR_IRRELEVANT_LEFT,
      LOCATOR_IRRELEVANT_RIGHT, LOCATOR_STONE;
  Ref<Image> background;
  /// The pond, fitted above the keypad's room.
  Ref<SceneObject> stage, keypadRoom, elementGroupContainer, rippleContainer, fishContainer, stoneContainer, inputArea;
  Ref<Graphic> inputAreaBackground;
  std::vector<Ref<Game13InputButton>> inputButtons;
  std::vector<Ref<Game13InputNumber>> inputNumbers;
  Ref<Text> displayText;
  Ref<SceneObject> restFishCountTips;
  Ref<Text> restFishCountTipsText;
  Ref<SceneObject> pointerCircle;

  std::vector<Game13FishSpriteModel> fishSpriteModels;
  std::unique_ptr<Zorl::CoreModule::ObjectPool<Ref<Game13Fish>>> fishPool;
  std::unique_ptr<Zorl::CoreModule::ObjectPool<Ref<Game13Ripple>>> ripplePool;
  std::unique_ptr<Zorl::CoreModule::ObjectPool<Ref<Game13Stone>>> stonePool;
  Ref<Game13ElementGroup> elementGroup;
  std::vector<Game13EventRecord> eventRecords;
  Game13EventRecord eventRecord;
  int fishCount = 0;
  bool isRoundOver = false, roundCorrect = false;

  REFLECTED(Game13)
};

}  // namespace Games
