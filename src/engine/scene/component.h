#pragma once

#include "engine/base/signal.h"
#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"

/// A look or a behaviour on a scene object. Its routines stop when the object is deactivated.
class Component : public RoutineHost {
 public:
  /// The object it is on. Not yet set in the constructor.
  const Ref<SceneObject>& Host() const { return host; }
  const std::string& Name() const { return host->Name(); }

  /// Shows or hides the whole object.
  void SetActive(bool active) { host->SetActive(active); }
  bool IsActive() const { return host->IsActive(); }
  bool IsActiveSelf() const { return host->IsActiveSelf(); }

  /// Switches this component alone.
  void SetEnabled(bool isEnabled);
  bool IsEnabled() const { return enabled; }
  bool IsActiveAndEnabled() const { return enabled && IsAlive() && host->IsActive(); }

  template <class T>
  Ref<T> GetComponent() const {
    return host->GetComponent<T>();
  }
  template <class T>
  Ref<T> GetComponentInParent() const {
    return host->GetComponentInParent<T>();
  }
  template <class T>
  Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
    return host->GetComponentInChildren<T>(search);
  }

  /// Takes this component off its object and destroys it. To destroy the object, use `Host()->Destroy()`.
  void Remove();

  /// Called after a script has written a reflected field behind the setters' backs.
  virtual void OnFieldChanged() {}

 protected:
  // The lifecycle, in order. Each call is guarded.

  /// Once, when the object is first active: at once on instantiation, parent first, with every field bound.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first update.
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only if it was created. References to it, and to the rest of its tree, still hold.
  virtual void OnDestroy() {}

  // Changes to the object, sent whether or not it is active.

  /// Its size or pivot changed.
  virtual void OnRectChanged() {}
  virtual void OnParentChanged() {}
  /// A child came, went or moved in the order, was shown or hidden, or changed its layout hints.
  virtual void OnChildrenChanged() {}
  /// A child was given another size or pivot.
  virtual void OnChildResized() {}

  bool CanRunRoutines() const override { return IsAlive() && host->IsActive(); }

 private:
  friend class Scene;
  friend class SceneObject;

  // Override these for a call each frame. They are private because these defaults take the component off the lists.
  virtual void Update() { wantsUpdate = false; }
  virtual void LateUpdate() { wantsLateUpdate = false; }

  void SyncLifecycle();
  void Shutdown();

  Ref<SceneObject> host;
  bool enabled = true;
  bool isCreated = false, isLive = false, isStarted = false, isShutDown = false;
  bool isScheduled = false, wantsUpdate = true, wantsLateUpdate = true;

  REFLECTED(Component)
};

/// Copies a prototype's object under `parent` (beside it by default), shows the copy and returns its `T`.
template <class T>
Ref<T> Instantiate(const Ref<T>& prototype, const Ref<SceneObject>& parent = nullptr) {
  if constexpr (std::same_as<T, SceneObject>) {
    const Ref<SceneObject> copy = prototype->Clone(parent);
    copy->SetActive(true);
    return copy;
  } else {
    return Instantiate(prototype->Host(), parent)->template GetComponent<T>();
  }
}
