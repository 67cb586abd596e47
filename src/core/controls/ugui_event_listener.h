#pragma once

#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// A listener's handlers for one event. Each may take the listener's object (and a drag's event), or nothing:
///
///     UGUIEventListener::Get(closeButton)->onClick.Set(this, &ShelfNode::Close);
template <class... Args>
class HandlerList : public Signal<Args...> {
 public:
  using Signal<Args...>::Add;
  HandlerId Add(const Owner& owner, Action action) {
    return Signal<Args...>::Add(owner, [action = std::move(action)](Args...) { action(); });
  }
  template <class T, class Class>
  HandlerId Add(T* self, void (Class::*method)()) {
    return Add(self, Action([self, method] { (self->*method)(); }));
  }

  /// Like `Add`, in place of every handler that is there.
  template <class... Handler>
  HandlerId Set(Handler&&... handler) {
    this->Clear();
    return Add(std::forward<Handler>(handler)...);
  }
};

namespace detail {
/// To templates and scripts, a handler list is a signal like any other.
template <auto kList, class Class, class... Args>
MemberInfo Describe(std::string_view name, HandlerList<Args...> Class::*) {
  return Describe<kList>(name, static_cast<Signal<Args...> Class::*>(nullptr));
}
}  // namespace detail

/// What the two listeners share: clicks with their sound, presses, entering, leaving and long presses.
/// A control on the same object that is not interactable holds back clicks, presses and releases.
class PointerListener : public Component, public ClickHandler, public PressHandler, public HoverHandler {
 public:
  using VoidDelegate = HandlerList<const Ref<SceneObject>&>;

  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  /// The name of the click's sound; empty for silence.
  std::string mAudioType;
  VoidDelegate onClick, onDown, onEnter, onExit, onUp, onLongPress;

 protected:
  template <class Listener>
  static Ref<Listener> Attach(const Ref<SceneObject>& object, const std::optional<std::string>& sound) {
    if (!object) return nullptr;
    const Ref<Listener> listener = object->GetOrAddComponent<Listener>();
    if (sound) listener->mAudioType = *sound;
    return listener;
  }
  static Ref<SceneObject> HostOf(const Ref<Component>& component) { return component ? component->Host() : nullptr; }

 private:
  void OnDisable() override { isDown = false; }
  bool IsBlocked() const;
  Routine WatchLongPress();

  bool isDown = false;
  /// When the last press began, in real time.
  double time = 0;
  Routine longPressWatch;

  REFLECTED(PointerListener)
};

/// Pointer callbacks for any object. It takes no drags, so a list still scrolls under cells that have one.
class UGUIEventListener : public PointerListener {
 public:
  /// The object's listener, added if need be; empty for a missing object. A `sound` replaces the click's sound.
  static Ref<UGUIEventListener> Get(const Ref<SceneObject>& object, const std::optional<std::string>& sound = {});
  static Ref<UGUIEventListener> Get(const Ref<Component>& component, const std::optional<std::string>& sound = {});

  REFLECTED(UGUIEventListener)
};

/// A listener that also takes the drags that begin on its object.
class UGUIEventListenerContainDrag : public PointerListener, public DragHandler {
 public:
  using VoidDelegateDrag = HandlerList<const Ref<SceneObject>&, const PointerEvent&>;

  static Ref<UGUIEventListenerContainDrag> Get(const Ref<SceneObject>& object,
                                               const std::optional<std::string>& sound = {});
  static Ref<UGUIEventListenerContainDrag> Get(const Ref<Component>& component,
                                               const std::optional<std::string>& sound = {});

  void OnBeginDrag(const PointerEvent& event) override { onDragStart.Invoke(Host(), event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Invoke(Host(), event); }
  void OnEndDrag(const PointerEvent& event) override { onDragEnd.Invoke(Host(), event); }

  VoidDelegateDrag onDragStart, onDrag, onDragEnd;

  REFLECTED(UGUIEventListenerContainDrag)
};
