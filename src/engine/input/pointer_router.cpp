/*
 * Carries one press from touch to release and calls the handler components it concerns. `Press`
 * picks who may get the press, click, long press and drag, and later calls keep to those choices,
 * while hover follows a new raycast on each `Move`, `Hold` and `Release`. These share `event`,
 * which `Press` overwrites whole and `Follow` only in part, so `Press` has to come first.
 * `TurnWheel` and `Click` work on events of their own.
 */
#include "engine/input/pointer_router.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/component.h"
#include "engine/ui/raycast.h"

namespace {

using Objects = std::vector<Ref<SceneObject>>;

template <class Handler>
Handler* AsLiveHandler(Component* component) {
  // The handler classes do not derive from `Component`, so only a dynamic cast through the
  // object's real type can reach them.
  return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

template <class Handler, class Test>
bool AnyHandler(const Ref<SceneObject>& object, Test test) {
  return object && std::ranges::any_of(object->ComponentList(), [&](const auto& component) {
           const Handler* handler = AsLiveHandler<Handler>(component.get());
           return handler && test(*handler);
         });
}

/// `start` and its ancestors, as far as they have such a handler.
template <class Handler>
Objects Chain(const Ref<SceneObject>& start) {
  Objects chain;
  for (Ref<SceneObject> object = start; object; object = object->Parent()) {
    // An object without such a handler is skipped, but the climb goes on above it.
    if (AnyHandler<Handler>(object, [](const Handler&) { return true; })) chain.push_back(object);
  }
  return chain;
}

template <class Handler>
Ref<SceneObject> Nearest(const Ref<SceneObject>& start) {
  const Objects chain = Chain<Handler>(start);
  return chain.empty() ? nullptr : chain.front();
}

/// The first candidate on which no handler refuses, else the very first.
template <class Handler>
Ref<SceneObject> FirstWilling(const Objects& candidates, bool (Handler::*wants)(const PointerEvent&) const,
                              const PointerEvent& event) {
  for (const auto& object : candidates) {
    if (!AnyHandler<Handler>(object, [&](const Handler& handler) { return !(handler.*wants)(event); })) return object;
  }
  return candidates.empty() ? nullptr : candidates.front();
}

// Works on copies throughout, as a handler may add, remove or destroy anything.
template <class Handler>
void Send(const Ref<SceneObject>& object, void (Handler::*method)(const PointerEvent&), PointerEvent event) {
  if (!object) return;
  std::vector<Ref<Component>> components;
  for (const auto& component : object->ComponentList()) components.emplace_back(component.get());
  for (const auto& component : components) {
    // Asked again right before each call, so a component that an earlier handler disabled is
    // passed over.
    if (Handler* handler = AsLiveHandler<Handler>(component.Get())) {
      Guard(component->GetType().Name(), [&] { (handler->*method)(event); });
    }
  }
}

bool Contains(const Objects& objects, const Ref<SceneObject>& object) {
  return std::ranges::any_of(objects, [&](const auto& listed) { return listed == object; });
}

}  // namespace

void PointerRouter::Press(const PointerEvent& raw) {
  event = raw;
  pressTime = Clock::RealTime();
  const Ref<SceneObject> hit = Raycast(event.position);
  dragCandidates = Chain<DragHandler>(hit);
  const bool isCatch = std::ranges::any_of(dragCandidates, [](const auto& object) {
    return AnyHandler<DragHandler>(object, std::mem_fn(&DragHandler::IsFlying));
  });
  // A press that catches a flying object has no press, click or long press target; drag and hover
  // go on as usual.
  const Ref<SceneObject> start = isCatch ? nullptr : hit;
  event.pressed = Nearest<PressHandler>(start);
  clickTarget = Nearest<ClickHandler>(start);
  longPressTarget = Nearest<LongPressHandler>(start);

  SetHovered(hit);
  Send(event.pressed, &PressHandler::OnPointerDown, event);
  for (const auto& object : dragCandidates) Send(object, &DragHandler::OnPotentialDrag, event);
}

void PointerRouter::Move(const PointerEvent& raw) {
  Follow(raw);
  // Comes before `OnDrag`, so the move that starts a drag sends both `OnBeginDrag` and the first
  // `OnDrag`.
  if (!dragCandidates.empty()) TryBeginDrag();
  Send(event.dragged, &DragHandler::OnDrag, event);
}

void PointerRouter::Release(const PointerEvent& raw, bool isCancelled) {
  Follow(raw);
  // Settled before `OnPointerUp`, whose handlers may change the scene. After a drag `clickTarget`
  // is null, and `Send` ignores null, so nothing is clicked even when both sides are null.
  const bool clicks = !isCancelled && Nearest<ClickHandler>(event.hovered) == clickTarget;
  Send(event.pressed, &PressHandler::OnPointerUp, event);
  if (clicks) Send(clickTarget, &ClickHandler::OnPointerClick, event);
  if (event.dragged && !isCancelled) Send(Nearest<DropHandler>(event.hovered), &DropHandler::OnDrop, event);
  Send(event.dragged, &DragHandler::OnEndDrag, event);
  SetHovered(nullptr);
}

void PointerRouter::Click(const Ref<SceneObject>& object) {
  PointerEvent click;
  click.position = click.pressPosition = object->WorldRect().Center();
  click.hovered = click.pressed = object;
  Send(object, &ClickHandler::OnPointerClick, click);
}

void PointerRouter::Hold() {
  SetHovered(Raycast(event.position));
  if (Clock::RealTime() - pressTime > LongPressHandler::kSeconds) {
    // Emptying the target makes this fire once: nothing at 0.79 s, the event at 0.81 s, and null
    // from the next frame on.
    Send(std::exchange(longPressTarget, nullptr), &LongPressHandler::OnLongPress, event);
  }
}

void PointerRouter::TurnWheel(PointerEvent wheelEvent) {
  wheelEvent.hovered = Raycast(wheelEvent.position);
  Send(FirstWilling(Chain<WheelHandler>(wheelEvent.hovered), &WheelHandler::WantsWheel, wheelEvent),
       &WheelHandler::OnWheel, wheelEvent);
}

void PointerRouter::Follow(const PointerEvent& raw) {
  event.position = raw.position;
  event.delta = raw.delta;
  event.velocity = raw.velocity;
  SetHovered(Raycast(event.position));
}

void PointerRouter::SetHovered(const Ref<SceneObject>& object) {
  event.hovered = object;
  // Sliding off drops the long press for good; coming back does not restore it.
  if (!object || !object->IsInside(longPressTarget)) longPressTarget = nullptr;
  // `entered` is already the new chain when handlers run. Between two siblings, the shared parent
  // is in both chains and hears nothing.
  const Objects before = std::exchange(entered, Chain<HoverHandler>(object));
  for (const auto& left : before) {
    if (!Contains(entered, left)) Send(left, &HoverHandler::OnPointerExit, event);
  }
  for (const auto& reached : entered) {
    if (!Contains(before, reached)) Send(reached, &HoverHandler::OnPointerEnter, event);
  }
}

void PointerRouter::TryBeginDrag() {
  std::erase_if(dragCandidates, [](const auto& object) { return !object || !object->IsActive(); });
  const Vec2 travel = event.position - event.pressPosition;
  const auto isFarEnough = [&](const DragHandler& handler) { return glm::length(travel) > handler.DragThreshold(); };
  // The innermost candidate's threshold decides alone, even if an outer object ends up with the
  // drag. At the default of 20, a travel of exactly 20 is not enough.
  if (dragCandidates.empty() || !AnyHandler<DragHandler>(dragCandidates.front(), isFarEnough)) return;

  event.dragged = FirstWilling(std::exchange(dragCandidates, {}), &DragHandler::WantsDrag, event);
  // With two steps of 12 sideways, the drag begins on the second with a delta of 24, so the
  // distance spent on the threshold is not lost.
  event.delta = travel;
  clickTarget = nullptr;
  if (longPressTarget != event.dragged) longPressTarget = nullptr;
  // Clearing `pressed` keeps `Release` from sending a second `OnPointerUp`. An object that is
  // itself dragged stays pressed until then.
  if (event.pressed != event.dragged) Send(std::exchange(event.pressed, nullptr), &PressHandler::OnPointerUp, event);
  Send(event.dragged, &DragHandler::OnBeginDrag, event);
}
