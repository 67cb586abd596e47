#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class Image;
class Surface;
class Text;

namespace Games {

struct Game12RoundConfig : RoundPositiveRoundConfig {
  explicit Game12RoundConfig(const Json& row);

  /// The `movingNum` smallest circles move, at `movingSpeed` screen widths a second.
  int totalNum, movingNum;
  float movingSpeed;
  int minValue, maxValue;
  /// The range of the size factors, and the step by which they close in.
  float minGraphical, maxGraphical, graphicalCloseUp;
};

/// Moves its object in a straight line, and bounces it off the edges of a world rectangle.
class Game12CirMove : public Component {
 public:
  Rect rect;
  Vec2 velocity{0};

 private:
  void Update() override;

  REFLECTED(Game12CirMove)
};

/// A circle with a number.
class Game12Item : public HotFixBaseInheritMono, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override;
  /// Drops it from above to `place`. There it sets off at `speed` within `area`, or bobs if that is 0.
  Routine DropIn(Vec2 place, float speed, Rect area);
  void Init(int num, float diameter, Color fill);
  /// Stops it where it is.
  void Halt();
  void ShowVerdict(bool isRight);
  void Exit();

  int n = 0;

 private:
  Ref<Text> numText;
  Ref<Surface> icon;
  Ref<Image> ring;
  Color rightColor, wrongColor;

  REFLECTED(Game12Item)
};

/// Largest number: tap it among circles whose sizes mislead. Each right tap lights a star.
class Game12 : public GameOf<Game12RoundConfig> {
 public:
  void Click(const Ref<Game12Item>& item);
  /// In ascending order of their numbers.
  const std::vector<Ref<Game12Item>>& Items() const { return game12Items; }

 private:
  Routine EarlyInit() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  Routine LevelExit() override;
  bool IsRoundOver() const override { return static_cast<bool>(tapped); }
  void OnPopulateMedalData(MedalTasks& medals) override;

  Routine LightStar(Ref<SceneObject> star);
  Routine ShootStars();

  Ref<Game12Item> prefab;
  Ref<SceneObject> root, cir, meteor;
  std::vector<Ref<SceneObject>> bgs, bgExit;
  /// In random order, of which the first `litCount` are lit.
  std::vector<Ref<SceneObject>> stars;
  std::vector<Color> fills;

  std::vector<Ref<Game12Item>> game12Items;
  /// Empty until the round's tap, so a skipped round has no verdict.
  Ref<Game12Item> tapped;
  int bgIndex = 0, litCount = 0;

  REFLECTED(Game12)
};

}  // namespace Games
