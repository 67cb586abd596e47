/*
 * Runs a number field and an obstacle run side by side, both feeding one score. Each round builds
 * circles from its config row; a tapped circle reports to the game, which halts the field, judges
 * the number and marks the round as over, and the field is cleared on exit. Meanwhile a spawner
 * routine keeps adding obstacles, which poll the game every frame for speed and pause, and report
 * back when they touch the runner or leave the screen. An obstacle's isRight flag decides between
 * penalty and reward, while the shared isPause and isJump flags tie the landscape, the jump and
 * the tumble together. Level entry must finish before jumps are accepted, because it records the
 * resting place to which a tumble returns.
 */
#include "games/game19_number_runner/game19.h"

#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/combo_manager.h"
#include "games/framework/game_node.h"
#include "games/framework/number_field.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/animation/sequence_animation.h"

REFLECT(Games::Game19CirMove, Component, rect, velocity)
REFLECT(Games::Game19Item, HotFixBaseInheritMono, Num, icon, select, Anims)
REFLECT(Games::Game19BgMove, HotFixBaseInheritMono, speed, isFlip, isBird)
REFLECT(Games::Game19BgMove1, HotFixBaseInheritMono)
REFLECT(Games::Game19JumpButton, HotFixBaseInheritMono)
REFLECT(Games::Game19, Games::Game, root, TopButton, parent, BarrierParent, Prefab, Barriers, BG, sequence, image,
        tumble, Jump, fills, body)

