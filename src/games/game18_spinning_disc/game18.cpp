/*
 * Runs rounds of throwing darts at a turning disc. A tap sends the waiting dart up and makes the
 * next one; the dart moves itself and reports to the game, through OnPinContact when it touches
 * something or OnPinArrived at the rim, and either path ends in Stick or Miss. Stuck darts become
 * children of the disc, which is how they turn with it and how StuckAnglesIn finds them. Stick
 * leads to the countdown that ends the round, while a miss leaves the count alone. The enter
 * routines build the disc and ClearDisc takes it down, leaving curcir and curpin null until the
 * next round.
 */
#include "games/game18_spinning_disc/game18.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(Games::CirRotate, HotFixBaseInheritMono, icon)
REFLECT(Games::Pin, HotFixBaseInheritMono, icon, wrongAnim)
REFLECT(Games::Game18, Games::Game, prefab, cir, stage, floor, dartRoot, debrisRoot, cirRoot, spot, des, chip,
        wrongMark, num, wrongAnim, pins, cirs)

namespace Games {
namespace {

constexpr auto kFastRule = GameMedalRule::Rule1023;

/// The room kept free around the stage.
constexpr Vec2 kStageMargins{40, 60};
/// A new dart rises from this far below the waiting spot; within this distance it is there.
constexpr float kRiseFrom = 500, kReachDistance = 10;
/// Of a stage this wide, a screen width, for the dart's speed.
constexpr float kScreenWidth = 1080;
constexpr float kEnterPause = 0.5f, kRoundEnterWait = 1, kExitWait = 0.2f, kMissSeconds = 1;
// Both are how long ClearDisc waits before it destroys the disc; the flight of the darts and the
// disc is timed by kFlingSeconds in either case.
constexpr float kFlingSeconds = 1, kLevelFlingSeconds = 1.5f;
/// At the end of a round the disc hops up, then drops off the screen.
constexpr float kDiscRise = 500, kDiscDrop = 2200, kDiscRiseSeconds = 0.2f;
constexpr Vec2 kMissPunch{0, 20}, kHitPunch{0, 10};
constexpr float kMissPunchSeconds = 0.5f, kHitPunchSeconds = 0.05f;
constexpr int kFewestChips = 4, kMostChips = 7;
constexpr float kChipSeconds = 2;

float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

}  // namespace

// The time is folded into one period of cycleTime + lastTime. With speeds 30 to 90, a cycle of 4
// and a rest of 1, second 6 folds to 1, halfway up the rise, and gives 60. A negative time counts
// as 0, and a cycle without length stays at the slowest speed instead of dividing by zero.
float DiscCycle::SpeedAt(float seconds) const {
  if (cycleTime <= 0) return minSpeed;
  const float half = cycleTime / 2, into = std::fmod(std::max(seconds, 0.f), cycleTime + lastTime);
  if (into < half) return minSpeed + (maxSpeed - minSpeed) * into / half;
  if (into < cycleTime) return maxSpeed + (minSpeed - maxSpeed) * (into - half) / half;
  return minSpeed;
}

// With the present sizes this is asin(40 / 196), about 11.8 degrees.
float BlockingDegrees() {
  // The nearest part of a stuck dart, its tip in the rim, must keep a dart's width from the path of the next.
  return Degrees(std::asin(kDartWidth / (kDiscRadius - kDartEmbed)));
}

// A stuck dart bars its angle on both sides, about 23.6 degrees in all, which gives 15. Even 15
// darts bar no more than about 353 degrees, so a gap is left however they are spread.
int MostDarts() { return static_cast<int>(360 / (2 * BlockingDegrees())); }

float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input, so a result of zero or less is moved up a turn: -190 gives
  // -10, then 350, then 170. Including zero is what makes -180 come out as 180.
  const float wrapped = std::fmod(degrees + 180, 360.f);
  return (wrapped <= 0 ? wrapped + 360 : wrapped) - 180;
}

Game18RoundConfig::Game18RoundConfig(const Json& row)
    : RoundNegativeRoundConfig(row),
      dartsCount(GetInt("DartsCount")),
      dartsSpeed(GetFloat("DartsSpeed")),
      cycle{GetFloat("MaxRotateSpeed"), GetFloat("MinRotateSpeed"), GetFloat("CycleTime"),
            GetFloat("LastSlowestTime")} {
  // The cycle above is filled by position, so its values must stay in the order in which DiscCycle
  // declares them.
  Require(dartsCount >= 1 && dartsCount <= MostDarts(), "the rim holds the round's darts");
  Require(dartsSpeed > 0, "a thrown dart moves");
  Require(cycle.minSpeed >= 0 && cycle.maxSpeed >= cycle.minSpeed && cycle.cycleTime > 0 && cycle.lastTime >= 0,
          "the disc's speed rises from its slowest to its fastest in a cycle that takes time");
}

