#pragma once

#include <cstdint>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

class Graphic;

namespace Zorl::UnityCoreModule::EventHandling {

enum class EventReceivedTypes : uint16_t {
  None = 0,
  Click = 1,
  Enter = 2,
  Exit = 4,
  Down = 8,
  Up = 16,
  LongPress = 32,
  BeginDrag = 64,
  Drag = 128,
  EndDrag = 256,
  Drop = 512
};

constexpr EventReceivedTypes operator|(EventReceivedTypes a, EventReceivedTypes b) {
  return static_cast<EventReceivedTypes>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}

/// Handlers take the receiver's object and the event.
using PointerSignal = Signal<const Ref<SceneObject>&, const PointerEvent&>;

/// Passes the pointer's events on to handlers.
class EventReceiver : public Component {
 public:
  /// The events that have handlers.
  virtual EventReceivedTypes ReceivedTypes() const = 0;

  REFLECTED(EventReceiver)
};

/// Receives clicks, presses, long presses, entering and leaving.
class ClickableEventReceiver : public EventReceiver,
                               public ClickHandler,
                               public PressHandler,
                               public HoverHandler,
                               public LongPressHandler {
 public:
  EventReceivedTypes ReceivedTypes() const override;

  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override { up.Invoke(Host(), event); }
  void OnPointerEnter(const PointerEvent& event) override { enter.Invoke(Host(), event); }
  void OnPointerExit(const PointerEvent& event) override { exit.Invoke(Host(), event); }
  void OnLongPress(const PointerEvent& event) override;

  PointerSignal click, enter, exit, down, up, longPress;
  bool suppressOnClickWhenOnLongPress = false;

 private:
  bool longPressTriggered = false;

  REFLECTED(ClickableEventReceiver)
};

/// Receives drags and drops.
class DraggableEventReceiver : public EventReceiver, public DragHandler, public DropHandler {
 public:
  EventReceivedTypes ReceivedTypes() const override;

  void OnPotentialDrag(const PointerEvent& event) override { initializePotentialDrag.Invoke(Host(), event); }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override { drag.Invoke(Host(), event); }
  void OnEndDrag(const PointerEvent& event) override;
  void OnDrop(const PointerEvent& event) override { drop.Invoke(Host(), event); }

  PointerSignal initializePotentialDrag, beginDrag, drag, endDrag, drop;
  /// When off, the pointer passes through the object during its drag, and so can reach a drop target.
  bool keepRaycastTargetWhileDragging = true;

 private:
  void OnDisable() override { RestoreRaycastTargets(); }
  void RestoreRaycastTargets();

  std::vector<Ref<Graphic>> raycastTargets;

  REFLECTED(DraggableEventReceiver)
};

/// All of an object's pointer events in one place. Each adds the receiver that it needs on first use.
class EventHandler : public Component {
 public:
  PointerSignal& OnClick() { return Clickable().click; }
  PointerSignal& OnEnter() { return Clickable().enter; }
  PointerSignal& OnExit() { return Clickable().exit; }
  PointerSignal& OnDown() { return Clickable().down; }
  PointerSignal& OnUp() { return Clickable().up; }
  PointerSignal& OnLongPress() { return Clickable().longPress; }
  PointerSignal& OnInitializePotentialDrag() { return Draggable().initializePotentialDrag; }
  PointerSignal& OnBeginDrag() { return Draggable().beginDrag; }
  PointerSignal& OnDrag() { return Draggable().drag; }
  PointerSignal& OnEndDrag() { return Draggable().endDrag; }
  PointerSignal& OnDrop() { return Draggable().drop; }
  bool& SuppressOnClickWhenOnLongPress() { return Clickable().suppressOnClickWhenOnLongPress; }
  bool& KeepRaycastTargetWhileDragging() { return Draggable().keepRaycastTargetWhileDragging; }

  /// The events that have handlers, on the receivers that are there.
  EventReceivedTypes ReceivedTypes() const;

 private:
  ClickableEventReceiver& Clickable() { return *Host()->GetOrAddComponent<ClickableEventReceiver>(); }
  DraggableEventReceiver& Draggable() { return *Host()->GetOrAddComponent<DraggableEventReceiver>(); }

  REFLECTED(EventHandler)
};

/// `EventTrigger::EventHandler(card)->OnLongPress().Add(this, &ShelfNode::StartEditing);`
namespace EventTrigger {
Ref<EventHandling::EventHandler> EventHandler(const Ref<SceneObject>& object);
Ref<EventHandling::EventHandler> EventHandler(const Ref<Component>& component);
}  // namespace EventTrigger

}  // namespace Zorl::UnityCoreModule::EventHandling
