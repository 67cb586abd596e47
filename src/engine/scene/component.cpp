/*
 * Takes a component through its lifecycle: `SyncLifecycle` compares what it should be with its
 * flags and makes the calls that are due, and `Shutdown` ends it for good.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/scene.h"

REFLECT(Component, Object, enabled, Host, SetEnabled, SetActive, Remove)

void Component::SetEnabled(bool isEnabled) {
  if (enabled == isEnabled) return;
  enabled = isEnabled;
  Scene::Current().MarkChanged();
  SyncLifecycle();
}

void Component::Remove() {
  if (isShutDown) return;
  Shutdown();
  // The calls made by `Shutdown` may have destroyed the object meanwhile.
  if (!host) return;
  MarkDestroyed();
  const auto entry = std::ranges::find(host->components, this, &std::unique_ptr<Component>::get);
  // The scene keeps it until the frame ends, since one of its own methods may be what is running.
  Scene::Current().Bury(std::move(*entry));
  host->components.erase(entry);
}

// Any of these calls may show, hide or destroy the object again, so each step looks at the state afresh.
void Component::SyncLifecycle() {
  const std::string_view where = GetType().Name();
  if (!isCreated && !isShutDown && host->IsActive()) {
    isCreated = true;
    Guard(where, [this] { OnCreate(); });
  }
  const bool shouldBeLive = isCreated && !isShutDown && IsActiveAndEnabled();
  if (isLive == shouldBeLive) return;
  isLive = shouldBeLive;
  if (isLive) Scene::Current().Schedule(*this);
  Guard(where, [this] { isLive ? OnEnable() : OnDisable(); });
}

void Component::Shutdown() {
  if (std::exchange(isShutDown, true)) return;
  StopAllRoutines();
  // With `isShutDown` set, this can only disable it, so `OnDisable` comes before `OnDestroy`.
  SyncLifecycle();
  if (isCreated) Guard(GetType().Name(), [this] { OnDestroy(); });
}
