#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class Collider2D;
class CommonAnimationNew;
class Image;
class SequenceAnimation;
class Surface;
class Text;

namespace Games {

// The rules of the game, apart from its screen.

/// The runner's body and an obstacle's, across, in the template's units, which draws them at these sizes.
constexpr float kRunnerBodyWidth = 70, kWidestObstacle = 90;
/// A jump lifts the runner at once by this much, and its arc adds up to this much more.
constexpr float kJumpLift = 150, kJumpPower = 100;
/// The tallest obstacle, birds included, stands lower than the lift.
constexpr float kTallestObstacle = 120;
/// How long an obstacle takes to pass the runner's body, at `speed` units a second.
float PassingSeconds(float speed);

struct Game19RoundConfig : LevelNegativeRoundConfig {
  explicit Game19RoundConfig(const Json& row);

  int TotalNum, MovingNum;
  /// Screen widths a second.
  float MovingSpeed;
  int MinValue, MaxValue;
  float MinGraphical, MaxGraphical, GraphicalCloseUp;
  /// Screen widths a second.
  float RunSpeed, BgSpeed;
  float ObstacleRefreshTime, ObstacleFly;
  int ObstacleCorrectScore, ObstacleIncorrectScore;
  float JumpTime;
};

class Game19;

/// Moves a circle in a straight line, and bounces it off the edges of a world rectangle.
class Game19CirMove : public Component {
 public:
  Rect rect;
  Vec2 velocity{0};

 private:
  void Update() override;

  REFLECTED(Game19CirMove)
};

/// A circle with a number.
class Game19Item : public HotFixBaseInheritMono, public PressHandler {
 public:
  void Init(int num, float diameter, Color fill);
  /// Drops in from below to `place`; there it sets off at `speed` within `area`, or bobs if that is 0.
  /// Rises to its place in `seconds`, which all the round's circles share, and bobs or drifts about the area.
  Routine DropIn(Vec2 place, float speed, Rect area, float seconds);
  void Halt();
  void PlayAnim();
  Routine PlayWrongAnim();
  /// Rises a little and falls away.
  void Exit();

  Ref<Game19> game;
  Ref<Text> Num;
  Ref<Surface> icon;
  Ref<SceneObject> select;
  std::vector<Ref<CommonAnimationNew>> Anims;
  int n = 0;
  /// It is on its way in.
  bool isDropping = false;

 private:
  void OnPointerDown(const PointerEvent&) override;

  REFLECTED(Game19Item)
};

/// A piece of the landscape, or an obstacle: it scrolls left, and wraps round or goes.
class Game19BgMove : public HotFixBaseInheritMono {
 public:
  Ref<Game19> game;
  float speed = 0;
  /// 1 for a piece that scrolls; 2 for an obstacle knocked over, which slides along its own down axis.
  int isFlip = 1;
  bool isBarrier = false, isRight = true, isBird = false;

 private:
  void OnStart() override;
  void Update() override;

  REFLECTED(Game19BgMove)
};

/// A cloud that drifts right, and comes round again from the left.
class Game19BgMove1 : public HotFixBaseInheritMono {
 public:
  float speed = 0;

 private:
  void OnStart() override;
  void Update() override;

  REFLECTED(Game19BgMove1)
};

/// The jump button.
class Game19JumpButton : public HotFixBaseInheritMono, public PressHandler {
 public:
  Ref<Game19> game;

 private:
  void OnPointerDown(const PointerEvent&) override;

  REFLECTED(Game19JumpButton)
};

/// Two tasks at once: tap the largest number of a field of circles, and make the runner below jump the obstacles.
class Game19 : public GameOf<Game19RoundConfig> {
 public:
  /// The jump button was pressed.
  void Click();
  /// A circle was tapped.
  void Answer(const Ref<Game19Item>& item);
  /// An obstacle touched the runner.
  void OnObstacleContact(const Ref<Game19BgMove>& obstacle);
  /// An obstacle went by, off the left of the screen.
  void OnObstaclePassed(const Ref<Game19BgMove>& obstacle);

  bool IsPaused() const { return isPause; }
  float BarrierSpeedUnits() const { return BarrierSpeed * ScreenWidth(); }
  float BgSpeedUnits() const { return BgSpeed * ScreenWidth(); }
  float ScreenWidth() const;
  /// The runner's body, which obstacles touch.
  Ref<Collider2D> Body() const;

  // For the bot's moves and the tests.
  /// A jump would start now.
  bool CanJump() const { return isBegin && !isJump; }
  bool IsJumping() const { return isJump; }
  /// The seconds until the nearest obstacle ahead reaches the runner's body, if one is coming.
  std::optional<float> SecondsToNextObstacle() const;
  const std::vector<Ref<Game19Item>>& Items() const { return game19Items; }
  int Target() const { return Target_; }
  Ref<SceneObject> JumpButton() const { return TopButton; }
  Ref<SceneObject> Runner() const { return parent; }
  bool IsAnswered() const { return roundOver; }
  int BarriersPassed() const { return BarrierRight + BirdRight; }
  int BarriersSpawned() const { return BarrierCount + BirdCount; }
  /// Jumps in this play.
  int Jumps() const { return jumps; }
  /// A jump scores only when its obstacle has passed.
  std::string AnswerShown() const override { return std::to_string(Jumps()); }
  bool IsSpawning() const { return spawning; }

 private:
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  Routine LevelExit() override;
  bool IsRoundOver() const override { return roundOver; }
  void Correct(int times = 1) override;
  void Incorrect(int times = 1) override;
  void ShowTimeBegin() override;
  void OnPopulateMedalData(MedalTasks& medals) override;

  void BuildField();
  Routine ClearField(bool isLast);
  Routine CreateBarrier();
  Routine IsTumble(Ref<Game19BgMove> obstacle);
  void AddScore(float change) const;

  Ref<SceneObject> root, TopButton, parent, BarrierParent;
  Ref<Game19Item> Prefab;
  std::vector<Ref<Game19BgMove>> Barriers;
  std::vector<Ref<SceneObject>> BG;
  Ref<SequenceAnimation> sequence;
  Ref<Image> image;
  Ref<Collider2D> body;
  SpritePtr tumble, Jump;
  std::vector<Color> fills;

  std::vector<Ref<Game19Item>> game19Items;
  Ref<Game19BgMove> CurBarrier;
  RoutineHost::Started coroutine;
  Vec2 start{0};
  SpritePtr runSprite;
  int Target_ = 0, index = 0, RightCount = 0, BirdRight = 0, BirdCount = 0, BarrierRight = 0, BarrierCount = 0;
  int NumDistance = 0, MaxNumIn = 0;
  float BarrierSpeed = 0, BgSpeed = 0;
  bool roundOver = false, isJump = false, isBegin = false, isPause = false, isRight = false, spawning = false;
  bool _rule1024Complete = true, _rule1025Complete = true, isTimeUp = false;
  int jumps = 0;

  REFLECTED(Game19)
};

}  // namespace Games
