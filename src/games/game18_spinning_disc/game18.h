#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class Collider2D;
class CommonAnimationNew;
class Surface;
class Text;

namespace Games {

// The rules of the game, apart from its screen.

/// How the disc's speed rises and falls, in degrees a second: up from the slowest to the fastest in half a cycle, down
/// again in the other half, then a rest at the slowest.
struct DiscCycle {
  float maxSpeed = 0, minSpeed = 0, cycleTime = 0, lastTime = 0;

  float SpeedAt(float seconds) const;
};

/// The disc and the darts, in the units of the template, which draws them at these sizes.
constexpr float kDiscRadius = 230, kDartWidth = 40, kDartLength = 230;
/// How deep a dart's tip goes into the disc.
constexpr float kDartEmbed = 34;
/// A dart stuck at less than this angle from the bottom of the disc is in the way of the next.
float BlockingDegrees();
/// The most darts that the rim holds, side by side, with room for the last to go in.
int MostDarts();

/// Wraps an angle into (-180, 180].
float WrapDegrees(float degrees);

struct Game18RoundConfig : RoundNegativeRoundConfig {
  explicit Game18RoundConfig(const Json& row);

  int dartsCount;
  /// Screen widths a second.
  float dartsSpeed;
  DiscCycle cycle;
};

class Game18;

/// The round's disc: it turns clockwise at the speed of its cycle, which runs on while it is paused.
class CirRotate : public HotFixBaseInheritMono {
 public:
  void Init(const DiscCycle& newCycle);
  float Speed() const { return speed; }

  bool isPause = false;
  Ref<Surface> icon;

 private:
  void Update() override;

  DiscCycle cycle;
  float speed = 0, elapsed = 0;

  REFLECTED(CirRotate)
};

/// A dart: it rises to the waiting spot, flies straight up at the disc when thrown, and sticks in it or misses.
class Pin : public HotFixBaseInheritMono {
 public:
  void StartFly();

  Ref<Game18> game;
  int index = 0;
  bool isFly = false, isReach = false;
  /// The contact that decides its fate has come.
  bool isTrumble = false;
  /// Where a flight ends: the tip at the rim of the disc, straight below its centre.
  Vec2 targetCirclePos{0};
  Ref<Surface> icon;
  Ref<CommonAnimationNew> wrongAnim;

 private:
  void OnStart() override;
  void Update() override;

  REFLECTED(Pin)
};

/// Darts on a spinning disc: each tap throws a dart, which must stick in the disc without touching the darts already
/// in it.
class Game18 : public GameOf<Game18RoundConfig>, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { Click(); }
  void Click();
  /// A dart touched `other`; only the first decisive contact counts.
  void OnPinContact(const Ref<Pin>& pin, const Ref<Collider2D>& other);
  /// The thrown dart reached the rim without any contact: it is in the disc.
  void OnPinArrived(const Ref<Pin>& pin);

  // For the bot's moves and the tests.
  /// A tap would throw now.
  bool CanThrow() const;
  /// The seconds until the waiting dart, thrown `delay` seconds from now, reaches the disc.
  float FlightSeconds(float delay) const;
  /// Where each stuck dart will be `seconds` from now, at the disc's present speed: degrees clockwise from the bottom.
  std::vector<float> StuckAnglesIn(float seconds) const;
  Ref<CirRotate> Disc() const { return curcir; }
  int DartsLeft() const { return count; }
  /// The miss mark is over the disc.
  bool IsShowingMiss() const;
  /// A thrown dart flies at once, though it scores only when it is in the disc.
  std::string AnswerShown() const override { return std::to_string(throws); }
  float PinSpeed() const { return pinSpeed; }
  /// World units to one of the stage's, in which the disc and the darts are measured.
  float Units() const;
  /// The waiting spot, in world space.
  Vec2 WaitingSpot() const;

 private:
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  Routine LevelExit() override;
  bool IsRoundOver() const override { return roundOver; }
  void OnPopulateMedalData(MedalTasks& medals) override;

  void InstantiateCir();
  void InstantiatePin();
  void Insert();
  void Miss(const Ref<Pin>& pin);
  Routine PlayMiss(Ref<Pin> pin);
  void Stick(const Ref<Pin>& pin);
  void ShowCount();
  void StartRound();
  /// Flings the disc's darts off and takes the disc away.
  Routine ClearDisc(float seconds);

  Ref<Pin> prefab;
  Ref<CirRotate> cir;
  Ref<SceneObject> stage, floor, dartRoot, debrisRoot, cirRoot, spot, des, chip, wrongMark;
  Ref<Text> num;
  Ref<CommonAnimationNew> wrongAnim;
  /// One dart colour for the whole play; a disc's pair of colours, rim and face, for each round.
  std::vector<Color> pins, cirs;

  Ref<Pin> curpin;
  Ref<CirRotate> curcir;
  RoutineHost::Started missRoutine;
  Color pinColor;
  int count = 0, index = 0, fastRounds = 0, throws = 0;
  float pinSpeed = 0;
  bool roundOver = false, isFly = false, isMissing = false;

  REFLECTED(Game18)
};

}  // namespace Games