// The disc

void CirRotate::Init(const DiscCycle& newCycle) {
  cycle = newCycle;
  speed = cycle.minSpeed;
  elapsed = 0;
}

void CirRotate::Update() {
  elapsed += Clock::DeltaTime();
  speed = cycle.SpeedAt(elapsed);
  if (!isPause) Host()->SetRotation(WrapDegrees(Host()->Rotation() - speed * Clock::DeltaTime()));
}

// A dart

void Pin::OnStart() {
  GetComponent<Collider2D>()->onContactBegin.Add(this, [this](const Ref<Collider2D>& other) {
    // ClearDisc sets game to null on the darts it flings, and their later contacts then count for
    // nothing.
    if (game) game->OnPinContact(GetComponent<Pin>(), other);
  });
}

void Pin::StartFly() {
  // Setting isReach ends the rise, so a dart thrown before it got to the waiting spot flies from
  // where it is.
  isFly = isReach = true;
  targetCirclePos = game->Disc()->Host()->Position() - Vec2{0, (kDiscRadius + kDartLength / 2) * game->Units()};
}

void Pin::Update() {
  if (!game || isTrumble) return;
  const Vec2 target = isFly ? targetCirclePos : game->WaitingSpot();
  const Vec2 way = target - Host()->Position();
  const float distance = glm::length(way), step = game->PinSpeed() * Clock::DeltaTime();
  if (isFly) {
    // Here distance is greater than step, so the division cannot be by zero; the last, shorter
    // step snaps to the target instead.
    if (distance > step) return Host()->SetPosition(Host()->Position() + way * (step / distance));
    // Judged where it reaches the rim, in this frame: at few frames a second the disc would turn on before the next.
    Host()->SetPosition(target);
    game->OnPinArrived(GetComponent<Pin>());
  } else if (!isReach) {
    Host()->SetPosition(distance <= step ? target : Host()->Position() + way * (step / distance));
    if (glm::length(target - Host()->Position()) < kReachDistance) {
      Host()->SetPosition(target);
      isReach = true;
    }
  }
}

// The game

Vec2 Game18::WaitingSpot() const { return spot->Position(); }

bool Game18::IsShowingMiss() const { return wrongMark->IsActive(); }

float Game18::Units() const { return stage->WorldRect().width / stage->Size().x; }

bool Game18::CanThrow() const { return IsGaming() && curcir && !curcir->isPause && !isFly && curpin && !roundOver; }

// Measures from the dart's tip to the lowest point of the rim. At a DartsSpeed of 2 the dart
// covers 2160 stage units a second, so a gap of 1080 takes 0.5 seconds on top of the delay.
float Game18::FlightSeconds(float delay) const {
  if (!curpin || !curcir || pinSpeed <= 0) return 0;
  const float rim = curcir->Host()->Position().y - kDiscRadius * Units();
  const float tip = curpin->Host()->Position().y + kDartLength / 2 * Units();
  return delay + std::max(rim - tip, 0.f) / pinSpeed;
}

std::vector<float> Game18::StuckAnglesIn(float seconds) const {
  std::vector<float> angles;
  if (!curcir) return angles;
  const Vec2 centre = curcir->Host()->Position();
  const float turn = curcir->isPause ? 0 : curcir->Speed() * seconds;
  for (const Ref<SceneObject>& child : curcir->Host()->Children()) {
    const Ref<Pin> pin = child->GetComponent<Pin>();
    if (!pin) continue;
    const Vec2 from = child->Position() - centre;
    // Both parts are negated so that straight below the centre is 0 and angles grow clockwise: a
    // dart to the left of the centre is at 90. Adding the turn therefore follows the disc.
    angles.push_back(WrapDegrees(Degrees(std::atan2(-from.x, -from.y)) + turn));
  }
  return angles;
}

Routine Game18::Init() {
  HOTFIX_ROUTINE();
  GetGameNode()->FitAbove(stage, floor, kStageMargins);
  pinColor = Random::Shared().Pick(pins);
  // The colour goes on the prefab before the first dart is made, so that the copies take it.
  prefab->icon->SetColor(pinColor);
  // The first round's dart is made here, as LevelEnter makes none; later rounds get theirs in
  // RoundEnter.
  InstantiatePin();
  co_return;
}

void Game18::InstantiatePin() {
  curpin = Instantiate(prefab, dartRoot);
  // Until game is set, the dart's Update does nothing.
  curpin->game = this;
  curpin->Host()->SetActive(true);
  curpin->Host()->SetPosition(WaitingSpot() - Vec2{0, kRiseFrom * Units()});
  curpin->index = index++;
}

