#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class BoxCollider2D;
class Collider2D;
class CommonAnimationNew;
class Random;
class Text;

namespace Games {

// The rules of the game, apart from its screen.

/// A word of the ring, and its segment: clockwise degrees from the right, whole numbers.
struct Gamer21ItemModel {
  float start = 0, end = 0;
  std::string word;
  /// Hits still needed.
  int hp = 0;
};

/// The ring's segments for `words`, in ring order: word k from k × 360 / N to (k + 1) × 360 / N, rounded down.
std::vector<Gamer21ItemModel> LayOutRing(const std::vector<std::string>& words, int hp);
/// The car's ring angle, clockwise from the right, for its carrier's turn `z` (anticlockwise).
float RingAngle(float z);
/// The word whose segment holds the ring angle: a start belongs to the segment before it. Nothing at 0 and 360.
std::optional<int> SegmentAt(const std::vector<Gamer21ItemModel>& models, float ringAngle);
/// The words that may be a round's first target, with the car at `ringAngle` about to set off clockwise: none that it
/// stands on, and on a boundary neither neighbour. With only two words, a boundary leaves the word it has just left.
std::vector<int> FirstTargetChoices(const std::vector<Gamer21ItemModel>& models, float ringAngle);
/// The round's targets, `first` first: every word `hp` times, never the same one twice in a row.
std::vector<int> DrawTargets(int wordCount, int hp, int first, Random& random);
/// The marker at the far end of a word's segment, which the car reaches going that way round.
int FarEndMarker(int word, int wordCount, bool isClockwise);

struct Game21RoundConfig : RoundPositiveRoundConfig {
  explicit Game21RoundConfig(const Json& row);

  /// Degrees a second.
  float MovingSpeedTime;
  int WordNum, WordHP;
};

class Game21;

/// A boundary of the ring. Only the one at the far end of the target's segment has its box on: a car that reaches it
/// has let the target go by.
class Game21End : public HotFixBaseInheritMono {
 public:
  Ref<Game21> game;
  Ref<BoxCollider2D> box;

 private:
  void OnStart() override;

  REFLECTED(Game21End)
};

/// A car circles a ring of words: tap while it is on the word in the middle. Each hit turns it round and names the
/// next word; a word hit often enough vanishes.
class Game21 : public GameOf<Game21RoundConfig>, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { Click(); }
  void Click();
  /// A miss: a tap off the target, or the car past the target's far end.
  void WrongAnim();

  // For the bot's moves and the tests.
  /// A tap would be judged now.
  bool CanTap() const { return IsGaming() && isCanClick; }
  /// Where the car is now, clockwise from the right.
  float CarRingAngle() const;
  int Target() const { return CurTarget; }
  /// Hits in this play.
  int Hits() const { return hits; }
  /// A hit scores only when the round ends.
  std::string AnswerShown() const override { return std::to_string(hits); }
  const std::vector<Gamer21ItemModel>& Words() const { return models; }
  /// The markers whose box is on.
  std::vector<int> ArmedMarkers() const;

 private:
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  bool IsRoundOver() const override { return roundOver; }
  void CheckTables() const override;
  void OnPopulateMedalData(MedalTasks& medals) override;

  Routine StartRound(bool armBeforeWait);
  void CreateStars();
  void CreateTarget();
  void Update() override;
  void Drive(bool isClockwise);
  /// A marker that the car still touches is turned on once the car has left it: touching is not passing.
  void Arm(int marker, bool isOn);
  void ThrowDebris();
  std::vector<std::string> RowWords(int wordCount) const;

  Ref<Game21End> Line;
  Ref<SceneObject> LineRoot, TextRoot, Car, Pre, stage, floor, mark;
  Ref<Text> text, Center;
  Ref<CommonAnimationNew> EnterAnim, CarAnim, ExitAnim, wrongAnim;
  Ref<Collider2D> carBody;

  int Wrong = 2, CurTarget = 0, hits = 0;
  /// The seconds of the laps driven without a miss.
  Pace cleanLaps;
  bool isPositive = true, roundOver = false, isCanClick = false, isMissing = false;
  std::vector<Ref<Game21End>> game21Ends;
  std::vector<Gamer21ItemModel> models;
  std::vector<int> Targets;
  std::optional<int> pendingArm;
  /// Where the ring stands, to which a shake returns it.
  Vec2 ringRest{0};
  Json jsonData;

  REFLECTED(Game21)
};

}  // namespace Games
