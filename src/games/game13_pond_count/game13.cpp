/*
 * Runs a counting game: fish swim under a leaf and out again, and the player types how many are
 * left there. `CommonEnter` resets `fishCount`, lets the first fish in, plays the round's events
 * one after the other and then raises the keypad. An event runs its moves side by side as
 * `SubEvent` routines, which share `fishCount` and take their fish from one pool. Key clicks go
 * through `OnButtonClick`; on Submit, `Grade` compares the typed number with `fishCount` and marks
 * the round as over. `CommonExit` then lets the remaining fish swim out.
 */
#include "games/game13_pond_count/game13.h"

#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/floater.h"
#include "games/framework/game_node.h"
#include "zorl/engine/collider_extension.h"
#include "zorl/engine/transform_extension.h"

REFLECT(Games::Game13Fish, HotFixBaseInheritMono, canvasGroup, body, tail)
REFLECT(Games::Game13Stone, HotFixBaseInheritMono, canvasGroup)
REFLECT(Games::Game13Ripple, HotFixBaseInheritMono, canvasGroup)
REFLECT(Games::Game13CanvasGroupOwner, HotFixBaseInheritMono, canvasGroup, disableAlpha, enableAlpha)
REFLECT(Games::Game13ElementGroup, HotFixBaseInheritMono, canvasGroupOwners, circleFloater2DOwners,
        lotusLeaf0PolygonCollider2D)
REFLECT(Games::Game13ScriptableObject, Component, backgroundGradient, inputAreaBackgroundColor, elementGroup)
REFLECT(Games::Game13Button, HotFixBaseInheritMono)
REFLECT(Games::Game13InputButton, Games::Game13Button, type, icon)
REFLECT(Games::Game13InputNumber, Games::Game13Button, text, underline)
REFLECT(Games::Game13, Games::Game, ripplePrefab, fishPrefab, stonePrefab, fishBodies, fishTails, LOCATOR_LEFT,
        LOCATOR_RIGHT, LOCATOR_UP, LOCATOR_DOWN, LOCATOR_IRRELEVANT_LEFT, LOCATOR_IRRELEVANT_RIGHT, LOCATOR_STONE,
        background, stage, keypadRoom, elementGroupContainer, rippleContainer, fishContainer, stoneContainer, inputArea,
        inputAreaBackground, inputButtons, inputNumbers, displayText, restFishCountTips, restFishCountTipsText,
        pointerCircle)