void Game18::InstantiateCir() {
  curcir = Instantiate(cir, cirRoot);
  curcir->Host()->SetActive(true);
  curcir->Init(Round().cycle);
  // Colours lie in pairs: pair 1 is entries 2 and 3. Range leaves out its upper bound, so the last
  // pair is the highest that can be drawn.
  const int pair = Random::Shared().Range(0, std::ssize(cirs) / 2);
  curcir->Host()->GetComponent<Surface>()->SetColor(cirs.at(2 * pair));
  curcir->icon->SetColor(cirs.at(2 * pair + 1));
}

void Game18::StartRound() {
  des->SetActive(true);
  pinSpeed = Round().dartsSpeed * kScreenWidth * Units();
  count = Round().dartsCount;
  ShowCount();
}

void Game18::ShowCount() { num->SetText(Format("x {0}", count)); }

Routine Game18::LevelEnter() {
  HOTFIX_ROUTINE();
  StartRound();
  InstantiateCir();
  // CanThrow refuses a paused disc, so taps do nothing until the pause is over.
  curcir->isPause = true;
  PlaySound("Sound003");
  co_await WaitSeconds(kEnterPause);
  curcir->isPause = false;
  isFly = false;
}

Routine Game18::RoundEnter() {
  HOTFIX_ROUTINE();
  StartRound();
  InstantiateCir();
  InstantiatePin();
  PlaySound("Sound003");
  co_await WaitSeconds(kRoundEnterWait);
  // A round can end with a dart still in flight, and ClearDisc leaves isFly as it was; without
  // this reset CanThrow would stay false.
  isFly = false;
}

void Game18::Click() {
  HOTFIX();
  if (!CanThrow() || isMissing) return;
  isFly = true;
  ++throws;
  // The order matters: InstantiatePin replaces curpin, so the waiting dart must be sent off first.
  curpin->StartFly();
  InstantiatePin();
}

void Game18::OnPinContact(const Ref<Pin>& pin, const Ref<Collider2D>& other) {
  HOTFIX(pin, other);
  if (!IsGaming() || !pin->isFly || pin->isTrumble) return;
  const Ref<Pin> struck = other->GetComponent<Pin>();
  // A flying dart is judged by what it touches first; the waiting dart behind it is not in its way.
  if (struck && (!struck->isTrumble || struck->Host()->Parent() != curcir->Host())) return;
  // The flags change before the verdict, so a further contact, or the arrival at the rim, is
  // turned away by the checks above and the dart is judged once.
  pin->isFly = isFly = false;
  pin->isTrumble = true;
  // Anything touched that has no Pin is taken for the disc.
  if (struck) return Miss(pin);
  Stick(pin);
}

void Game18::OnPinArrived(const Ref<Pin>& pin) {
  HOTFIX(pin);
  if (!IsGaming() || pin->isTrumble) return;
  pin->isFly = isFly = false;
  pin->isTrumble = true;
  // A stuck dart's head below the rim is where this one goes in.
  const std::vector<float> stuck = StuckAnglesIn(0);
  // The dart lands at angle 0, so the size of a stuck dart's angle is its distance: one at 11
  // degrees makes this a miss, one at 12 does not.
  if (std::ranges::any_of(stuck, [](float angle) { return std::abs(angle) < BlockingDegrees(); })) return Miss(pin);
  Stick(pin);
}

void Game18::Stick(const Ref<Pin>& pin) {
  const Ref<SceneObject> dart = pin->Host();
  // The depth is set from the rim, not from where the contact came, so darts go in equally deep at
  // any frame rate.
  dart->SetPosition(pin->targetCirclePos + Vec2{0, kDartEmbed * Units()});
  // Keeps the world position just set; from here on the dart turns with the disc.
  dart->SetParent(curcir->Host(), Keep::World);
  dart->SetSiblingIndex(0);

  const int chips = Random::Shared().Range(kFewestChips, kMostChips + 1);
  for (int n = 0; n < chips; ++n) {
    const Ref<SceneObject> piece = Instantiate(chip, debrisRoot);
    piece->SetActive(true);
    piece->SetPosition(pin->targetCirclePos + Vec2{0, kDartLength / 2 * Units()});
    const Vec2 to{Random::Shared().Range(-1000.f, 1000.f), Random::Shared().Range(-1500.f, -1000.f)};
    Tween::MoveLocal(piece, to, kChipSeconds).Ease(Ease::OutQuad).OnComplete([piece] { piece->Destroy(); });
  }
  Insert();
}