namespace Games {
namespace {

constexpr auto kNoContactRule = GameMedalRule::Rule1024, kQuickRoundsRule = GameMedalRule::Rule1025;

/// A circle of factor 1 is this share of the screen's width.
constexpr float kCirclesAcross = 3.5f;
constexpr float kFieldTopGap = 50, kFontShare = 0.44f, kLongFontShare = 0.32f;
constexpr float kDropDepth = 2000, kOvershoot = 50, kBob = 12, kBobSeconds = 1.2f;
/// What a drifting circle keeps from the others: more than they bob.
constexpr float kCircleGap = kBob + 4;
// Shared by arrival and departure: a round draws one time from this range for each leg of the
// rise, and each leaving circle draws its own and halves it.
constexpr float kQuickestDrop = 0.5f, kSlowestDrop = 1;
constexpr float kEnterFrom = 1000, kEnterSeconds = 0.5f;
constexpr float kExitWait = 1.2f, kClearSeconds = 2, kNumHideSeconds = 0.3f, kSelectSeconds = 0.2f;
/// Whoever jumps must stay up this much longer than an obstacle takes to pass.
constexpr float kJumpSlack = 0.15f;
/// The tumble.
constexpr float kBirdPush = 50, kBirdPushSeconds = 0.3f, kStagger = 50, kStaggerSeconds = 0.25f;
constexpr float kKnockBack = 100, kKnockSeconds = 0.4f, kHopPower = 30, kHopSeconds = 0.2f, kTopple = -90;
constexpr float kToppleSeconds = 0.2f, kTumbleSeconds = 1;
constexpr int kFewestCloudSpeed = 200, kCloudSpeeds = 500, kSlowestCloudSpeed = 100, kCloudMargin = 200;

// Turns counter-clockwise for positive degrees: (-1, 0) turned by 90 gives (0, -1).
Vec2 Turned(Vec2 direction, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {direction.x * std::cos(radians) - direction.y * std::sin(radians),
          direction.x * std::sin(radians) + direction.y * std::cos(radians)};
}

}  // namespace

// The distance runs from the obstacle's front edge meeting the body to its back edge leaving it,
// so both widths count: 70 + 90 = 160 units, which at 432 units a second takes about 0.37 seconds.
float PassingSeconds(float speed) { return (kRunnerBodyWidth + kWidestObstacle) / speed; }

Game19RoundConfig::Game19RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      TotalNum(GetInt("TotalNum")),
      MovingNum(GetInt("MovingNum")),
      MovingSpeed(GetFloat("MovingSpeed")),
      MinValue(GetIntArray("ValueRange").at(0)),
      MaxValue(GetIntArray("ValueRange").at(1)),
      MinGraphical(GetFloatArray("GraphicalRange").at(0)),
      MaxGraphical(GetFloatArray("GraphicalRange").at(1)),
      GraphicalCloseUp(GetFloat("GraphicalCloseUp")),
      RunSpeed(GetFloat("RunSpeed")),
      BgSpeed(GetFloat("BgSpeed")),
      ObstacleRefreshTime(GetFloat("ObstacleRefreshTime")),
      ObstacleFly(GetFloat("ObstacleFly")),
      ObstacleCorrectScore(GetInt("ObstacleCorrectScore")),
      ObstacleIncorrectScore(GetInt("ObstacleIncorrectScore")),
      JumpTime(GetFloat("JumpTime")) {
  // Both ends of the range count: 1 to 20 has room for 20 circles.
  Require(TotalNum >= 1 && TotalNum <= MaxValue - MinValue + 1, "every circle needs a number of its own");
  Require(MinGraphical > 0 && MinGraphical <= MaxGraphical, "the sizes run from small to large");
  Require(RunSpeed > 0 && BgSpeed >= 0 && ObstacleFly >= 0 && ObstacleFly <= 1, "obstacles come, some of them birds");
  // The row gives speeds in screen widths, so the checks need a width to turn them into units. In
  // play, BarrierSpeedUnits uses the real width of the screen instead.
  constexpr float kScreenWidth = 1080;
  // With RunSpeed 0.4 the obstacle moves 432 units a second and passes in about 0.37 seconds, so
  // JumpTime must be at least about 0.52.
  Require(JumpTime >= PassingSeconds(RunSpeed * kScreenWidth) + kJumpSlack,
          "a jump lasts while the widest obstacle passes under the runner");
  // For the same speed and a JumpTime of 0.8, obstacles must be at least about 1.17 seconds apart.
  Require(ObstacleRefreshTime >= JumpTime + PassingSeconds(RunSpeed * kScreenWidth),
          "the next obstacle comes after the runner could land from the last");
}

// A circle

void Game19CirMove::Update() {
  const Vec2 free = Host()->Position() + velocity * static_cast<float>(Clock::DeltaTime());
  const Vec2 inside = glm::clamp(free, rect.Min(), rect.Max());
  for (const int axis : {0, 1}) {
    // The velocity takes the sign that points back inside, rather than being negated, so a circle
    // that is still outside on the next frame is not sent out again. At 105 with a limit of 100
    // the difference is -5, and the velocity becomes negative whatever it was.
    if (free[axis] != inside[axis]) velocity[axis] = std::copysign(velocity[axis], inside[axis] - free[axis]);
  }
  // It bounces off the other circles, so that it never covers a number that the round asks to compare.
  const float r = Host()->WorldRect().width / 2;
  for (const Ref<SceneObject>& other : Host()->Parent()->Children()) {
    if (other == Host() || !other->IsActive() || !other->GetComponent<Game19Item>()) continue;
    const Vec2 apart = inside - other->WorldRect().Center();
    const float reach = r + other->WorldRect().width / 2 + kCircleGap;
    // A pair that is already moving apart is left alone even when it is too close; reflecting it
    // again would turn the circle back into its neighbour.
    if (glm::length(apart) >= reach || glm::dot(apart, velocity) >= 0) continue;
    const Vec2 normal = glm::normalize(apart);
    // Mirrors the velocity about the line between the centres and keeps its speed: (3, 0) with
    // normal (-1, 0) has a dot product of -3 and becomes (-3, 0).
    velocity -= 2 * glm::dot(velocity, normal) * normal;
    // The circle stays where it was for this frame, so the step that would have brought it too
    // close is never taken. A second neighbour is dealt with on a later frame.
    return;
  }
  Host()->SetPosition(inside);
}

void Game19Item::OnPointerDown(const PointerEvent&) {
  // Exit clears the pointer, so a tap on a circle that is falling away does nothing.
  if (game) game->Answer(this);
}

// The number's text also picks the font size, and a minus sign counts as a character. At a
// diameter of 200, "20" is set at 88 and "100" at 64.
void Game19Item::Init(int num, float diameter, Color fill) {
  HOTFIX(num, diameter, fill);
  n = num;
  Host()->SetName(std::to_string(num));
  Host()->SetSize(Vec2(diameter));
  Num->SetText(Name());
  // Longer numbers are set smaller, to stay inside their circle.
  Num->SetFontSize(std::round(diameter * (Name().size() > 2 ? kLongFontShare : kFontShare)));
  icon->SetColor(fill);
}

Routine Game19Item::DropIn(Vec2 place, float speed, Rect area, float seconds) {
  isDropping = true;
  Host()->SetPosition(place - Vec2(0, kDropDepth));
  // Goes 50 units past the place and then settles back. Each of the two legs takes the full
  // `seconds`, so the circle arrives after twice that time.
  co_await Tween::MoveY(Host(), place.y + kOvershoot, seconds);
  co_await Tween::MoveY(Host(), place.y, seconds);
  isDropping = false;
  if (speed == 0) {
    // This tween has no end of its own; Halt kills it.
    Tween::MoveY(Host(), place.y + kBob, kBobSeconds).Ease(Ease::InOutSine).Loops(Tween::kForever, LoopType::Yoyo);
    co_return;
  }
  const float heading = Random::Shared().Range(0, 360) * std::numbers::pi_v<float> / 180;
  const Ref<Game19CirMove> move = Host()->AddComponent<Game19CirMove>();
  // The mover clamps the circle's centre, so the area shrinks by the radius on each side to keep
  // the whole circle within it.
  move->rect = area.Expanded(-Host()->Size().x / 2);
  move->velocity = Vec2(std::cos(heading), std::sin(heading)) * speed;
}

// Stops all three things that can move the circle: the DropIn routine, its tweens and the drift
// component. Left running, DropIn would go on to start a bob or a drift on a circle that should
// stand still. It also ends any other routine on the item, so start new ones after calling it.
void Game19Item::Halt() {
  StopAllRoutines();
  Tween::Of(Host()).Kill();
  if (const Ref<Game19CirMove> move = GetComponent<Game19CirMove>()) move->Remove();
}

void Game19Item::PlayAnim() {
  HOTFIX();
  for (const Ref<CommonAnimationNew>& anim : Anims) anim->PlayAll();
  Tween::Fade(Num->Host(), 0, kNumHideSeconds);
}

Routine Game19Item::PlayWrongAnim() {
  HOTFIX_ROUTINE();
  co_await WaitSeconds(kSelectSeconds);
  select->SetActive(true);
}

void Game19Item::Exit() {
  HOTFIX();
  Halt();
  // Halved because there are two legs. The whole exit takes 0.5 to 1 second, which is within the 2
  // seconds that ClearField waits before it destroys the circles.
  const float seconds = Random::Shared().Range(kQuickestDrop, kSlowestDrop) / 2;
  const float y = Host()->Position().y;
  Tween::Sequence(Host())
      .Append(Tween::MoveY(Host(), y + kOvershoot, seconds))
      .Append(Tween::MoveY(Host(), y - kDropDepth, seconds));
  game = nullptr;
}

// The landscape

void Game19BgMove::OnStart() {
  isRight = true;
  const Ref<Collider2D> collider = GetComponent<Collider2D>();
  // Scenery without a collider only scrolls.
  if (!collider) return;
  collider->onContactBegin.Add(this, [this](const Ref<Collider2D>& other) {
    if (game && other == game->Body()) game->OnObstacleContact(this);
  });
}

void Game19BgMove::Update() {
  if (game && game->IsPaused()) return;
  // Read anew each frame, so a change of round or the end of time reaches pieces that are already
  // on screen.
  if (game) speed = isBarrier ? game->BarrierSpeedUnits() : game->BgSpeedUnits();
  const float width = game ? game->ScreenWidth() : Host()->Parent()->WorldRect().width;
  const float half = std::trunc(width / 2);
  Vec2 at = Host()->Position();
  if (at.x <= -half) {
    // An obstacle is reported and destroyed once its position is half a screen beyond the left
    // edge, so its score comes well after the jump that cleared it.
    if (isBarrier && Host()->Name() != "frame") {
      if (game) game->OnObstaclePassed(this);
      Host()->DestroyAtEndOfFrame();
      return;
    }
    // Wraps by two tile widths and keeps the overshoot, so that the two tiles stay flush. On a
    // screen 1080 wide, a tile at -545 is 5 past the limit of -540 and goes to 1080 + 540 - 5 =
    // 1615.
    at.x = width + half - (-half - at.x);
  }
  // A toppled obstacle has a rotation of -90, which turns its down axis (0, -1) into (-1, 0), so
  // it still leaves to the left. The ordinary rule would turn (-1, 0) into (0, 1) and send it
  // upwards.
  const float step = speed * Clock::DeltaTime();
  const Vec2 way =
      isFlip == 2 ? Turned({0, -1}, Host()->Rotation()) : Turned({-1, 0}, Host()->Rotation()) * float(isFlip);
  Host()->SetPosition(at + way * step);
}

void Game19BgMove1::OnStart() { speed = Random::Shared().Range(kFewestCloudSpeed, kCloudSpeeds); }

void Game19BgMove1::Update() {
  const float width = Host()->Parent()->WorldRect().width;
  Vec2 at = Host()->Position();
  if (at.x >= width + kCloudMargin) {
    // Carries the overshoot over to the left side: with a width of 1080, a cloud at 1285 is 5 past
    // 1280 and restarts at -535.
    at.x = -std::trunc(width / 2) - (width + kCloudMargin - at.x);
    speed = Random::Shared().Range(kSlowestCloudSpeed, kCloudSpeeds);
  }
  Host()->SetPosition(at + Vec2(speed * Clock::DeltaTime(), 0));
}

void Game19JumpButton::OnPointerDown(const PointerEvent&) {
  if (game) game->Click();
}

// The game

float Game19::ScreenWidth() const { return Host()->WorldRect().width; }

Ref<Collider2D> Game19::Body() const { return body; }

// Measures from the front of the runner's body to the near edge of each obstacle and returns the
// smallest time, 0 while they overlap, or nothing if none is coming. An obstacle that was touched
// has lost its collider and no longer counts.
std::optional<float> Game19::SecondsToNextObstacle() const {
  const Rect runner = body->Bounds();
  std::optional<float> soonest;
  for (const Ref<SceneObject>& child : BarrierParent->Children()) {
    const Ref<Game19BgMove> obstacle = child->GetComponent<Game19BgMove>();
    const Ref<Collider2D> collider = child->GetComponent<Collider2D>();
    if (!obstacle || !obstacle->isBarrier || !collider || !collider->IsEnabled()) continue;
    const Rect box = collider->Bounds();
    if (box.Max().x < runner.x) continue;
    const float seconds = std::max(box.x - runner.Max().x, 0.f) / BarrierSpeedUnits();
    if (!soonest || seconds < *soonest) soonest = seconds;
  }
  return soonest;
}

Routine Game19::Init() {
  HOTFIX_ROUTINE();
  index = Random::Shared().Range(0, static_cast<int>(BG.size()));
  // Sets the size of a circle of factor 1; BuildField reads it back from the prefab, so this must
  // come first.
  Prefab->Host()->SetSize(Vec2(ScreenWidth() / kCirclesAcross));
  const Ref<SceneObject> landscape = BG.at(index != 0 ? 1 : 0);
  landscape->SetActive(true);
  // The hills are two tiles, each as wide as the screen, side by side.
  float tileX = ScreenWidth() / 2;
  for (const Ref<Game19BgMove>& piece : landscape->GetComponentsInChildren<Game19BgMove>(Search::IncludeInactive)) {
    // Without the game, a piece would ignore the pause and scroll at its own stored speed.
    piece->game = this;
    piece->Host()->SetSize({ScreenWidth(), piece->Host()->Size().y});
    piece->Host()->SetPosition({tileX, piece->Host()->Position().y});
    tileX += ScreenWidth();
  }
  TopButton->GetComponent<Game19JumpButton>()->game = this;
  runSprite = image->GetSprite();
  co_return;
}

Routine Game19::LevelEnter() {
  HOTFIX_ROUTINE();
  const Ref<SceneObject> runner = parent->Parent();
  const Vec2 place = runner->Position();
  runner->SetPosition(place - Vec2(kEnterFrom, 0));
  co_await NextFrame();
  co_await Tween::Move(runner, {std::trunc(ScreenWidth() / 2), place.y}, kEnterSeconds).Ease(Ease::Linear);
  // Taken only after the runner has arrived, since IsTumble staggers around this point and puts
  // the runner back on it.
  start = parent->Position();
  isBegin = true;
  BarrierSpeed = Round().RunSpeed;
  BgSpeed = Round().BgSpeed;
  BuildField();
  spawning = true;
  coroutine = StartRoutine(CreateBarrier());
}

Routine Game19::RoundEnter() {
  HOTFIX_ROUTINE();
  BarrierSpeed = Round().RunSpeed;
  // ShowTimeBegin sets the speed to 0 along with the pause, and a round that starts afterwards
  // must not set the landscape moving again.
  if (!isPause) BgSpeed = Round().BgSpeed;
  BuildField();
  co_return;
}

void Game19::BuildField() {
  Random& random = Random::Shared();
  const Game19RoundConfig& round = Round();
  const float width = Prefab->Host()->Size().x;
  const Rect field = root->WorldRect().Intersection(GetGameNode()->GameSafeArea());
  // Circles are placed with 50 units left free at the top, while those that drift later get the
  // whole field.
  const Rect area = Rect::FromCorners(field.Min(), field.Max() - Vec2(0, kFieldTopGap));
  const std::vector<float> scales =
      NumberField::GetAllScale(round.TotalNum, round.MinGraphical, round.MaxGraphical, round.GraphicalCloseUp);
  // Apart at the size they are drawn, and rising together, so that no circle covers another's number.
  const std::vector<NumberField::Cir> places = NumberField::Place(scales, width, area, random);
  const float riseSeconds = random.Range(kQuickestDrop, kSlowestDrop);
  std::vector<int> numbers = NumberField::GetRandomArray(round.TotalNum, round.MinValue, round.MaxValue, random);
  // Both values are read from the ends of the array before the shuffle, and rely on it being in
  // ascending order: 3, 7, 12, 19 gives a target of 19 and a distance of 16.
  NumDistance = numbers.back() - numbers.front();
  Target_ = numbers.back();
  random.Shuffle(numbers);

  // The circles come in ascending order of size, the smallest first, and the smallest ones move.
  for (int at = 0; at < round.TotalNum; ++at) {
    const Ref<Game19Item> item = game19Items.emplace_back(Instantiate(Prefab, root));
    item->game = this;
    item->Host()->SetActive(true);
    item->Init(numbers[at], 2 * places[at].r, random.Pick(fills));
    if (item->n == Target_) MaxNumIn = at;
    // A speed of 0 makes DropIn choose the bob over the drift. A MovingSpeed of 0.1 on a screen
    // 1080 wide is 108 units a second.
    const float speed = at < round.MovingNum ? round.MovingSpeed * ScreenWidth() : 0;
    // The routine runs on the item itself, so that Halt can stop it.
    item->StartRoutine(item->DropIn(places[at].centre, speed, field, riseSeconds));
  }
}

void Game19::Answer(const Ref<Game19Item>& item) {
  HOTFIX(item);
  // The first tap settles the round; later ones are ignored.
  if (!IsGaming() || roundOver) return;
  // Must come before PlayWrongAnim starts, because Halt stops the routines of the tapped circle
  // too.
  for (const Ref<Game19Item>& other : game19Items) other->Halt();
  roundOver = true;
  if (item->n == Target_) {
    Correct(1);
    item->PlayAnim();
  } else {
    Incorrect(1);
    item->StartRoutine(item->PlayWrongAnim());
  }
}

void Game19::Correct(int times) {
  Game::Correct(times);
  isRight = true;
  ++RightCount;
}

void Game19::Incorrect(int times) {
  Game::Incorrect(times);
  isRight = false;
}

Routine Game19::RoundExit() {
  HOTFIX_ROUTINE();
  // Only a round answered rightly is timed.
  if (Rounds().LastEnd() == RoundEnd::Answered &&
      !MedalTasks::IsWithinTerm(kQuickRoundsRule, GameClocks::RoundSeconds()))
    _rule1025Complete = false;
  co_await ClearField(false);
}

Routine Game19::LevelExit() {
  HOTFIX_ROUTINE();
  // The spawner ends with the level, however it ends; the obstacles still on their way go by.
  coroutine.Stop();
  spawning = false;
  co_await ClearField(true);
}

Routine Game19::ClearField(bool isLast) {
  roundOver = false;
  // Leaves the answer's animation or mark on view for a while; at the end of the level the circles
  // go at once.
  if (!isLast) co_await WaitSeconds(kExitWait);
  for (const Ref<Game19Item>& item : game19Items) item->Exit();
  co_await WaitSeconds(kClearSeconds);
  for (const Ref<Game19Item>& item : game19Items) item->Host()->Destroy();
  game19Items.clear();
}

void Game19::Click() {
  HOTFIX();
  if (!CanJump()) return;
  isJump = true;
  ++jumps;
  sequence->Pause();
  image->SetSprite(Jump);
  // The immediate lift of 150 clears even the tallest obstacle of 120 from the first frame, where
  // an arc from the ground would still be low. The arc then starts and ends at the lifted height,
  // and the completion handler takes the lift off again.
  parent->SetPosition(parent->Position() + Vec2(0, kJumpLift));
  Tween::Jump(parent, parent->Position(), kJumpPower, 1, Round().JumpTime)
      .Ease(Ease::Linear)
      .Id("Jump")
      .OnComplete([this] {
        parent->SetPosition(parent->Position() - Vec2(0, kJumpLift));
        isJump = false;
        sequence->Continue();
      });
}

Routine Game19::CreateBarrier() {
  for (;;) {
    // Waits first, so the runner gets one full interval before the first obstacle. The round is
    // read anew on each pass, so a new round's interval and share of birds apply without
    // restarting the loop, which ends only when the routine is stopped.
    co_await WaitSeconds(Round().ObstacleRefreshTime);
    Random& random = Random::Shared();
    const bool isBird = random.Value() < Round().ObstacleFly;
    // Entry 0 is the bird, and the other kinds start at 1. With ObstacleFly at 0.3, a draw below
    // 0.3 gives a bird.
    const int kind = isBird ? 0 : random.Range(1, static_cast<int>(Barriers.size()));
    ++(isBird ? BirdCount : BarrierCount);
    CurBarrier = Instantiate(Barriers.at(kind), BarrierParent);
    CurBarrier->game = this;
    // Set before the object is activated: without this flag Update would move it at the
    // landscape's speed and wrap it round instead of reporting it as passed.
    CurBarrier->isBarrier = true;
    CurBarrier->Host()->SetActive(true);
  }
}

void Game19::OnObstaclePassed(const Ref<Game19BgMove>& obstacle) {
  HOTFIX(obstacle);
  // An obstacle that has touched the runner leaves without a count or a reward.
  if (!obstacle->isRight) return;
  ++(obstacle->isBird ? BirdRight : BarrierRight);
  AddScore(std::max(Round().ObstacleCorrectScore, 0) * ComboManager::Instance()->ScoreMultiplier());
}

void Game19::OnObstacleContact(const Ref<Game19BgMove>& obstacle) {
  HOTFIX(obstacle);
  // Only the first contact costs points and starts a tumble.
  if (!obstacle->isRight) return;
  if (const Ref<Collider2D> collider = obstacle->GetComponent<Collider2D>()) collider->Remove();
  obstacle->isRight = false;
  _rule1024Complete = false;
  // The config holds the penalty as a positive number; a negative one counts as 0 rather than
  // adding points.
  AddScore(-std::max(Round().ObstacleIncorrectScore, 0));
  StartRoutine(IsTumble(obstacle));
}

void Game19::AddScore(float change) const {
  // The score never falls below 0: 5 points less 10 leaves 0.
  GetGameNode()->SetCurrentScore(std::max(GetGameNode()->CurrentScore() + change, 0.f));
}

/// The runner stumbles back, and the obstacle that it touched is pushed on or knocked over.
Routine Game19::IsTumble(Ref<Game19BgMove> obstacle) {
  HOTFIX_ROUTINE(obstacle);
  sequence->Pause();
  PlaySound("Sound108");
  // The killed jump leaves the runner somewhere on its arc with the lift still applied; the end of
  // this routine restores its position and the jump flag.
  if (isJump) Tween::WithId("Jump").Kill();
  // Holds the landscape and all obstacles still, so the tweens below have the touched obstacle to
  // themselves. The topple takes 0.2 seconds of a pause of 1, so it is complete before scrolling
  // resumes.
  isPause = true;
  const Ref<SequenceAnimation> frames = obstacle->GetComponentInChildren<SequenceAnimation>();
  if (obstacle->isBird) {
    Tween::Move(obstacle->Host(), obstacle->Host()->Position() + Vec2(kBirdPush, 0), kBirdPushSeconds);
    if (frames) frames->Pause();
    Tween::Sequence(parent)
        .Append(Tween::Move(parent, start + Vec2(kStagger, 0), kStaggerSeconds))
        .Append(Tween::Jump(parent, start + Vec2(kKnockBack, 0), kHopPower, 1, kHopSeconds));
  } else {
    Tween::Move(parent, start + Vec2(kKnockBack, 0), kKnockSeconds);
    Tween::Rotate(obstacle->Host(), kTopple, kToppleSeconds);
    obstacle->isFlip = 2;
  }
  // No jump is under way here; the flag makes CanJump refuse the button until the runner is up
  // again.
  isJump = true;
  image->SetSprite(tumble);
  co_await WaitSeconds(kTumbleSeconds);
  // The obstacle is checked again because it may have gone during the wait.
  if (obstacle && obstacle->isBird && frames) frames->Play(true);
  // Time may have run out meanwhile: then the landscape stays still.
  isPause = isTimeUp;
  isJump = false;
  // Kills what is left of the stagger before the position is set, so that no tween can move the
  // runner off it again.
  Tween::Of(parent).Kill();
  parent->SetPosition(start);
  image->SetSprite(runSprite);
  if (!isPause) sequence->Continue();
}

void Game19::ShowTimeBegin() {
  Game::ShowTimeBegin();
  // isTimeUp is kept apart from isPause so that a tumble still running does not lift the pause
  // when it ends.
  isPause = isTimeUp = true;
  sequence->Stop();
  BgSpeed = 0;
  coroutine.Stop();
  spawning = false;
}

void Game19::OnPopulateMedalData(MedalTasks& medals) {
  medals.Flag(kNoContactRule, _rule1024Complete);
  // The flag starts out true and is only ever cleared, so at least one timed round is required;
  // otherwise a play without any would earn it.
  medals.Flag(kQuickRoundsRule, _rule1025Complete && Rounds().RoundPace().Count() > 0);
}

}  // namespace Games
