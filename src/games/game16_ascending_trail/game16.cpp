/*
 * Runs rounds in which a pointer is dragged through drifting, labelled shapes in a fixed order.
 * CommonEnter works out the free area, lets PlaceElements choose centres, tilts and one common
 * size, creates the elements and opens the round for input. The pointer's collider then reports
 * contacts to OnPointerEnterItem, which compares the element's Value with _index and starts its
 * right or wrong animation. previousItemEntered, shared by the touch and move handlers, keeps one
 * long touch from being judged twice. CommonExit shows the result and destroys the elements. Init
 * has to run first, since it picks the template and gives the pointer its game.
 */
#include "games/game16_ascending_trail/game16.h"

#include <cmath>
#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "games/framework/floater.h"
#include "games/framework/game_node.h"
#include "widgets/animation/common_animation_new.h"
#include "zorl/core/chinese_number_formatter.h"

REFLECT(Games::Game16Item, HotFixBaseInheritMono, canvasGroup, correctIconCanvasGroup, incorrectIconCanvasGroup, ca,
        containerCA, text, chineseNumeralText)
REFLECT(Games::Game16Pointer, HotFixBaseInheritMono, eventReceiver, canvasGroup, circleCollider, ca)
REFLECT(Games::Game16, Games::Game, itemPrefabs, pointer, hintCanvasGroup, hints, itemsContainer, fireflies,
        pointerHangoverPrefab, pointerHangoversContainer)