void Game18::Insert() {
  Tween::Punch(curcir->Host(), kHitPunch, kHitPunchSeconds, 1, 0);
  Correct();
  PlaySound("Sound109");
  --count;
  ShowCount();
  // IsRoundOver reports this flag, and CanThrow refuses further darts at once.
  if (count == 0) roundOver = true;
}

void Game18::Miss(const Ref<Pin>& pin) {
  curcir->isPause = true;
  Incorrect();
  Tween::Punch(curcir->Host(), kMissPunch, kMissPunchSeconds, 2, 0);
  // The missed dart stays in view below the disc until the mark goes; without its collider it can
  // touch nothing more.
  pin->GetComponent<Collider2D>()->Remove();
  // Kept so that ClearDisc can stop it when the round ends during the miss.
  missRoutine = StartRoutine(PlayMiss(pin));
}

// The pin is taken by value, since a reference could dangle once the routine has been suspended.
Routine Game18::PlayMiss(Ref<Pin> pin) {
  HOTFIX_ROUTINE(pin);
  isMissing = true;
  Pause();
  pin->wrongAnim->PlayAll();
  wrongMark->SetPosition(curcir->Host()->Position());
  wrongMark->SetActive(true);
  wrongAnim->PlayAll();
  PlaySound("Sound115");
  co_await WaitSeconds(kMissSeconds);
  wrongMark->SetActive(false);
  curcir->isPause = false;
  Unpause();
  isMissing = false;
  pin->Host()->Destroy();
}

Routine Game18::RoundExit() {
  HOTFIX_ROUTINE();
  co_await WaitSeconds(kExitWait);
  co_await ClearDisc(kFlingSeconds);
}

Routine Game18::LevelExit() {
  HOTFIX_ROUTINE();
  co_await ClearDisc(kLevelFlingSeconds);
}

Routine Game18::ClearDisc(float seconds) {
  HOTFIX_ROUTINE(seconds);
  // Only a round whose darts all went in counts as fast; one that was skipped, timed out or lost does not.
  if (count == 0 && MedalTasks::IsWithinTerm(kFastRule, GameClocks::RoundSeconds() / Round().dartsCount)) ++fastRounds;
  // A miss that the round's end cut short takes its mark and its pause with it.
  missRoutine.Stop();
  isMissing = false;
  wrongMark->SetActive(false);
  // Cleared before the next round starts, or that round would be over from its beginning.
  roundOver = false;
  des->SetActive(false);
  curcir->isPause = true;

  // The darts fly off one by one, and the disc drops away.
  Random& random = Random::Shared();
  // Stuck darts leave the disc before it is destroyed, and join the missed or flying ones under
  // dartRoot, so one loop flings them all.
  for (const Ref<SceneObject>& dart : curcir->Host()->Children()) {
    if (dart->GetComponent<Pin>()) dart->SetParent(dartRoot, Keep::World);
  }
  for (const Ref<SceneObject>& dart : dartRoot->Children()) {
    const Ref<Pin> pin = dart->GetComponent<Pin>();
    // The waiting dart is not flung; it is destroyed together with the disc at the end.
    if (!pin || pin == curpin) continue;
    // Without its game the dart no longer steers itself, which would fight the tweens below.
    pin->game = nullptr;
    // A missed dart has already lost its collider.
    if (const Ref<Collider2D> collider = dart->GetComponent<Collider2D>()) collider->Remove();
    const float x = random.Range(-1000.f, 1000.f);
    Tween::Sequence(dart)
        .Append(Tween::MoveLocal(dart, {x / 2, random.Range(-700.f, 1000.f)}, kFlingSeconds / 2).Ease(Ease::OutCirc))
        .Append(Tween::MoveLocal(dart, {x, -1500}, kFlingSeconds / 2).Ease(Ease::InCirc));
    Tween::Rotate(dart, dart->Rotation() + random.Range(360.f, 720.f), random.Range(1.f, 1.5f));
  }
  // Read once, so both moves start from the same height: up 500 units, then down to 1700 below it.
  const float discY = curcir->Host()->Position().y;
  Tween::Sequence(curcir->Host())
      .Append(Tween::MoveY(curcir->Host(), discY + kDiscRise * Units(), kDiscRiseSeconds))
      .Append(
          Tween::MoveY(curcir->Host(), discY + (kDiscRise - kDiscDrop) * Units(), kFlingSeconds - kDiscRiseSeconds));
  PlaySound("Sound003");
  co_await WaitSeconds(seconds);
  curcir->Host()->Destroy();
  curpin->Host()->Destroy();
  // CanThrow, FlightSeconds and StuckAnglesIn test for these nulls between rounds.
  curcir = nullptr;
  curpin = nullptr;
}

void Game18::OnPopulateMedalData(MedalTasks& medals) { medals.Count(kFastRule, fastRounds); }

}  // namespace Games
