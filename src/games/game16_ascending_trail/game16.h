#pragma once

#include "engine/input/pointer_event.h"
#include "engine/physics/geometry.h"
#include "games/framework/game.h"

class CanvasGroup;
class CircleCollider2D;
class Collider2D;
class CommonAnimationNew;
class PolygonCollider2D;
class Random;
class Text;

namespace Games {

namespace AI {
class CircleFloater2D;
class RectFloater2D;
}  // namespace AI

// The rules of the game, apart from its screen.

enum class Game16NumberFormat { EnglishCapitalLetter, ArabicNumeral, ChineseNumeral, EnglishSmallLetter };

/// The notation of the element in place `value` of the order, with `formatCount` notations taking turns.
Game16NumberFormat FormatOf(int value, int formatCount);
/// Its label: A, 1, 一, a, B, 2, 二, b, … with all four notations.
std::string LabelOf(int value, int formatCount);

/// Where the round's elements go, and how large they are.
struct Game16Placement {
  std::vector<Vec2> centres;
  /// About the screen's axis, degrees.
  std::vector<float> angles;
  /// Of the template's size.
  float sizeMultiplier = 1;
};

/// What placing the elements needs to know.
struct Game16Layout {
  /// The world rectangle that the elements must lie in.
  Rect area;
  /// The template's size, and its outline around its centre.
  Vec2 size{0};
  std::vector<Vec2> outline;
  /// The least distance between two outlines.
  float spacing = 0;
};

/// An element's outline in the world.
Geometry::Figure PlacedOutline(const Game16Layout& layout, Vec2 centre, float angle, float multiplier);
/// Places `count` elements at random, no two closer than the spacing. After every 101 failed tries in a row the
/// elements shrink by a hundredth, down to a floor; an element that still finds no room there takes the freest of its
/// tries, so that placing always ends.
Game16Placement PlaceElements(const Game16Layout& layout, int count, Random& random);

/// The most elements that a round may have: they fit the smallest play area at their smallest.
constexpr int kMostElements = 16;

struct Game16RoundConfig : RoundNegativeRoundConfig {
  explicit Game16RoundConfig(const Json& row);

  int NumberFormatCount, NumberCount;
};

class Game16;

/// An element: a drifting outlined shape with a label in one of the notations.
class Game16Item : public HotFixBaseInheritMono {
 public:
  void SetLabel(int newValue, int formatCount);
  /// A short pulse after a right touch; it is not judged meanwhile.
  void DoScale();
  void Correct();
  void Incorrect();
  void HideMarks();

  Ref<AI::CircleFloater2D> circleFloater2D;
  Ref<PolygonCollider2D> polygonCollider2D;
  Ref<CanvasGroup> canvasGroup, correctIconCanvasGroup, incorrectIconCanvasGroup;
  Ref<CommonAnimationNew> ca, containerCA;
  Ref<Text> text, chineseNumeralText;
  int Value = 0;
  /// Its scale at rest: the round's size multiplier.
  float restScale = 1;
  bool Scaling = false, Shaking = false, WasCorrect = false;

 private:
  void OnCreate() override;
  Routine DoScaleEnumerator();
  Routine IncorrectEnumerator();

  RoutineHost::Started scaling, shaking;

  REFLECTED(Game16Item)
};

/// The round pointer under the finger. Off, it waits for a press anywhere; on, a press must land near it.
class Game16Pointer : public HotFixBaseInheritMono, public PressHandler, public DragHandler {
 public:
  void SetActive(bool isOn);
  bool IsOn() const { return isOn; }
  bool IsDown() const { return pointerDown; }
  Ref<CircleCollider2D> Collider() const { return circleCollider; }

  Ref<Game16> game;
  Ref<SceneObject> eventReceiver;
  Ref<CanvasGroup> canvasGroup;
  Ref<CircleCollider2D> circleCollider;
  Ref<CommonAnimationNew> ca;

 private:
  void OnStart() override;
  void Update() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override { OnDrag(event); }
  void OnDrag(const PointerEvent& event) override;

  bool pointerDown = false, isOn = false;
  float sinceMark = 0;

  REFLECTED(Game16Pointer)
};

/// Drag the pointer through the elements in order: A, 1, 一, a, B, 2, …, among shapes that drift.
class Game16 : public GameOf<Game16RoundConfig> {
 public:
  /// The pointer touched an element.
  void OnPointerEnterItem(const Ref<Game16Item>& item);
  /// The pointer moved: an element touched last counts again once the pointer is well away from it.
  void OnPointerMoved();
  bool Interactable() const { return interactable; }
  /// A mark that fades where the pointer has been.
  void LeaveMark(Vec2 at);

  // For the bot's moves and the tests.
  const std::vector<Ref<Game16Item>>& Items() const { return _items; }
  /// The value that must be touched next.
  int NextValue() const { return _index; }
  Ref<Game16Pointer> Pointer() const { return pointer; }
  /// The light follows a drag before any element is reached.
  std::string AnswerShown() const override;
  Ref<Game16Item> PreviousItemEntered() const { return previousItemEntered; }
  /// Every element's outline is at least this far from the others'.
  float Spacing() const;

 private:
  Routine Init() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  bool IsRoundOver() const override { return _index == Round().NumberCount; }
  void Correct(int times = 1) override;
  void Incorrect(int times = 1) override;
  void OnTimeOver() override;
  void OnPopulateMedalData(MedalTasks& medals) override;
  std::string BgmName() const override { return "Music002"; }

  Routine CommonEnter();
  Routine CommonExit();
  Routine WaitForAll(std::function<bool(const Ref<Game16Item>&)> isPlaying);

  std::vector<Ref<Game16Item>> itemPrefabs;
  Ref<Game16Pointer> pointer;
  Ref<CanvasGroup> hintCanvasGroup;
  std::vector<Ref<SceneObject>> hints;
  Ref<SceneObject> itemsContainer, pointerHangoverPrefab, pointerHangoversContainer;
  std::vector<Ref<AI::RectFloater2D>> fireflies;

  Ref<Game16Item> itemPrefab, previousItemEntered;
  std::vector<Ref<Game16Item>> _items;
  std::vector<Vec2> _points;
  Vec2 prefabSize{0};
  float itemSizeMultiplier = 1;
  int _index = 0, _roundIncorrectTime = 0, _correctCount = 0, _rule1021Count = 0;
  bool interactable = false;

  REFLECTED(Game16)
};

}  // namespace Games
