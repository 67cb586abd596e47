/*
 * Runs rounds in which numbered circles drop in and a single tap decides the outcome. `RoundEnter`
 * places and numbers the circles and sorts `game12Items` by number, so `Click` finds the answer at
 * the back of that list. `Click` fills `tapped`, which ends the round; `RoundExit` reads it again
 * to choose between lighting a star and a plain exit, and then empties the round's state.
 * `litCount` carries over from round to round until `LevelExit` shoots the lit stars down.
 */
#include "games/game12_largest_number/game12.h"

#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"
#include "games/framework/number_field.h"

REFLECT(Games::Game12CirMove, Component, rect, velocity)
REFLECT(Games::Game12Item, HotFixBaseInheritMono, numText, icon, ring, rightColor, wrongColor)
REFLECT(Games::Game12, Games::Game, prefab, root, cir, meteor, bgs, bgExit, stars, fills)

namespace Games {
namespace {

constexpr auto kFastRule = GameMedalRule::Rule1015;

/// How many circles of factor 1 span the screen.
constexpr float kCirclesAcross = 3.5f;
constexpr float kMargin = 24, kFontShare = 0.44f, kDropHeight = 2000, kOvershoot = 50, kBob = 12;
constexpr float kDimAlpha = 0.3f, kSwell = 1.2f;
constexpr Vec2 kMeteorFlight{-350, -350};

constexpr float kQuickestDrop = 0.2f, kSlowestDrop = 0.5f, kBobSeconds = 1.2f, kPopSeconds = 0.2f;
constexpr float kFlightSeconds = 0.5f, kMeteorSeconds = 1, kMeteorStepSeconds = 0.05f, kDawnSeconds = 2.5f;

}  // namespace

Game12RoundConfig::Game12RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      totalNum(GetInt("TotalNum")),
      movingNum(GetInt("MovingNum")),
      movingSpeed(GetFloat("MovingSpeed")),
      minValue(GetIntArray("ValueRange").at(0)),
      maxValue(GetIntArray("ValueRange").at(1)),
      minGraphical(GetFloatArray("GraphicalRange").at(0)),
      maxGraphical(GetFloatArray("GraphicalRange").at(1)),
      graphicalCloseUp(GetFloat("GraphicalCloseUp")) {
  // Both ends of the range count: values from 3 to 6 serve at most 6 - 3 + 1 = 4 circles.
  Require(totalNum >= 1 && totalNum <= maxValue - minValue + 1, "every circle needs a number of its own");
  Require(minGraphical > 0 && minGraphical <= maxGraphical, "the sizes run from small to large");
}

void Game12CirMove::Update() {
  const Vec2 free = Host()->Position() + velocity * static_cast<float>(Clock::DeltaTime());
  const Vec2 inside = glm::clamp(free, rect.Min(), rect.Max());
  for (const int axis : {0, 1}) {
    // The velocity takes the sign of the correction instead of being negated. At a right edge of
    // 100, a free x of 103 gives 100 - 103 = -3, so the circle heads left whatever its sign was,
    // and it cannot jitter at the edge.
    if (free[axis] != inside[axis]) velocity[axis] = std::copysign(velocity[axis], inside[axis] - free[axis]);
  }
  Host()->SetPosition(inside);
}

void Game12Item::OnPointerDown(const PointerEvent&) { GetComponentInParent<Game12>()->Click(this); }

void Game12Item::Init(int num, float diameter, Color fill) {
  HOTFIX(num, diameter, fill);
  n = num;
  Host()->SetName(std::to_string(num));
  Host()->SetSize(Vec2(diameter));
  numText->SetText(Name());
  numText->SetFontSize(std::round(diameter * kFontShare));
  icon->SetColor(fill);
}

Routine Game12Item::DropIn(Vec2 place, float speed, Rect area) {
  const float seconds = Random::Shared().Range(kQuickestDrop, kSlowestDrop);
  Host()->SetPosition(place + Vec2(0, kDropHeight));
  co_await Tween::MoveY(Host(), place.y - kOvershoot, seconds).Ease(Ease::Linear);
  co_await Tween::MoveY(Host(), place.y, seconds);
  // The bob is endless and not awaited, so the routine ends here and only the tween is left for
  // `Halt` to kill.
  if (speed == 0) {
    Tween::MoveY(Host(), place.y + kBob, kBobSeconds).Ease(Ease::InOutSine).Loops(Tween::kForever, LoopType::Yoyo);
    co_return;
  }
  const float heading = Random::Shared().Range(0.f, 2 * std::numbers::pi_v<float>);
  const Ref<Game12CirMove> move = Host()->AddComponent<Game12CirMove>();
  // The rectangle bounds the circle's centre, so the area shrinks by the radius to keep the whole
  // circle inside.
  move->rect = area.Expanded(-Host()->Size().x / 2);
  move->velocity = Vec2(std::cos(heading), std::sin(heading)) * speed;
}

// A tap can come during the drop, the bob or the drift, so the routine, the tweens and the mover
// all have to go.
void Game12Item::Halt() {
  StopAllRoutines();
  Tween::Of(Host()).Kill();
  if (const Ref<Game12CirMove> move = GetComponent<Game12CirMove>()) move->Remove();
}

void Game12Item::ShowVerdict(bool isRight) {
  icon->SetColor(isRight ? rightColor : wrongColor);
  icon->SetBorderWidth(0);
  ring->SetColor(isRight ? rightColor : wrongColor);
  ring->SetActive(true);
}

void Game12Item::Exit() {
  HOTFIX();
  Tween::Sequence(Host())
      .Append(Tween::Scale(Host(), kSwell, kPopSeconds).Ease(Ease::Linear))
      .Append(Tween::Scale(Host(), 0, kPopSeconds).Ease(Ease::Linear));
}

Routine Game12::EarlyInit() {
  HOTFIX_ROUTINE();
  // The index is kept because `LevelExit` shows the entry of `bgExit` at the same place, so both
  // lists must be in the same order.
  bgIndex = Random::Shared().Range(0, static_cast<int>(bgs.size()));
  bgs[bgIndex]->SetActive(true);
  Random::Shared().Shuffle(stars);
  co_return;
}

Routine Game12::RoundEnter() {
  HOTFIX_ROUTINE();
  Random& random = Random::Shared();
  const Game12RoundConfig& round = Round();
  const Rect area = GetGameNode()->GameSafeArea().Expanded(-kMargin);
  const float screenWidth = Host()->Size().x;
  const std::vector<NumberField::Cir> circles = NumberField::Place(
      NumberField::GetAllScale(round.totalNum, round.minGraphical, round.maxGraphical, round.graphicalCloseUp),
      screenWidth / kCirclesAcross, area, random);
  std::vector<int> numbers = NumberField::GetRandomArray(round.totalNum, round.minValue, round.maxValue, random);
  // The place in the list decides a circle's size and whether it moves. Shuffled numbers keep the
  // value independent of both.
  random.Shuffle(numbers);

  for (int index = 0; index < round.totalNum; ++index) {
    const Ref<Game12Item> item = game12Items.emplace_back(Instantiate(prefab, root));
    item->Init(numbers[index], 2 * circles[index].r, random.Pick(fills));
    // With `movingNum` 2, circles 0 and 1 move. A speed of 0.1 on a screen 1000 wide becomes 100
    // units a second.
    const float speed = index < round.movingNum ? round.movingSpeed * screenWidth : 0;
    // The item itself runs the routine, so that `StopAllRoutines` in its `Halt` reaches the drop.
    item->StartRoutine(item->DropIn(circles[index].centre, speed, area));
  }
  // Larger numbers lie on top, so the answer is never hidden.
  std::ranges::sort(game12Items, {}, [](const Ref<Game12Item>& item) { return item->n; });
  for (const Ref<Game12Item>& item : game12Items) item->Host()->SetAsLastSibling();
  co_return;
}

void Game12::Click(const Ref<Game12Item>& item) {
  // The first tap is final: until `RoundExit` clears `tapped`, further taps do nothing, even on
  // the same circle.
  if (!IsGaming() || tapped) return;
  tapped = item;
  for (const Ref<Game12Item>& other : game12Items) {
    other->Halt();
    if (other != item) Tween::Fade(other->Host(), kDimAlpha, kPopSeconds);
  }
  const bool isRight = item == game12Items.back();
  item->ShowVerdict(isRight);
  if (isRight) return Correct();
  Incorrect();
  GetGameNode()->PlayEffect(EffectTypes::ColorAndPosition);
}

Routine Game12::RoundExit() {
  HOTFIX_ROUTINE();
  // Needs the circles of `RoundEnter`, as `back()` is undefined on an empty list. With no tap,
  // `tapped` differs from the last circle, so all of them exit and no star is lit.
  const bool isRight = tapped == game12Items.back();
  for (const Ref<Game12Item>& item : game12Items) {
    if (!isRight || item != tapped) item->Exit();
  }
  if (isRight) {
    // Each right round uses up one star, and `at` throws once there are more right rounds than
    // stars.
    co_await LightStar(stars.at(litCount++));
  } else {
    co_await WaitSeconds(kFlightSeconds);
  }
  root->DestroyChildren();
  game12Items.clear();
  tapped = nullptr;
}

/// The tapped circle flies to the star.
Routine Game12::LightStar(Ref<SceneObject> star) {
  Tween::Scale(tapped->Host(), 0, kFlightSeconds);
  co_await Tween::Move(tapped->Host(), star->Position(), kFlightSeconds);
  cir->SetPosition(star->Position());
  cir->SetActive(true);
  star->SetActive(true);
  co_await WaitSeconds(kFlightSeconds);
}

Routine Game12::LevelExit() {
  HOTFIX_ROUTINE();
  // This goes first because it destroys the children of `root`, where `ShootStars` puts its
  // meteors.
  co_await RoundExit();
  co_await ShootStars();
  bgExit.at(bgIndex)->SetActive(true);
  co_await WaitSeconds(kDawnSeconds);
}

// Counts `litCount` down to 0, so the star lit last falls first. A flight takes 1 second and the
// next starts after 0.05, so they overlap, and the closing wait covers the last one.
Routine Game12::ShootStars() {
  while (litCount > 0) {
    const Ref<SceneObject> star = stars[--litCount], copy = Instantiate(meteor, root);
    star->SetActive(false);
    copy->SetPosition(star->Position());
    Tween::Move(copy, star->Position() + kMeteorFlight, kMeteorSeconds);
    Tween::Fade(copy, 0, kMeteorSeconds).Ease(Ease::InQuad);
    co_await WaitSeconds(kMeteorStepSeconds);
  }
  co_await WaitSeconds(kMeteorSeconds);
}

void Game12::OnPopulateMedalData(MedalTasks& medals) {
  medals.Flag(kFastRule, Rounds().RoundPace().IsWithin(kFastRule));
}

}  // namespace Games