namespace Games {
namespace {

using Zorl::CoreModule::ObjectPool;
namespace Rects = Zorl::UnityCoreModule::RectTransformExtension;

constexpr const char *kSplashSound = "Sound105", *kKeySound = "Sound121";
constexpr int kMostDigits = 4;
constexpr float kDimmedAlpha = 0.7f, kIconFadeSeconds = 0.2f, kCircleSeconds = 0.025f, kCircleShare = 1.5f;
constexpr float kStoneStartScale = 3, kRevealStepSeconds = 0.5f, kTipSeconds = 0.3f;
constexpr float kKeypadSeconds = 0.25f;

bool AllFinished(const std::vector<Routine>& routines) {
  // True for an empty list, so a move that draws no fish is over at once.
  return std::ranges::all_of(routines, [](const Routine& routine) { return !routine.IsRunning(); });
}

/// A progress from 0 to 1 over `seconds` of scaled time, handed to `apply` every frame.
Routine Over(float seconds, std::function<void(float)> apply) {
  for (float progress = 0; progress < 1;) {
    co_await NextFrame();
    // The cap makes the last value exactly 1, so motions end on their goal. With 0.5 seconds and
    // frames of 0.2, `apply` gets 0.4, 0.8 and 1. A time of 0 or less gives a single call with 1
    // and avoids the division by zero.
    progress = seconds <= 0 ? 1 : std::min(1.f, progress + Clock::DeltaTime() / seconds);
    apply(progress);
  }
}

}  // namespace

// The rules

std::vector<std::vector<Game13EventType>> ParseEventOrders(const std::string& text) {
  // Semicolons part the alternatives and commas the events in one: "0,1;2,3,0" gives one order of
  // two events and one of three.
  std::vector<std::vector<Game13EventType>> orders;
  for (const std::string& alternative : Split(text, ";")) {
    std::vector<Game13EventType>& order = orders.emplace_back();
    for (const std::string& piece : Split(alternative, ",")) {
      const int event = ParseInt(piece);
      if (event < 0 || event > static_cast<int>(Game13EventType::Event3)) throw std::out_of_range("eventType");
      order.push_back(static_cast<Game13EventType>(event));
    }
    // `EventSpeed` divides by the number of events less one, which a single event would make zero.
    if (order.size() < 2) throw std::invalid_argument("an order of events has at least two");
  }
  return orders;
}

std::vector<Game13Move> MovesOf(Game13EventType event) {
  using enum Game13Move;
  switch (event) {
    case Game13EventType::Event0: return {NormalIn, NormalOut};
    case Game13EventType::Event1: return {NormalIn, NormalOut, FrightOut};
    case Game13EventType::Event2: return {NormalIn, RandomOut};
    case Game13EventType::Event3: return {NormalIn, NormalOut, Pass};
  }
  throw std::out_of_range("eventType");
}

// Speeds rise evenly from the first event to the last: from 0.2 to 0.4 over three events they are
// 0.2, 0.3 and 0.4.
float EventSpeed(const Game13RoundConfig& round, int index, int count) {
  const float progress = Clamp01(static_cast<float>(index) / static_cast<float>(count - 1));
  return round.fishSpeedMinValue + (round.fishSpeedMaxValue - round.fishSpeedMinValue) * progress;
}

int DrawMoved(Game13Move move, const Game13RoundConfig& round, int fishCount, Random& random) {
  // The upper bound of `Range` is left out for whole numbers, so 1 is added to let `most` come up.
  const auto draw = [&random](int least, int most) { return random.Range(least, most + 1); };
  switch (move) {
    case Game13Move::NormalIn:
      // Arrivals are limited to the room left: with space for 8 and 6 there, a draw of 5 becomes
      // 2. The inner `max` keeps the upper limit from falling below 0, which `clamp` does not
      // allow.
      return std::clamp(draw(round.fishUpdateCountMinValue, round.fishUpdateCountMaxValue), 0,
                        std::max(round.fishUnderLotusCountMaxValue - fishCount, 0));
    // These fish cross the pond without going under the leaf, so neither the room nor the count
    // limits them.
    case Game13Move::Pass: return std::max(draw(round.startingFishCountMinValue, round.startingFishCountMaxValue), 0);
    // No more can leave than are there: a draw of 5 with 3 under the leaf becomes 3, so the count
    // cannot go below 0.
    default: return std::clamp(draw(round.fishUpdateCountMinValue, round.fishUpdateCountMaxValue), 0, fishCount);
  }
}

// An answer of 9 for 7 fish gives 1 - 0.4 = 0.6. From five off, either way, the share is 0.
float AnswerShare(int answer, int fishCount) { return 1 - std::min(1.f, 0.2f * std::abs(answer - fishCount)); }

// Gives a reference, so that `SubEvent` can add to the matching count in place.
int& Game13EventRecord::CountOf(Game13Move move) {
  switch (move) {
    case Game13Move::NormalIn: return normalIn;
    case Game13Move::NormalOut: return normalOut;
    case Game13Move::FrightOut: return frightOut;
    case Game13Move::RandomOut: return randomOut;
    case Game13Move::Pass: return pass;
  }
  throw std::out_of_range("move");
}

Game13RoundConfig::Game13RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      startingFishCountMinValue(GetInt("StartingFishCountMinValue")),
      startingFishCountMaxValue(GetInt("StartingFishCountMaxValue")),
      fishUpdateCountMinValue(GetInt("FishChangeCountMinValue")),
      fishUpdateCountMaxValue(GetInt("FishChangeCountMaxValue")),
      fishSpeedMinValue(GetFloat("FishChangSpeedMinValue")),
      fishSpeedMaxValue(GetFloat("FishChangSpeedMaxValue")),
      fishUnderLotusCountMaxValue(GetInt("MaxFish")) {
  Require(0 <= startingFishCountMinValue && startingFishCountMinValue <= startingFishCountMaxValue,
          "a range of starting fish");
  Require(0 <= fishUpdateCountMinValue && fishUpdateCountMinValue <= fishUpdateCountMaxValue, "a range of moved fish");
  // The lower limit must be above 0 because `MoveTo` divides the distance by the speed.
  Require(0 < fishSpeedMinValue && fishSpeedMinValue <= fishSpeedMaxValue, "fish that swim");
  Require(fishUnderLotusCountMaxValue >= 1, "room under the leaf");
  std::vector<std::vector<Game13EventType>> orders;
  // The parser throws on bad text. Caught here, that is reported through `Require`, like the other
  // bad values of a row.
  try {
    orders = ParseEventOrders(GetString("ChangOrder"));
  } catch (const std::exception&) {
    Require(false, "orders of two events or more, each from 0 to 3");
  }
  // One alternative is picked as the row is read, so the order of events is fixed for as long as
  // this config lives.
  eventTypes = Random::Shared().Pick(orders);
}

// The pond

void Game13Fish::Dress(const SpritePtr& bodySprite, const SpritePtr& tailSprite) {
  body->SetSprite(bodySprite);
  tail->SetSprite(tailSprite);
}

void Game13Fish::Show(float wagSeconds) {
  canvasGroup->SetAlpha(1);
  Tween::Of(tail).Kill();
  tail->Host()->SetRotation(-18);
  // Half of `wagSeconds` goes into the swing from -18 to 18 and half into the way back. The tween
  // has no end of its own, so `Hide` or the next `Show` must kill it.
  Tween::Rotate(tail, 18, wagSeconds / 2).Ease(Ease::InOutSine).Loops(Tween::kForever, LoopType::Yoyo);
}

void Game13Fish::Hide() {
  canvasGroup->SetAlpha(0);
  Tween::Of(tail).Kill();
}

void Game13Fish::PlaceFacing(Vec2 from, Vec2 to) {
  Host()->SetPosition(from);
  const Vec2 way = to - from;
  // `atan2` measures from the x axis, while a rotation of 0 stands for heading up, hence the 90
  // taken off: a way of (0, 1) gives 0 and (1, 0) gives -90. Two equal points have no direction,
  // and the fish keeps its rotation.
  if (glm::length(way) > 0) Host()->SetRotation(std::atan2(way.y, way.x) * 180 / std::numbers::pi_v<float> - 90);
}

Routine Game13Fish::MoveTo(Vec2 from, Vec2 to, float speed) {
  HOTFIX_ROUTINE(from, to, speed);
  PlaceFacing(from, to);
  // The time follows from the distance, so that fish with different ways swim equally fast: 300
  // units at 100 a second take 3 seconds.
  co_await Over(glm::distance(from, to) / speed,
                [this, from, to](float t) { Host()->SetPosition(from + (to - from) * t); });
}

Routine Game13Stone::Fall(std::function<void()> touchWater, float seconds) {
  co_await Over(seconds, [this](float t) {
    canvasGroup->SetAlpha(t);
    // Shrinks from 3 to 1 as it falls; half way it is 3 - 2 * 0.5 = 2.
    Host()->SetScale(kStoneStartScale + (1 - kStoneStartScale) * t);
  });
  // Called between the two phases, when the stone is fully visible and at scale 1. The fade goes
  // on while the splash plays out.
  touchWater();
  co_await Over(seconds, [this](float t) { canvasGroup->SetAlpha(1 - t); });
}

// The ripple returns itself to `pool` at the end, so the caller neither waits for it nor releases
// it. The pool has to outlive the routine.
void Game13Ripple::Show(ObjectPool<Ref<Game13Ripple>>* pool) { StartRoutine(ShowEnumerator(pool)); }

Routine Game13Ripple::ShowEnumerator(ObjectPool<Ref<Game13Ripple>>* pool) {
  showCoroutineRunning = false;
  co_await NextFrame();
  showCoroutineRunning = true;
  Host()->SetScale(0);
  canvasGroup->SetAlpha(0.5f);
  const float seconds = Random::Shared().Range(0.5f, 1.5f);
  const float halfPi = std::numbers::pi_v<float> / 2;
  // A quarter of a sine wave, fast at first and slow at the end: half way through the time, the
  // scale is already about 0.71.
  co_await Over(seconds, [this, halfPi](float t) { Host()->SetScale(std::sin(t * halfPi)); });
  // The cosine does the reverse, so the ring keeps most of its alpha at first and loses it quickly
  // at the end.
  co_await Over(seconds, [this, halfPi](float t) { canvasGroup->SetAlpha(0.5f * std::cos(t * halfPi)); });
  if (showCoroutineRunning) pool->Release(this);
}

// The keypad

void Game13Button::OnPointerClick(const PointerEvent&) {
  // The lesson's keys only show.
  if (const Ref<Game13> game = GetComponentInParent<Game13>()) game->OnButtonClick(this);
}

// Press and release only drive the circle around the key; the digit is typed by the click.
void Game13InputNumber::OnPointerDown(const PointerEvent&) {
  if (const Ref<Game13> game = GetComponentInParent<Game13>()) game->ShowPointerCircle(this);
}

void Game13InputNumber::OnPointerUp(const PointerEvent&) {
  if (const Ref<Game13> game = GetComponentInParent<Game13>()) game->HidePointerCircle();
}

// The answer so far lives in the shown text, so what `SetDisplay` writes is what `Grade` reads.
const std::string& Game13::Typed() const { return displayText->GetText(); }

Ref<SceneObject> Game13::Key(Game13InputButtonType type) const {
  for (const Ref<Game13InputButton>& button : inputButtons) {
    if (button->type == type) return button->Host();
  }
  return nullptr;
}

void Game13::OnButtonClick(const Ref<Game13Button>& button) {
  HOTFIX(button);
  if (!IsAnswering()) return;
  if (const auto number = button.As<Game13InputNumber>()) {
    PlaySound(kKeySound);
    SetDisplay(Typed() + number->text->GetText());
  } else if (const auto key = button.As<Game13InputButton>()) {
    // Submit comes before the check for an empty text, as `Grade` makes that check itself.
    if (key->type == Game13InputButtonType::Submit) return Grade();
    // Keys other than Submit take off the last digit. With no digit left, `size() - 1` would wrap
    // around.
    if (Typed().empty()) return;
    PlaySound(kKeySound);
    SetDisplay(Typed().substr(0, Typed().size() - 1));
  } else {
    throw std::out_of_range("button");
  }
}

/// At most four digits; Backspace and Submit are dimmed while there are none.
void Game13::SetDisplay(std::string text) {
  // The cut drops the newest digit: a 5 typed after 1234 leaves 1234. It also keeps the number
  // that `Grade` parses well inside the range of an `int`.
  if (text.size() > kMostDigits) text.resize(kMostDigits);
  displayText->SetText(text);
  const Color tint = Color::White().WithAlpha(text.empty() ? kDimmedAlpha : 1);
  for (const Ref<Game13InputButton>& button : inputButtons)
    Tween::Tint(button->icon, tint, kIconFadeSeconds).RealTime();
}

void Game13::ShowPointerCircle(const Ref<Game13InputNumber>& inputNumber) {
  HOTFIX(inputNumber);
  if (!IsAnswering()) return;
  // All keys share one circle, so growth begun for an earlier key has to end before the circle
  // moves to this one.
  HidePointerCircle();
  const Ref<SceneObject> key = inputNumber->text->Host();
  pointerCircle->SetPosition(key->WorldRect().Center());
  // The larger side counts, so the circle reaches past the text both ways: 60 by 80 gives a side
  // of 120.
  const float side = kCircleShare * std::max(key->Size().x, key->Size().y);
  Tween::Value(pointerCircle, 0.f, side, kCircleSeconds,
               [circle = pointerCircle](float size) { circle->SetSize(Vec2(size)); });
}

void Game13::HidePointerCircle() {
  // The tween is killed first, or its next step would undo the size of 0.
  Tween::Of(pointerCircle).Kill();
  pointerCircle->SetSize(Vec2(0));
}

/// Each fish off takes a fifth of the round's score; only the exact count is right.
void Game13::Grade() {
  // An empty text holds no number to parse, and a second Submit must not score the same round
  // again.
  if (Typed().empty() || isRoundOver) return;
  const int answer = ParseInt(Typed());
  roundCorrect = answer == fishCount;
  GradeAnswer(AnswerShare(answer, fishCount), roundCorrect);
  if (roundCorrect) {
    GetGameNode()->gameResult->PlayCorrectResult();
  } else {
    GetGameNode()->gameResult->PlayIncorrectResult();
  }
  isRoundOver = true;
}

// The stages

Routine Game13::EarlyInit() {
  HOTFIX_ROUTINE();
  const Ref<Game13ScriptableObject> pond = scriptableObject.As<Game13ScriptableObject>();
  // The group carries the leaf's collider, which `InsideLeaf` reads, and the decorations, so it
  // must exist before the level fades in or a fish picks a place.
  elementGroup = Instantiate(pond->elementGroup, elementGroupContainer);
  elementGroup->Host()->FillParent();
  background->SetGradient(pond->backgroundGradient);
  inputAreaBackground->SetColor(pond->inputAreaBackgroundColor);
  co_return;
}

Routine Game13::Init() {
  HOTFIX_ROUTINE();
  // Bodies and tails are paired by index, and what the longer list has over is left out: 5 bodies
  // and 4 tails make 4 looks.
  for (size_t index = 0; index < std::min(fishBodies.size(), fishTails.size()); ++index)
    fishSpriteModels.push_back({fishBodies[index], fishTails[index]});
  // A fish is dressed at random whenever it is taken and hidden when it is given back, so a reused
  // one stays unseen until `Show`. That lets callers try out places for it first.
  fishPool = std::make_unique<ObjectPool<Ref<Game13Fish>>>([this] { return Instantiate(fishPrefab, fishContainer); },
                                                           [this](Ref<Game13Fish>& fish) {
                                                             const Game13FishSpriteModel& look =
                                                                 Random::Shared().Pick(fishSpriteModels);
                                                             fish->Dress(look.body, look.tail);
                                                           },
                                                           [](Ref<Game13Fish>& fish) { fish->Hide(); });
  ripplePool =
      std::make_unique<ObjectPool<Ref<Game13Ripple>>>([this] { return Instantiate(ripplePrefab, rippleContainer); });
  // A stone just taken becomes the last sibling, and so is drawn over those used before it.
  stonePool = std::make_unique<ObjectPool<Ref<Game13Stone>>>(
      [this] { return Instantiate(stonePrefab, stoneContainer); },
      [](Ref<Game13Stone>& stone) { stone->Host()->SetAsLastSibling(); });
  // The same tint that `SetDisplay` gives for an empty text, set here without a fade.
  for (const Ref<Game13InputButton>& button : inputButtons)
    button->icon->SetColor(Color::White().WithAlpha(kDimmedAlpha));
  for (const Ref<Game13InputNumber>& number : inputNumbers) number->underline->SetColor(Color::White());
  GetGameNode()->FitAbove(stage, keypadRoom);
  // Its loop has no end, so it is started on the side; awaiting it would hold up `Init` for good.
  StartRoutine(RaiseRipples());
  co_return;
}

/// A ring on the water every three to four seconds, anywhere below the top bar.
Routine Game13::RaiseRipples() {
  while (true) {
    co_await WaitSeconds(Random::Shared().Range(3.f, 4.f));
    RaiseRipple(Rects::RandomInside(GetGameNode()->GameSafeArea()));
  }
}

void Game13::RaiseRipple(Vec2 worldPoint) {
  const Ref<Game13Ripple> ripple = ripplePool->Get();
  ripple->Host()->SetPosition(worldPoint);
  ripple->Show(ripplePool.get());
}

Routine Game13::LevelEnter() {
  HOTFIX_ROUTINE();
  co_await FadeDecorations(false);
  for (const Ref<AI::CircleFloater2D>& floater : elementGroup->circleFloater2DOwners) {
    // Origin and target are set before `floating` is switched on, and only after the fade in.
    floater->SetOriginToCurrent();
    floater->UpdateTarget();
    floater->floating = true;
  }
  co_await CommonEnter();
}

Routine Game13::LevelExit() {
  HOTFIX_ROUTINE();
  // The fish have to be out before the floaters stop and the leaf fades away.
  co_await CommonExit();
  for (const Ref<AI::CircleFloater2D>& floater : elementGroup->circleFloater2DOwners) floater->floating = false;
  co_await FadeDecorations(true);
}

/// Every decoration fades at once, each after a wait of its own.
Routine Game13::FadeDecorations(bool reverse) {
  float longest = 0;
  for (const Ref<Game13CanvasGroupOwner>& owner : elementGroup->canvasGroupOwners) {
    const float wait = Random::Shared().Range(0.5f, 1.5f), seconds = Random::Shared().Range(1.f, 1.5f);
    const float from = reverse ? owner->enableAlpha : owner->disableAlpha;
    const float to = reverse ? owner->disableAlpha : owner->enableAlpha;
    Tween::Value(owner->canvasGroup->Host(), from, to, seconds, [group = owner->canvasGroup](float alpha) {
      group->SetAlpha(alpha);
    }).Delay(wait);
    longest = std::max(longest, wait + seconds);
  }
  // The tweens are not awaited one by one; the largest sum of wait and length covers them all.
  // With 0.5 + 1.4 and 1.2 + 1, that is 2.2 seconds.
  co_await WaitSeconds(longest);
}

Routine Game13::CommonEnter() {
  HOTFIX_ROUTINE();
  eventRecords.clear();
  fishCount = 0;
  co_await StartingFishEnterAndSoOn();
  const std::vector<Game13EventType>& events = Round().eventTypes;
  for (int index = 0; index < std::ssize(events); ++index) {
    // Awaited, so events never overlap, and each starts from the count that the one before has
    // settled.
    co_await DoEvent(events[index], EventSpeed(Round(), index, std::ssize(events)));
    co_await NextFrame();
  }
  // `Grade` refuses to work while `isRoundOver` is set, so both flags are cleared before the
  // keypad shows.
  roundCorrect = isRoundOver = false;
  SetDisplay("");
  inputArea->SetActive(true);
  // The keys take taps once they stand still.
  inputArea->SetAnchoredPosition({0, -inputArea->Size().y});
  co_await Tween::MoveAnchoredY(inputArea, 0, kKeypadSeconds).Ease(Ease::OutCubic);
}

/// The first fish swim in from the left and stay under the leaf; then they count, all at once.
Routine Game13::StartingFishEnterAndSoOn() {
  HOTFIX_ROUTINE();
  const int count =
      std::min(Random::Shared().Range(Round().startingFishCountMinValue, Round().startingFishCountMaxValue + 1),
               Round().fishUnderLotusCountMaxValue);
  std::vector<Ref<Game13Fish>> arrived;
  std::vector<Routine> swims;
  const float speed = WidthsToUnits(Round().fishSpeedMinValue);
  for (int index = 0; index < count; ++index) {
    const Ref<Game13Fish> fish = TakeFish();
    const Vec2 to = InsideLeaf();
    Vec2 from;
    // Only the start is drawn again, once a frame, until the fish overlaps none of those before
    // it. These swim on meanwhile, which clears the starting area.
    while (true) {
      from = Rects::RandomInside(LOCATOR_LEFT);
      fish->PlaceFacing(from, to);
      if (std::ranges::none_of(arrived,
                               [&fish](const auto& other) { return Rects::OverLaps(fish->Host(), other->Host()); }))
        break;
      co_await NextFrame();
    }
    fish->Show(Random::Shared().Range(0.5f, 1.f));
    arrived.push_back(fish);
    swims.push_back(StartRoutine(fish->MoveTo(from, to, speed)));
  }
  co_await WaitUntil{[&swims] { return AllFinished(swims); }};
  // `MoveTo`, unlike `Swim`, touches neither the count nor the pool, so both are settled here for
  // the whole group.
  fishCount += count;
  fishPool->Release(arrived);
}

Routine Game13::DoEvent(Game13EventType eventType, float speed) {
  HOTFIX_ROUTINE(eventType, speed);
  // The moves of an event share this record, each adding to its own count, so it is stored only
  // when all of them have ended.
  eventRecord = {eventType};
  std::vector<Routine> running;
  for (const Game13Move move : MovesOf(eventType))
    running.push_back(StartRoutine(move == Game13Move::FrightOut ? DropStone(speed) : SubEvent(move, speed)));
  co_await WaitUntil{[&running] { return AllFinished(running); }};
  eventRecords.push_back(eventRecord);
}

/// A stone falls; where it touches the water a ring spreads, the screen shakes and hidden fish flee at twice the speed.
Routine Game13::DropStone(float speed) {
  const Ref<Game13Stone> stone = stonePool->Get();
  const Vec2 point = Rects::RandomInside(LOCATOR_STONE);
  stone->Host()->SetPosition(point);
  // The callback fills this in through a reference, which stays valid because `Fall` is awaited
  // here.
  Routine fright;
  co_await stone->Fall([this, point, speed, &fright] {
    PlaySound(kSplashSound);
    GetGameNode()->PlayEffect(EffectTypes::Position);
    RaiseRipple(point);
    fright = StartRoutine(SubEvent(Game13Move::FrightOut, 2 * speed));
  });
  stonePool->Release(stone);
  // The stone is back in the pool by now, but the fish may still be fleeing. `DoEvent` waits for
  // this routine, and so for them as well.
  co_await WaitUntil{[&fright] { return !fright.IsRunning(); }};
}

Routine Game13::SubEvent(Game13Move move, float speed) {
  HOTFIX_ROUTINE(move, speed);
  // The draw and the deduction happen with no `co_await` between them, so two moves cannot claim
  // the same fish. With 3 hidden, a move that takes 2 leaves at most 1 for the next.
  const int moved = DrawMoved(move, Round(), fishCount, Random::Shared());
  eventRecord.CountOf(move) += moved;
  // Those that leave are gone from the count as they set off; those that come in count as each arrives.
  if (move != Game13Move::NormalIn) fishCount += CountChange(move, moved);
  std::vector<Ref<Game13Fish>> swimming;
  std::vector<Routine> swims;
  const float unitsPerSecond = WidthsToUnits(speed);
  for (int index = 0; index < moved; ++index) {
    const Ref<Game13Fish> fish = TakeFish();
    co_await EndOfFrame();
    const Vec2 fixed = FixedEnd(move);
    std::pair<Vec2, Vec2> ends;
    // Tries another free end each frame until the fish overlaps none of this move's fish still
    // under way. Leaving fish keep their start under the leaf and only change heading; they get
    // clear as the earlier ones swim off.
    while (true) {
      ends = Ends(move, fixed);
      fish->PlaceFacing(ends.first, ends.second);
      if (std::ranges::none_of(swimming,
                               [&fish](const auto& other) { return Rects::OverLaps(fish->Host(), other->Host()); }))
        break;
      co_await NextFrame();
    }
    fish->Show(move == Game13Move::FrightOut ? Random::Shared().Range(1.f, 2.f) : Random::Shared().Range(0.5f, 1.f));
    swimming.push_back(fish);
    swims.push_back(StartRoutine(Swim(fish, ends.first, ends.second, unitsPerSecond, move, &swimming)));
  }
  // The `Swim` routines hold a pointer to the local `swimming`, so this routine must not end
  // before they do.
  co_await WaitUntil{[&swims] { return AllFinished(swims); }};
}

Routine Game13::Swim(Ref<Game13Fish> fish, Vec2 from, Vec2 to, float speed, Game13Move move,
                     std::vector<Ref<Game13Fish>>* swimming) {
  co_await fish->MoveTo(from, to, speed);
  // Off the list before it goes back to the pool, or `SubEvent` would go on comparing places with
  // a fish that may be in use elsewhere. `CommonExit` checks no overlaps and passes null.
  if (swimming) std::erase(*swimming, fish);
  // Counted on arrival, so a move that starts meanwhile cannot draw on fish that are still on
  // their way.
  if (move == Game13Move::NormalIn) ++fishCount;
  fishPool->Release(fish);
}

// The end that stays put while `SubEvent` looks for a clear place: the goal for `NormalIn` and
// `Pass`, the start for the others. `Ends` relies on the same split.
Vec2 Game13::FixedEnd(Game13Move move) const {
  switch (move) {
    case Game13Move::NormalIn: return InsideLeaf();
    case Game13Move::Pass: return Rects::RandomInside(LOCATOR_IRRELEVANT_RIGHT);
    default: return InsideLeaf();
  }
}

// The first point is the start and the second the goal. The end other than `fixed` is new at each
// call, which is what makes a retry useful.
std::pair<Vec2, Vec2> Game13::Ends(Game13Move move, Vec2 fixed) const {
  switch (move) {
    case Game13Move::NormalIn: return {Rects::RandomInside(LOCATOR_LEFT), fixed};
    case Game13Move::NormalOut: return {fixed, Rects::RandomInside(LOCATOR_RIGHT)};
    case Game13Move::FrightOut: return {fixed, Rects::RandomInside(LOCATOR_DOWN)};
    case Game13Move::RandomOut:
      // Up or down is decided for each fish by itself, and again at each retry.
      return {fixed, Rects::RandomInside(Random::Shared().Chance(0.5f) ? LOCATOR_UP : LOCATOR_DOWN)};
    case Game13Move::Pass: return {Rects::RandomInside(LOCATOR_IRRELEVANT_LEFT), fixed};
  }
  throw std::out_of_range("move");
}

/// The keypad goes; the fish still hidden swim out, one by one under their count after a wrong answer.
Routine Game13::CommonExit() {
  HOTFIX_ROUTINE();
  HidePointerCircle();
  inputArea->SetActive(false);
  SetDisplay("");
  co_await GetGameNode()->gameResult->WaitForGameResultCommonAnimationCompleted();

  // Takes the count and clears it in one step. The fish swim out as `NormalOut`, for which `Swim`
  // changes no count.
  const int count = std::exchange(fishCount, 0);
  std::vector<std::pair<Ref<Game13Fish>, std::pair<Vec2, Vec2>>> leaving;
  // All the fish are shown under the leaf before the first sets off, so the whole answer is in
  // view.
  for (int index = 0; index < count; ++index) {
    const Ref<Game13Fish> fish = TakeFish();
    const std::pair<Vec2, Vec2> ends{InsideLeaf(), Rects::RandomInside(LOCATOR_RIGHT)};
    fish->PlaceFacing(ends.first, ends.second);
    fish->Show(Random::Shared().Range(0.5f, 1.f));
    leaving.emplace_back(fish, ends);
  }
  // The flag is also false when nothing has been graded, so a round that ends without an answer
  // shows the count too.
  const bool showsCount = !roundCorrect;
  if (showsCount) {
    restFishCountTipsText->SetText(std::to_string(count));
    restFishCountTips->SetActive(true);
    restFishCountTips->SetScale(0);
    co_await Tween::Scale(restFishCountTips, 1, kTipSeconds).Ease(Ease::OutBack);
  }
  std::vector<Routine> swims;
  const float speed = WidthsToUnits(Round().fishSpeedMaxValue);
  for (const auto& [fish, ends] : leaving) {
    // Half a second before each fish spreads 6 of them over 3 seconds; after a right answer they
    // all set off together.
    if (showsCount) co_await WaitSeconds(kRevealStepSeconds);
    swims.push_back(StartRoutine(Swim(fish, ends.first, ends.second, speed, Game13Move::NormalOut, nullptr)));
  }
  co_await WaitUntil{[&swims] { return AllFinished(swims); }};
  if (showsCount) {
    co_await Tween::Scale(restFishCountTips, 0, kTipSeconds).Ease(Ease::InBack);
    restFishCountTips->SetActive(false);
    restFishCountTipsText->SetText("");
  }
}

Ref<Game13Fish> Game13::TakeFish() { return fishPool->Get(); }

Vec2 Game13::InsideLeaf() const {
  return Zorl::UnityCoreModule::Collider2DExtension::RandomInside(elementGroup->lotusLeaf0PolygonCollider2D);
}

float Game13::WidthsToUnits(float widthsPerSecond) const {
  // Speeds are given in widths of the game node: 0.2 on a node 1000 units wide is 200 units a
  // second.
  return widthsPerSecond * GetGameNode()->Host()->WorldRect().width;
}

}  // namespace Games
