/*
 * Hands pointer events to the signals of two receivers, one for clicks and presses and one for
 * drags. `EventHandler` is the front to both: it adds a receiver when one of its signals is asked
 * for, and combines what the receivers on its object report. Long presses and drags also carry
 * state from one event to a later one.
 */
#include "zorl/engine/event_handling.h"

#include "engine/ui/graphic.h"

using namespace Zorl::UnityCoreModule::EventHandling;

REFLECT(EventReceiver, Component)
REFLECT(ClickableEventReceiver, EventReceiver, click, enter, exit, down, up, longPress, suppressOnClickWhenOnLongPress)
REFLECT(DraggableEventReceiver, EventReceiver, initializePotentialDrag, beginDrag, drag, endDrag, drop,
        keepRaycastTargetWhileDragging)
REFLECT(EventHandler, Component)

namespace {

using enum EventReceivedTypes;

// One bit per signal with handlers, to be joined with `|`: click and drop give 1 | 512 = 513.
EventReceivedTypes IfHandled(const PointerSignal& signal, EventReceivedTypes type) {
  return signal.IsEmpty() ? None : type;
}

}  // namespace

EventReceivedTypes ClickableEventReceiver::ReceivedTypes() const {
  return IfHandled(click, Click) | IfHandled(enter, Enter) | IfHandled(exit, Exit) | IfHandled(down, Down) |
         IfHandled(up, Up) | IfHandled(longPress, LongPress);
}

void ClickableEventReceiver::OnPointerClick(const PointerEvent& event) {
  // The flag outlasts the release, so the click that ends a long press still sees it; the next
  // press clears it.
  if (!(longPressTriggered && suppressOnClickWhenOnLongPress)) click.Invoke(Host(), event);
}

void ClickableEventReceiver::OnPointerDown(const PointerEvent& event) {
  longPressTriggered = false;
  down.Invoke(Host(), event);
}

void ClickableEventReceiver::OnLongPress(const PointerEvent& event) {
  longPressTriggered = true;
  longPress.Invoke(Host(), event);
}

// `initializePotentialDrag` has no bit in the enum, so handlers on it alone leave the result at
// `None`.
EventReceivedTypes DraggableEventReceiver::ReceivedTypes() const {
  return IfHandled(beginDrag, BeginDrag) | IfHandled(drag, Drag) | IfHandled(endDrag, EndDrag) | IfHandled(drop, Drop);
}

void DraggableEventReceiver::OnBeginDrag(const PointerEvent& event) {
  beginDrag.Invoke(Host(), event);
  if (keepRaycastTargetWhileDragging) return;
  for (const auto& graphic : Host()->GetComponentsInChildren<Graphic>(Search::IncludeInactive)) {
    if (!graphic || !graphic->IsRaycastTarget()) continue;
    // Only graphics that were on are switched off and remembered, so those already off stay off
    // after the drag.
    graphic->SetRaycastTarget(false);
    raycastTargets.push_back(graphic);
  }
}

void DraggableEventReceiver::OnEndDrag(const PointerEvent& event) {
  endDrag.Invoke(Host(), event);
  RestoreRaycastTargets();
}

void DraggableEventReceiver::RestoreRaycastTargets() {
  // Empties the list before restoring, so when `OnDisable` follows `OnEndDrag` it finds nothing
  // left to do.
  for (const auto& graphic : std::exchange(raycastTargets, {})) {
    if (graphic) graphic->SetRaycastTarget(true);
  }
}

EventReceivedTypes EventHandler::ReceivedTypes() const {
  EventReceivedTypes types = None;
  for (const auto& component : Host()->ComponentList()) {
    // `EventHandler` is not an `EventReceiver` itself, so this cannot call itself.
    if (const auto* receiver = dynamic_cast<EventReceiver*>(component.get())) types = types | receiver->ReceivedTypes();
  }
  return types;
}

Ref<EventHandler> EventTrigger::EventHandler(const Ref<SceneObject>& object) {
  // The qualified name is needed because this function hides the class of the same name.
  return object->GetOrAddComponent<EventHandling::EventHandler>();
}

Ref<EventHandler> EventTrigger::EventHandler(const Ref<Component>& component) {
  return EventHandler(component->Host());
}
