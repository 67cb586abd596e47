/*
 * Moves the content by its anchored position, driven by drags, the wheel, coasting or direct
 * calls. `MeasureExtent` works out afresh where the view stands in the content, so nothing goes
 * stale when other code moves or resizes it. A drag moves the content at once, while the wheel and
 * a release only leave `wheelTravel` and `velocity` behind for `LateUpdate` to spend. Moving the
 * content by some distance lowers `offset` by as much, which explains the signs throughout.
 * `ReportChange` compares the extent with the last one reported and signals a difference.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/ui/layout.h"

REFLECT(ScrollView, Component, content, viewport, horizontal, vertical, movement, inertia, decelerationRate, elasticity,
        wheelStep, onValueChanged, NormalizedPosition, SetNormalizedPosition, ScrollIntoView, StopMovement)

namespace {

constexpr float kRestSpeed = 8;
constexpr float kFlyingSpeed = 800;
constexpr float kTopSpeed = 16000;
constexpr float kRestDistance = 0.25f;
// What is left of an overscroll after rounding.
constexpr float kNoDistance = 0.01f;
constexpr float kStretchResistance = 0.55f;
constexpr float kWheelRate = 18;

/// How far the content goes past its end for a pull of `pull`: ever less, and never a whole view.
float Stretch(float pull, float view) {
  // A pull of 1000 in a view of 1000 gives 550 * 1000 / 1550, about 355.
  return pull * kStretchResistance * view / (std::abs(pull) * kStretchResistance + view);
}

// The inverse of `Stretch`: 355 in a view of 1000 gives back a pull of about 1000. The floor of 1
// keeps the divisor above zero once the stretch reaches the view's size.
float PullFor(float stretch, float view) {
  return stretch * view / (kStretchResistance * std::max(view - std::abs(stretch), 1.f));
}

}  // namespace

Ref<SceneObject> ScrollView::Content() const {
  if (content) return content;
  return Viewport()->ChildCount() > 0 ? Viewport()->Child(0) : nullptr;
}

void ScrollView::SetHorizontal(bool scrolls) {
  // Pins the present answer first, since an unset `vertical` would flip along with `horizontal`.
  // On a fresh view, `SetHorizontal(true)` therefore leaves both axes scrolling.
  vertical = IsVertical();
  horizontal = scrolls;
}

ScrollView::Extent ScrollView::MeasureExtent() const {
  const Ref<SceneObject> moving = Content(), frame = Viewport();
  if (!moving) return {};
  // Worked out locally, so that a screen that slides or zooms as a whole does not disturb it.
  Vec2 min = moving->LocalRect().Min(), max = moving->LocalRect().Max();
  // Carries the corners up through each parent's scale and position until they are in the
  // viewport's space.
  for (const SceneObject* object = moving.Get(); object && frame != object; object = object->RawParent()) {
    min = min * Vec2(object->LocalScale()) + object->LocalPosition();
    max = max * Vec2(object->LocalScale()) + object->LocalPosition();
  }
  // Content smaller than the view rests where its pivot says.
  const Vec2 shortfall = glm::max(frame->Size() - (max - min), Vec2(0));
  // With a view from 0 to 500 and content from -200 to 600, the offset is 200 and the range 300.
  return {.offset = frame->LocalRect().Min() - (min - shortfall * moving->Pivot()),
          .range = glm::max(max - min - frame->Size(), Vec2(0)),
          .viewSize = frame->Size()};
}

Vec2 ScrollView::Overscroll() const { return MeasureExtent().Overscroll() * ScrollAxes(); }

Vec2 ScrollView::NormalizedPosition() const {
  const Extent extent = MeasureExtent();
  Vec2 position;
  for (int axis : {kHorizontal, kVertical}) {
    const float offset = extent.offset[axis], range = extent.range[axis];
    // Without a range to divide by, the position is 0 or 1, depending on whether the view lies
    // past the content's start.
    position[axis] = range > kNoDistance ? offset / range : offset > kNoDistance;
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  for (int axis : {kHorizontal, kVertical}) SetNormalizedPositionAlong(axis, position[axis]);
}

void ScrollView::SetNormalizedPositionAlong(int axis, float position) {
  // A NaN or an infinity would otherwise end up in the content's position.
  if (!std::isfinite(position)) return;
  Layout::Rebuild();
  const Extent extent = MeasureExtent();
  Vec2 distance(0);
  // From offset 200 in a range of 300, position 1 gives -100: the content moves back by 100 and
  // the offset becomes 300.
  distance[axis] = extent.offset[axis] - position * extent.range[axis];
  velocity[axis] = wheelTravel[axis] = 0;
  MoveContent(distance);
  ReportChange();
}

void ScrollView::ScrollIntoView(const Ref<SceneObject>& target) {
  Layout::Rebuild();
  const Ref<SceneObject> frame = Viewport();
  const Rect view = frame->LocalRect(), wanted = target->WorldRect();
  const Vec2 toShowMin = view.Min() - frame->ToLocal(wanted.Min());
  const Vec2 toShowMax = view.Max() - frame->ToLocal(wanted.Max());
  // The two distances line up the lower and the upper edges, and the one between them nearest to
  // zero is taken. For a view from 0 to 500 and a target from 600 to 700 they are -600 and -200,
  // so the content moves by -200; a target already in view gives 0.
  const Vec2 distance = glm::clamp(Vec2(0), glm::min(toShowMin, toShowMax), glm::max(toShowMin, toShowMax));
  StopMovement();
  MoveContent(distance * ScrollAxes());
  // Lining up a target near an end may have pulled the content past it.
  if (movement != ScrollMovement::Unrestricted) MoveContent(-Overscroll());
  ReportChange();
}

void ScrollView::MoveContent(Vec2 distance) {
  if (const auto moving = Content()) moving->SetAnchoredPosition(moving->AnchoredPosition() + distance);
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
  return event.IsMostlyHorizontal() ? IsHorizontal() : IsVertical();
}

bool ScrollView::IsFlying() const { return glm::length(velocity) > kFlyingSpeed && Overscroll() == Vec2(0); }

void ScrollView::OnPotentialDrag(const PointerEvent&) { velocity = Vec2(0); }

void ScrollView::OnBeginDrag(const PointerEvent&) {
  StopMovement();
  isDragging = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!isDragging) return;
  const Ref<SceneObject> frame = Viewport();
  const Extent extent = MeasureExtent();
  Vec2 distance = frame->ToLocal(event.position) - frame->ToLocal(event.position - event.delta);
  for (int axis : {kHorizontal, kVertical}) {
    const float view = extent.viewSize[axis], overscroll = extent.Overscroll()[axis];
    if (movement == ScrollMovement::Unrestricted || view <= 0) continue;
    // Where the finger would have the content if nothing held it back.
    const float free = extent.offset[axis] + overscroll - PullFor(overscroll, view) - distance[axis];
    // `free` undoes the present stretch before adding the finger's movement, so resistance is not
    // applied twice. At offset 0 in a view of 1000, dragging by 100 makes it -100; `inside` is
    // then 0, `beyond` about -52, and the content moves by 52.
    const float inside = std::clamp(free, 0.f, extent.range[axis]);
    const float beyond = movement == ScrollMovement::Elastic ? Stretch(free - inside, view) : 0;
    distance[axis] = extent.offset[axis] - (inside + beyond);
  }
  MoveContent(distance * ScrollAxes());
  velocity = glm::clamp(event.velocity, -kTopSpeed, kTopSpeed) * ScrollAxes();
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  // A drag that never began here, or that `OnDisable` cut short, ends without setting a speed.
  if (!std::exchange(isDragging, false)) return;
  velocity = inertia ? glm::clamp(event.velocity, -kTopSpeed, kTopSpeed) * ScrollAxes() : Vec2(0);
}

bool ScrollView::WantsWheel(const PointerEvent& event) const {
  const int axis = std::abs(event.wheel.x) > std::abs(event.wheel.y) ? kHorizontal : kVertical;
  return ScrollAxes()[axis] != 0 && MeasureExtent().range[axis] > 0;
}

void ScrollView::OnWheel(const PointerEvent& event) {
  if (isDragging) return;
  // A list that only goes sideways answers an ordinary wheel too.
  const Vec2 notches = IsVertical() ? -event.wheel : Vec2(event.wheel.y - event.wheel.x, 0);
  // The wheel takes over from coasting, while further notches add to the travel still owed.
  velocity = Vec2(0);
  wheelTravel += notches * wheelStep * ScrollAxes();
}

void ScrollView::OnDisable() {
  isDragging = false;
  StopMovement();
}

// Wheel travel goes first, so that the overscroll given to `Coast` includes it. While a finger
// drags, nothing moves here and only changes are reported.
void ScrollView::LateUpdate() {
  if (!isDragging) {
    // The ends must be those of the content as it will be drawn.
    Layout::Rebuild();
    const float seconds = Clock::RealDeltaTime();
    FollowWheel(seconds);
    const Vec2 overscroll = movement == ScrollMovement::Unrestricted ? Vec2(0) : Overscroll();
    MoveContent(Vec2(Coast(kHorizontal, overscroll.x, seconds), Coast(kVertical, overscroll.y, seconds)) *
                ScrollAxes());
    if (movement == ScrollMovement::Clamped && glm::length(Overscroll()) > kNoDistance) {
      MoveContent(-Overscroll());
      velocity = Vec2(0);
    }
  }
  ReportChange();
}

// Both motions are solved exactly, so they are the same at any frame rate.
float ScrollView::Coast(int axis, float overscroll, float seconds) {
  float& speed = velocity[axis];
  if (movement == ScrollMovement::Elastic && std::abs(overscroll) > kNoDistance) {
    // A critically damped spring, which returns without swinging when let go at rest. An
    // elasticity of 0.1 gives a stiffness of 20: an overscroll of 100 at rest is about 95.5 after
    // a sixtieth of a second, so the content moves by -4.5.
    const float stiffness = 2 / std::max(elasticity, 0.001f), decay = std::exp(-stiffness * seconds);
    const float push = (speed + stiffness * overscroll) * seconds;
    const float left = (overscroll + push) * decay;
    speed = (speed - stiffness * push) * decay;
    // Decay alone never reaches zero, so a small and slow remainder is dropped and the content
    // lands exactly on its end.
    if (std::abs(left) > kRestDistance || std::abs(speed) > kRestSpeed) return left - overscroll;
    speed = 0;
    return -overscroll;
  }
  if (std::abs(speed) < kRestSpeed) return speed = 0;
  // Negative, as the rate is below 1: 0.135 gives about -2. The upper clamp keeps it from being
  // zero, since the distance is divided by it.
  const float friction = std::log(std::clamp(decelerationRate, 1e-6f, 0.999f));
  const float before = std::exchange(speed, speed * std::exp(friction * seconds));
  // The integral of the decaying speed over the frame. From 1000 units a second at the default
  // rate, the content covers about 495 before it counts as resting.
  return (speed - before) / friction;
}

void ScrollView::FollowWheel(float seconds) {
  if (wheelTravel == Vec2(0)) return;
  if (movement != ScrollMovement::Unrestricted) {
    const Extent extent = MeasureExtent();
    // Cuts the travel to what the ends allow: at offset 200 in a range of 300 it stays between
    // -100 and 200.
    wheelTravel = glm::clamp(wheelTravel, extent.offset - extent.range, extent.offset) * ScrollAxes();
  }
  // Each frame covers a share of what is left, about 26% at 60 frames a second. The last unit goes
  // in one step, so that the travel reaches exactly zero and `onWheelEnd` can fire.
  const Vec2 step = glm::length(wheelTravel) < 1 ? wheelTravel : wheelTravel * (1 - std::exp(-kWheelRate * seconds));
  MoveContent(step);
  wheelTravel -= step;
  if (wheelTravel == Vec2(0)) onWheelEnd.Invoke();
}

void ScrollView::ReportChange() {
  const Extent extent = MeasureExtent();
  // The new extent is stored before the signal goes out, so a listener that scrolls again is
  // compared with the current state.
  if (std::exchange(reported, extent) != extent) onValueChanged.Invoke(NormalizedPosition());
}
