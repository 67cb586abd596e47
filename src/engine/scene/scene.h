#pragma once

#include <cstdint>

#include "engine/base/service.h"
#include "engine/scene/component.h"

/// The tree of objects, and their updates.
class Scene {
 public:
  Scene();
  ~Scene();

  static Scene& Current() { return Service<Scene>(); }

  /// The canvas: the top of everything that is shown. Its space is world space.
  Ref<SceneObject> Root() const { return root.get(); }
  /// An inactive parent outside the tree, under which objects are put together before their components are created.
  Ref<SceneObject> Workshop() const { return workshop.get(); }

  /// Counts changes that may alter the picture. While it stands still, nothing needs drawing.
  uint64_t Revision() const { return revision; }
  void MarkChanged() { ++revision; }

  // The engine's side.
  void Update();
  void LateUpdate();
  /// Destroys what asked for it, and frees everything destroyed in this frame.
  void EndFrame();
  /// Destroys every object, while the services that they use are still there.
  void Clear();

 private:
  friend class Component;
  friend class SceneObject;

  void Schedule(Component& component);
  void StartNewcomers();
  void Bury(std::unique_ptr<Object> object);

  std::unique_ptr<SceneObject> root, workshop;
  std::vector<Ref<Component>> scheduled;
  std::vector<Ref<SceneObject>> doomed;
  std::vector<std::unique_ptr<Object>> graveyard;
  uint64_t revision = 0;
};

/// The one `T` that lives as long as the app, on an object of its own; made on first use, and again if destroyed.
template <class T>
Ref<T> SceneSingleton() {
  Ref<T>& instance = Service<Ref<T>>();
  if (!instance) {
    const auto object = SceneObject::Create(std::string(T::StaticType().Name()), Scene::Current().Workshop());
    instance = object->template AddComponent<T>();
    object->SetParent(nullptr);
  }
  return instance;
}