namespace Games {
namespace {

constexpr auto kCleanRoundsRule = GameMedalRule::Rule1021;

/// The elements keep this far from the sides and the bottom of the play area.
constexpr float kSideMargin = 70, kBottomMargin = 40;
/// Each shrink takes this share of the template's size, after this many failed tries; below the floor it stops.
constexpr float kShrinkStep = 0.01f, kSmallestMultiplier = 0.6f;
constexpr int kTriesBeforeShrink = 101;
constexpr float kMostTilt = 10;
/// The outlines keep this many pointer radii apart.
constexpr float kSpacingRadii = 5;
/// An element touched last counts again once the pointer is this share of its mean size away.
constexpr float kProtectionMultiplier = 0.25f;
constexpr Vec2 kHintOffset{50, 100};
constexpr float kPointerSize = 50, kPointerAlpha = 0.65f;
constexpr float kMarkSeconds = 0.05f;
constexpr float kPulseSeconds = 0.2f, kPulseScale = 0.8f, kWrongMarkSeconds = 1, kMarkFadeSeconds = 0.5f;

Vec2 Turned(Vec2 point, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  return {point.x * std::cos(radians) - point.y * std::sin(radians),
          point.x * std::sin(radians) + point.y * std::cos(radians)};
}

/// The bounds of the element's rectangle, turned.
Rect TurnedBounds(Vec2 size, Vec2 centre, float degrees) {
  // The bounds grow with the tilt: 130 by 130 turned by 10 degrees needs about 151 each way.
  Vec2 low(INFINITY), high(-INFINITY);
  for (const Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
    const Vec2 point = centre + Turned(corner * size / 2.f, degrees);
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return Rect::FromCorners(low, high);
}

}  // namespace

// The enum's order is the order in which the notations take turns, and a count of n uses the first
// n. The count must not be zero; Game16RoundConfig refuses such a row.
Game16NumberFormat FormatOf(int value, int formatCount) { return static_cast<Game16NumberFormat>(value % formatCount); }

// The remainder picks the notation and the quotient the place within it: value 5 with four
// notations gives 5 % 4 = 1, the Arabic numerals, and 5 / 4 = 1, so the label is 2.
std::string LabelOf(int value, int formatCount) {
  const int place = value / formatCount;
  switch (FormatOf(value, formatCount)) {
    case Game16NumberFormat::EnglishCapitalLetter: return std::string(1, static_cast<char>('A' + place));
    case Game16NumberFormat::ArabicNumeral: return std::to_string(place + 1);
    case Game16NumberFormat::ChineseNumeral: return Zorl::CoreModule::ChineseNumberFormatter::ToString(place + 1, true);
    case Game16NumberFormat::EnglishSmallLetter: return std::string(1, static_cast<char>('a' + place));
  }
  return "";
}

Geometry::Figure PlacedOutline(const Game16Layout& layout, Vec2 centre, float angle, float multiplier) {
  Geometry::Figure figure{{}, true};
  for (const Vec2 point : layout.outline) figure.points.push_back(centre + Turned(point * multiplier, angle));
  return figure;
}

// Draws random centres for one element at a time and keeps the first that fits the area and clears
// its neighbours. The multiplier is shared: when a later element forces a shrink, those already
// placed are measured at the new size too, at their old centres and tilts.
Game16Placement PlaceElements(const Game16Layout& layout, int count, Random& random) {
  Game16Placement placement;
  const auto fits = [&](Vec2 centre, float angle) {
    const Rect bounds = TurnedBounds(layout.size * placement.sizeMultiplier, centre, angle);
    const Rect& area = layout.area;
    return bounds.x >= area.x && bounds.y >= area.y && bounds.Max().x <= area.Max().x && bounds.Max().y <= area.Max().y;
  };
  // How far the element would be from the nearest one already placed.
  const auto clearance = [&](Vec2 centre, float angle) {
    const Geometry::Figure figure = PlacedOutline(layout, centre, angle, placement.sizeMultiplier);
    // Stays infinite for the first element, which therefore passes any spacing.
    float nearest = INFINITY;
    for (size_t other = 0; other < placement.centres.size(); ++other) {
      const Geometry::Figure placed =
          PlacedOutline(layout, placement.centres[other], placement.angles[other], placement.sizeMultiplier);
      nearest = std::min(nearest, figure.DistanceTo(placed));
    }
    return nearest;
  };
  for (int element = 0; element < count; ++element) {
    float angle = random.Range(-kMostTilt, kMostTilt);
    std::optional<Vec2> found, freest;
    float freestClearance = -1;
    for (int failed = 0; !found;) {
      const Rect& area = layout.area;
      const Vec2 centre{random.Range(area.x, area.Max().x), random.Range(area.y, area.Max().y)};
      if (fits(centre, angle)) {
        const float room = clearance(centre, angle);
        if (room >= layout.spacing) {
          found = centre;
          break;
        }
        // Remembers the best of the tries that were too close, in case the size can shrink no
        // more.
        if (room > freestClearance) freestClearance = room, freest = centre;
      }
      if (++failed < kTriesBeforeShrink) continue;
      failed = 0;
      // Stopping at the floor bounds the number of tries: about forty steps lead from 1 to 0.6,
      // and they are shared by the whole round.
      if (placement.sizeMultiplier - kShrinkStep < kSmallestMultiplier) {
        // The row promised that the elements fit; a crowded draw takes the best of its tries rather than hang.
        found = freest.value_or(area.Center());
        break;
      }
      placement.sizeMultiplier -= kShrinkStep;
      // The element keeps its tilt in the screen's plane, drawn anew.
      angle = random.Range(-kMostTilt, kMostTilt);
      // The clearances found so far belong to the old size and tilt, so they can't be compared
      // with the next ones.
      freest.reset();
      freestClearance = -1;
    }
    placement.centres.push_back(*found);
    placement.angles.push_back(angle);
  }
  return placement;
}

Game16RoundConfig::Game16RoundConfig(const Json& row)
    : RoundNegativeRoundConfig(row),
      NumberFormatCount(GetInt("ElementTypeCount")),
      NumberCount(GetInt("ElementCount")) {
  // A count of zero would divide by zero in FormatOf and LabelOf, and one above four would reach
  // values that the enum lacks.
  Require(NumberFormatCount >= 1 && NumberFormatCount <= 4, "one to four notations");
  Require(NumberCount >= 1 && NumberCount <= 26 * NumberFormatCount, "the letters run from A to Z at most");
  Require(NumberCount <= kMostElements, "the elements fit the smallest play area");
}

// An element

void Game16Item::OnCreate() {
  circleFloater2D = GetComponent<AI::CircleFloater2D>();
  polygonCollider2D = GetComponent<PolygonCollider2D>();
}

void Game16Item::SetLabel(int newValue, int formatCount) {
  Value = newValue;
  Host()->SetName(std::to_string(newValue));
  const bool isChinese = FormatOf(newValue, formatCount) == Game16NumberFormat::ChineseNumeral;
  text->SetText(isChinese ? "" : LabelOf(newValue, formatCount));
  chineseNumeralText->SetText(isChinese ? LabelOf(newValue, formatCount) : "");
}

void Game16Item::DoScale() {
  HOTFIX();
  scaling.Stop();
  Tween::Of(Host()).Kill();
  scaling = StartRoutine(DoScaleEnumerator());
}

Routine Game16Item::DoScaleEnumerator() {
  Scaling = true;
  // The pulse starts from the round's scale, not from 1: a rest scale of 0.9 dips to 0.72 and
  // returns to 0.9.
  const Vec3 size(restScale, restScale, 1);
  co_await Tween::Scale(Host(), size * Vec3(kPulseScale, kPulseScale, 1), kPulseSeconds).Ease(Ease::Linear);
  co_await Tween::Scale(Host(), size, kPulseSeconds).Ease(Ease::Linear);
  Scaling = false;
}

void Game16Item::Correct() {
  HOTFIX();
  shaking.Stop();
  containerCA->Stop();
  // The stopped routine can no longer clear the flag, and OnPointerEnterItem ignores an element
  // while it is set.
  Shaking = false;
  correctIconCanvasGroup->SetAlpha(1);
  incorrectIconCanvasGroup->SetAlpha(0);
  WasCorrect = true;
}

void Game16Item::Incorrect() {
  HOTFIX();
  shaking.Stop();
  containerCA->Stop();
  shaking = StartRoutine(IncorrectEnumerator());
}

Routine Game16Item::IncorrectEnumerator() {
  Shaking = true;
  Game::GetGameNode()->PlayEffect(EffectTypes::Color);
  correctIconCanvasGroup->SetAlpha(0);
  incorrectIconCanvasGroup->SetAlpha(1);
  containerCA->PlayPoint();
  co_await WaitUntil([this] { return !containerCA->IsPlaying(); });
  // Cleared when the shake ends, before the wrong mark goes, so the element can be judged again
  // while the mark still shows.
  Shaking = false;
  co_await WaitSeconds(kWrongMarkSeconds);
  Tween::Fade(incorrectIconCanvasGroup->Host(), 0, kMarkFadeSeconds);
  // An element collected earlier gets its right mark back after a mistaken second touch.
  if (WasCorrect) Tween::Fade(correctIconCanvasGroup->Host(), 1, kMarkFadeSeconds);
}

void Game16Item::HideMarks() {
  correctIconCanvasGroup->SetAlpha(0);
  incorrectIconCanvasGroup->SetAlpha(0);
}

// The pointer

void Game16Pointer::OnStart() {
  circleCollider->onContactBegin.Add(this, [this](const Ref<Collider2D>& other) {
    if (!game || !game->IsGaming()) return;
    if (const Ref<Game16Item> item = other->GetComponent<Game16Item>()) game->OnPointerEnterItem(item);
  });
}

// Switching off needs `game` to be set, because the receiver is then sized from the game's host;
// Init does that before a round first calls this.
void Game16Pointer::SetActive(bool on) {
  isOn = on;
  if (on) {
    circleCollider->SetEnabled(true);
    // A press must land within twice the pointer's size around it.
    eventReceiver->SetSize(Vec2(2 * kPointerSize));
    eventReceiver->SetLocalPosition({0, 0});
    canvasGroup->SetAlpha(kPointerAlpha);
    return;
  }
  ca->Stop();
  circleCollider->SetEnabled(false);
  canvasGroup->SetAlpha(0);
  Host()->SetLocalPosition({0, 0});
  // Twice the game's size, so that a press anywhere over the game reaches it wherever the pointer waits.
  eventReceiver->SetLocalPosition({0, 0});
  eventReceiver->SetSize(2.f * game->Host()->Size());
  pointerDown = false;
}

void Game16Pointer::OnPointerDown(const PointerEvent& event) {
  if (!game || !game->Interactable() || !game->IsGaming()) return;
  pointerDown = true;
  if (!isOn) SetActive(true);
  Host()->SetSize(Vec2(kPointerSize));
  Host()->SetPosition(event.position);
  // A release may have left its animation running, so it is stopped before alpha and scale are set
  // back.
  ca->Stop();
  canvasGroup->SetAlpha(kPointerAlpha);
  Host()->SetScale(1);
}

void Game16Pointer::OnDrag(const PointerEvent& event) {
  if (!isOn || !pointerDown || !game->Interactable() || !game->IsGaming()) return;
  Host()->SetPosition(event.position);
  game->OnPointerMoved();
}

void Game16Pointer::OnPointerUp(const PointerEvent&) {
  if (!isOn || !game->Interactable() || !game->IsGaming()) return;
  // The pointer stays on after a release: its collider keeps working, and the next press has to
  // land near it.
  pointerDown = false;
  ca->PlaySize();
  ca->PlayAlpha();
}

void Game16Pointer::Update() {
  if (!pointerDown) return;
  // Time adds up over frames and restarts from zero, so a frame leaves one mark at most: at 20 ms
  // a frame, the third brings 60 ms and leaves one.
  sinceMark += Clock::DeltaTime();
  if (sinceMark < kMarkSeconds) return;
  sinceMark = 0;
  game->LeaveMark(Host()->Position());
}

void Game16::LeaveMark(Vec2 at) {
  const Ref<SceneObject> mark = Instantiate(pointerHangoverPrefab, pointerHangoversContainer);
  mark->SetPosition(at);
  mark->SetActive(true);
  const Ref<CommonAnimationNew> fade = mark->GetComponent<CommonAnimationNew>();
  // The mark removes itself when its animation ends, so nothing has to keep track of it. The
  // action is set before playing starts.
  fade->lastEndAction = {mark, [mark] { mark->Destroy(); }};
  fade->PlayAll();
}

// The game

float Game16::Spacing() const { return kSpacingRadii * pointer->Collider()->Radius(); }

Routine Game16::Init() {
  HOTFIX_ROUTINE();
  // Picked here and not in CommonEnter, so the rounds share one shape, and the size and outline
  // taken from it stay valid.
  itemPrefab = Random::Shared().Pick(itemPrefabs);
  prefabSize = itemPrefab->Host()->Size();
  _points = itemPrefab->GetComponent<PolygonCollider2D>()->points;
  pointer->game = this;
  const Rect screen = Host()->WorldRect();
  for (const Ref<AI::RectFloater2D>& firefly : fireflies) {
    firefly->Host()->SetPosition(
        {Random::Shared().Range(screen.x, screen.Max().x), Random::Shared().Range(screen.y, screen.Max().y)});
    firefly->rect = screen;
    firefly->Host()->SetActive(true);
  }
  _rule1021Count = 0;
  co_return;
}

Routine Game16::CommonEnter() {
  HOTFIX_ROUTINE();
  const Game16RoundConfig& round = Round();
  for (size_t n = 0; n < hints.size(); ++n) hints[n]->SetActive(static_cast<int>(n) < round.NumberFormatCount);
  co_await NextFrame();

  const Rect safe = GetGameNode()->GameSafeArea();
  const Ref<SceneObject> legend = hintCanvasGroup->Host();
  // Puts the legend's upper edge at the top of the safe area; its lower edge then becomes the
  // upper limit for the elements.
  legend->SetPosition({legend->Position().x, safe.Max().y - legend->WorldRect().height / 2});
  hintCanvasGroup->SetAlpha(1);
  const float top = legend->WorldRect().y;
  const Game16Layout layout{
      Rect::FromCorners({safe.x + kSideMargin, safe.y + kBottomMargin}, {safe.Max().x - kSideMargin, top}), prefabSize,
      _points, Spacing()};
  const Game16Placement placement = PlaceElements(layout, round.NumberCount, Random::Shared());
  itemSizeMultiplier = placement.sizeMultiplier;

  for (int value = 0; value < round.NumberCount; ++value) {
    const Ref<Game16Item> item = _items.emplace_back(Instantiate(itemPrefab, itemsContainer));
    // The scale shrinks the outline with the rest.
    item->restScale = itemSizeMultiplier;
    item->Host()->SetScale(itemSizeMultiplier);
    item->Host()->SetRotation(placement.angles[value]);
    item->Host()->SetPosition(placement.centres[value]);
    item->canvasGroup->SetAlpha(0);
    item->HideMarks();
    item->SetLabel(value, round.NumberFormatCount);
    item->Host()->SetActive(true);
  }

  for (const Ref<Game16Item>& item : _items) item->ca->PlayAlpha(0);
  co_await WaitForAll([](const Ref<Game16Item>& item) { return item->ca->IsPlaying(); });
  for (const Ref<Game16Item>& item : _items) {
    // The origin is taken after the element was placed, and drifting begins once the fade-in has
    // ended.
    item->circleFloater2D->SetOriginToCurrent();
    item->circleFloater2D->UpdateTarget();
    item->circleFloater2D->floating = true;
  }

  // Switching off also moves the pointer home and hides it, so this must come before it is put
  // beside the first element and its animation plays.
  pointer->SetActive(false);
  interactable = true;
  _index = _roundIncorrectTime = 0;
  previousItemEntered = nullptr;
  pointer->Host()->SetPosition(_items.front()->Host()->Position() + kHintOffset);
  pointer->ca->PlayAll();
}

Routine Game16::WaitForAll(std::function<bool(const Ref<Game16Item>&)> isPlaying) {
  co_await WaitUntil([this, isPlaying] { return std::ranges::none_of(_items, isPlaying); });
}

void Game16::OnPointerEnterItem(const Ref<Game16Item>& item) {
  HOTFIX(item);
  // A touch during a pulse or a shake is dropped, not kept for later.
  if (!interactable || item->Scaling || item->Shaking) return;
  if (item->Value == _index) {
    item->DoScale();
    // _index moves on here, so this element's Value no longer matches; previousItemEntered is what
    // keeps a return to it from counting as a mistake.
    Correct(1);
    item->Correct();
    previousItemEntered = item;
    return;
  }
  // Coming back over the element touched last, before leaving it well, is not a new touch.
  if (item == previousItemEntered) return;
  Incorrect(1);
  item->Incorrect();
  previousItemEntered = item;
}

void Game16::OnPointerMoved() {
  if (!previousItemEntered) return;
  // A quarter of the mean of width and height at the round's size: 130 by 130 at a multiplier of
  // 0.8 gives 26.
  const float away = (prefabSize.x + prefabSize.y) * 0.5f * itemSizeMultiplier * kProtectionMultiplier;
  if (pointer->Collider()->Distance(previousItemEntered->polygonCollider2D) > away) previousItemEntered = nullptr;
}

void Game16::Correct(int times) {
  Game::Correct(times);
  ++_index;
}

void Game16::Incorrect(int times) {
  Game::Incorrect(times);
  ++_roundIncorrectTime;
}

void Game16::OnTimeOver() { pointer->SetActive(false); }

Routine Game16::CommonExit() {
  HOTFIX_ROUTINE();
  if (IsRoundOver()) {
    // A round counts towards the medal when it was finished without a mistake; the count runs on
    // from round to round until Init.
    if (_roundIncorrectTime == 0) ++_rule1021Count;
    GetGameNode()->gameResult->PlayCorrectResult();
  } else {
    GetGameNode()->gameResult->PlayIncorrectResult();
  }
  co_await GetGameNode()->gameResult->WaitForGameResultCommonAnimationCompleted();

  hintCanvasGroup->SetAlpha(0);
  pointer->SetActive(false);
  interactable = false;
  for (const Ref<Game16Item>& item : _items) {
    item->circleFloater2D->floating = false;
    item->ca->PlayAlpha(1);
  }
  co_await WaitForAll([](const Ref<Game16Item>& item) { return item->ca->IsPlaying(); });
  for (const Ref<Game16Item>& item : _items) item->Host()->Destroy();
  _items.clear();
  // It may still point at an element destroyed just above.
  previousItemEntered = nullptr;
}

void Game16::OnPopulateMedalData(MedalTasks& medals) { medals.AtLeast(kCleanRoundsRule, _rule1021Count); }

}  // namespace Games
