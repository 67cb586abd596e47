/*
 * Plays a lesson in two halves: circles drop in, idle for a moment, and a hand taps the largest,
 * which flies to a star. `Script` cuts one list of circles in two and gives each part to
 * `PlayHalf` with its answer and its star. `SetLively` starts and stops the idling, as a drift for
 * circles that have a `Teaching12Move` and as an animation for the others.
 */
#include <span>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/framework/hand.h"
#include "games/framework/teaching.h"
#include "widgets/animation/common_animation_new.h"

namespace Games {
namespace {

constexpr float kDropHeight = 1000, kDropOvershoot = 50, kDriftSpeed = 80, kFlightSeconds = 0.5f;
/// Places among the circles.
constexpr size_t kFirstHalfCount = 5, kFirstAnswer = 2, kSecondAnswer = 5;

}  // namespace

/// The lesson of the largest number.
class Teaching12 : public Teaching {
  REFLECTED(Teaching12)
};

/// Drifts a circle, which bounces off its parent's edges and off other circles.
class Teaching12Move : public HotFixBaseInheritMono {
 public:
  bool isMoving = false;

 private:
  void OnCreate() override;
  void Update() override;
  /// Mirrors the heading, unless it already leads away from what lies in that direction.
  void BounceOff(Vec2 direction);

  // Stays at length 1, through the cosine and sine in `OnCreate` and through mirroring, so
  // `kDriftSpeed` alone sets the speed.
  Vec2 heading{0, 1};

  REFLECTED(Teaching12Move)
};

/// A circle with a number. It idles in its place unless it has a `Teaching12Move`.
class Teaching12Item : public HotFixBaseInheritMono {
 public:
  void Drop();
  void SetLively(bool isLively);
  void Exit();

  Ref<Image> icon;

 private:
  Ref<CommonAnimationNew> defaultAnim;

  REFLECTED(Teaching12Item)
};

/// Twice, circles drop in and the hand sends the largest number to a star.
class Teaching12Step1 : public Step {
  using Items = std::span<const Ref<Teaching12Item>>;

  Routine Script() override;
  Routine PlayHalf(Items items, Ref<Teaching12Item> answer, Ref<SceneObject> star);

  // The first `kFirstHalfCount` circles play in the first half, and the rest in the second.
  std::vector<Ref<Teaching12Item>> teaching12Items;
  Ref<Hand> hand;
  Color rightColor;
  std::vector<Ref<SceneObject>> stars;
  /// The ring around the star that is being earned.
  Ref<SceneObject> cir;

  REFLECTED(Teaching12Step1)
};

void Teaching12Move::OnCreate() {
  HOTFIX();
  const float angle = glm::radians(Random::Shared().Range(0.f, 360.f));
  heading = {std::cos(angle), std::sin(angle)};
  GetComponent<Collider2D>()->onContactBegin.Add(this, [this](const Ref<Collider2D>& other) {
    if (isMoving) BounceOff(other->Host()->Position() - Host()->Position());
  });
}

void Teaching12Move::Update() {
  HOTFIX();
  if (!isMoving) return;
  const Rect frame = Host()->Parent()->LocalRect();
  const Vec2 wanted = Host()->LocalPosition() + heading * kDriftSpeed * Clock::DeltaTime();
  const Vec2 allowed = glm::clamp(wanted, frame.Min(), frame.Max());
  Host()->SetLocalPosition(allowed);
  // What the clamp cut off points out of the frame. At a right edge of 100, a wanted x of 103
  // leaves (3, 0), which turns a heading to the right. Inside the frame it is zero and nothing
  // turns.
  BounceOff(wanted - allowed);
}

void Teaching12Move::BounceOff(Vec2 direction) {
  // A zero direction gives a dot product of 0, so it never reaches `normalize`, which would divide
  // by its length.
  if (glm::dot(heading, direction) > 0) heading = glm::reflect(heading, glm::normalize(direction));
}

void Teaching12Item::Drop() {
  // The circle must stand at its final place when this is called, since that place is read before
  // it is lifted.
  const Vec2 place = Host()->AnchoredPosition();
  const float seconds = Random::Shared().Range(0.5f, 1.f);
  Host()->SetAnchoredPosition(place + Vec2(0, kDropHeight));
  SetActive(true);
  Tween::Sequence(this)
      .Append(Tween::MoveAnchoredY(this, place.y - kDropOvershoot, seconds).Ease(Ease::Linear))
      .Append(Tween::MoveAnchoredY(this, place.y, seconds));
}

void Teaching12Item::SetLively(bool isLively) {
  if (const auto move = GetComponent<Teaching12Move>()) {
    move->isMoving = isLively;
  } else {
    isLively ? defaultAnim->PlayAll() : defaultAnim->Stop();
  }
}

void Teaching12Item::Exit() {
  HOTFIX();
  Tween::Sequence(this).Append(Tween::Scale(this, 1.2f, 0.2f).Ease(Ease::Linear)).Append(Tween::Scale(this, 0, 0.2f));
}

Routine Teaching12Step1::Script() {
  HOTFIX_ROUTINE();
  const Items items = teaching12Items;
  ShowCaption("61006120010");
  co_await PlayHalf(items.first(kFirstHalfCount), teaching12Items.at(kFirstAnswer), stars.at(0));
  // Answers are places in the whole list, so 5 is the first circle of the second half.
  co_await PlayHalf(items.subspan(kFirstHalfCount), teaching12Items.at(kSecondAnswer), stars.at(1));
  co_await HideCaptionAndWait();
}

Routine Teaching12Step1::PlayHalf(Items items, Ref<Teaching12Item> answer, Ref<SceneObject> star) {
  for (const auto& item : items) item->Drop();
  // Covers the slowest drop, which takes 1 second down and 1 second back up.
  co_await WaitSeconds(2);
  for (const auto& item : items) item->SetLively(true);
  co_await WaitSeconds(1);
  co_await hand->DrawTo(answer->Host(), 1);
  co_await hand->Tap();

  hand->SetActive(false);
  for (const auto& item : items) {
    // The answer has to stop as well, or its drift would go on moving it during the flight.
    item->SetLively(false);
    if (item != answer) item->Exit();
  }
  answer->icon->SetColor(rightColor);
  // Not awaited, so the circle shrinks while it flies; both take the same time.
  Tween::Scale(answer, 0, kFlightSeconds);
  co_await Tween::Move(answer, star->Position(), kFlightSeconds);
  // By now the others have finished their exit, which takes 0.4 seconds against the flight's 0.5.
  for (const auto& item : items) item->SetActive(false);
  cir->SetPosition(star->Position());
  cir->SetActive(true);
  co_await WaitSeconds(0.5f);
  star->SetActive(true);
}

}  // namespace Games

REFLECT(Games::Teaching12, Games::Teaching)
REFLECT(Games::Teaching12Move, HotFixBaseInheritMono, isMoving)
REFLECT(Games::Teaching12Item, HotFixBaseInheritMono, icon, defaultAnim)
REFLECT(Games::Teaching12Step1, Games::Step, teaching12Items, hand, rightColor, stars, cir)
