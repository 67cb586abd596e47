/*
 * Runs the components' updates from one list, `scheduled`, which components join as they go live.
 * What is destroyed moves to `graveyard` and is freed only in `EndFrame`, so pointers held by
 * running calls last out the frame.
 */
#include "engine/scene/scene.h"

Scene::Scene() : root(new SceneObject("Canvas")), workshop(new SceneObject("Workshop")) {
  // The canvas has no parent to take its activity from, so the flag is set directly.
  root->isActive = true;
  root->placement.pivot = Vec2(0);
  workshop->isActiveSelf = false;
}

Scene::~Scene() = default;

void Scene::Update() {
  StartNewcomers();
  // The count is fixed first: what is scheduled during the updates waits for the next round.
  for (size_t i = 0, count = scheduled.size(); i < count; ++i) {
    Component* component = scheduled[i].Get();
    if (component && component->isLive && component->isStarted && component->wantsUpdate) {
      Guard(component->GetType().Name(), [&] { component->Update(); });
    }
  }
}

void Scene::LateUpdate() {
  StartNewcomers();
  for (size_t i = 0, count = scheduled.size(); i < count; ++i) {
    Component* component = scheduled[i].Get();
    if (component && component->isLive && component->isStarted && component->wantsLateUpdate) {
      Guard(component->GetType().Name(), [&] { component->LateUpdate(); });
    }
  }
  StartNewcomers();
}

void Scene::EndFrame() {
  // Destroying an object may doom others, so this repeats until none are left.
  while (!doomed.empty()) {
    for (const auto& object : std::exchange(doomed, {})) {
      if (object) object->Destroy();
    }
  }
  std::erase_if(scheduled, [](const Ref<Component>& component) {
    if (!component) return true;
    // One that wants neither call leaves the list; going live again puts it back.
    component->isScheduled = component->isLive && (component->wantsUpdate || component->wantsLateUpdate);
    return !component->isScheduled;
  });
  while (!graveyard.empty()) std::exchange(graveyard, {}).clear();
}

void Scene::Clear() {
  // Objects may make others as they go.
  while (root->ChildCount() + workshop->ChildCount() > 0) {
    root->DestroyChildren();
    workshop->DestroyChildren();
  }
  while (!root->components.empty()) root->components.back()->Remove();
  EndFrame();
}

void Scene::Schedule(Component& component) {
  if (!std::exchange(component.isScheduled, true)) scheduled.emplace_back(&component);
}

void Scene::StartNewcomers() {
  // The size is read afresh, so a component enabled by another's `OnStart` starts in the same
  // pass.
  for (size_t i = 0; i < scheduled.size(); ++i) {
    Component* component = scheduled[i].Get();
    if (component && component->isLive && !std::exchange(component->isStarted, true)) {
      Guard(component->GetType().Name(), [&] { component->OnStart(); });
    }
  }
}

void Scene::Bury(std::unique_ptr<Object> object) {
  graveyard.push_back(std::move(object));
  MarkChanged();
}
