/*
 * Turns the pointer events of a scene object into handler lists that other code fills, and detects
 * long presses by polling. A press stores its time and sets `isDown`; a routine checks both once a
 * frame until a release, an exit or disabling clears the flag. Callers of `Get` for one object
 * share a single listener of each kind, with its handlers and its sound.
 */
#include "core/controls/ugui_event_listener.h"

#include "core/media/audio_manager.h"
#include "engine/base/clock.h"
#include "engine/ui/selectable.h"

REFLECT(PointerListener, Component, mAudioType, onClick, onDown, onEnter, onExit, onUp, onLongPress)
REFLECT(UGUIEventListener, PointerListener)
REFLECT(UGUIEventListenerContainDrag, PointerListener, onDragStart, onDrag, onDragEnd)

bool PointerListener::IsBlocked() const {
  const auto control = GetComponent<Selectable>();
  return control && !control->IsInteractable();
}

void PointerListener::OnPointerClick(const PointerEvent&) {
  // Without a handler the click is silent too.
  if (onClick.IsEmpty() || IsBlocked()) return;
  if (!mAudioType.empty() && !AudioManager::Instance()->IsPlayingSound())
    AudioManager::Instance()->PlaySound(mAudioType);
  onClick.Invoke(Host());
}

void PointerListener::OnPointerDown(const PointerEvent&) {
  // A blocked control loses only `onDown`; the press is still timed below, so `onLongPress` can
  // follow.
  if (!IsBlocked()) onDown.Invoke(Host());
  time = Clock::RealTime();
  // A handler just run may have disabled this listener. `OnDisable` has then already cleared the
  // flag, and a plain `true` would leave the press standing.
  isDown = IsActiveAndEnabled();
  // After a quick release and new press the old routine may still be waiting for its frame. It
  // then carries on with the new `time`, and no second loop starts.
  if (!longPressWatch.IsRunning()) longPressWatch = StartRoutine(WatchLongPress());
}

void PointerListener::OnPointerEnter(const PointerEvent&) { onEnter.Invoke(Host()); }

void PointerListener::OnPointerExit(const PointerEvent&) {
  onExit.Invoke(Host());
  isDown = false;
}

void PointerListener::OnPointerUp(const PointerEvent&) {
  if (!IsBlocked()) onUp.Invoke(Host());
  isDown = false;
}

Routine PointerListener::WatchLongPress() {
  while (isDown) {
    if (!onLongPress.IsEmpty() && Clock::RealTime() - time > LongPressHandler::kSeconds) {
      // Cleared before the handlers run, so one press gives at most one long press.
      isDown = false;
      onLongPress.Invoke(Host());
    }
    co_await NextFrame();
  }
}

Ref<UGUIEventListener> UGUIEventListener::Get(const Ref<SceneObject>& object, const std::optional<std::string>& sound) {
  return Attach<UGUIEventListener>(object, sound);
}

Ref<UGUIEventListener> UGUIEventListener::Get(const Ref<Component>& component,
                                              const std::optional<std::string>& sound) {
  return Get(HostOf(component), sound);
}

Ref<UGUIEventListenerContainDrag> UGUIEventListenerContainDrag::Get(const Ref<SceneObject>& object,
                                                                    const std::optional<std::string>& sound) {
  return Attach<UGUIEventListenerContainDrag>(object, sound);
}

Ref<UGUIEventListenerContainDrag> UGUIEventListenerContainDrag::Get(const Ref<Component>& component,
                                                                    const std::optional<std::string>& sound) {
  return Get(HostOf(component), sound);
}
