#pragma once

#include "core/screens/node_manager.h"

/// The full-screen layer under all nodes, opened through `PageManager`. Overrides call the base first.
class Page : public HotFixBaseInheritMono {
 public:
  virtual void RefreshAdaptUI() {}
  /// Once, after the template is built. Leaves the page hidden.
  virtual void Init();
  virtual void Open();
  virtual void Close();
  /// The back key, when no node is open over the page: what the back control does while it is shown.
  virtual void PhysicClose();

  void InitData(BundlePtr ab, std::string directory);

  // What lies in the page's own folder.
  const BundlePtr& GetSpriteAB() const { return spriteAB; }
  SpritePtr GetSpriteByDefaultAB(const std::string& spriteName) const;
  Json GetJsonData(const std::string& jsonName) const;
  Ref<SceneObject> OpenPrefab(const std::string& gameObjectName, const Ref<SceneObject>& parent = nullptr) const;

  /// From the page's own folder, or else the usual one.
  template <class T>
  Ref<T> OpenNode(bool isAutoPlayEnter = true, bool isCloseLastNode = false) {
    const Ref<T> own = NodeManager::OpenNode<T>(isAutoPlayEnter, isCloseLastNode, resourceDirectory + "/Prefab");
    return own.IsEmpty() ? NodeManager::OpenNode<T>() : own;
  }
  template <class T>
  Ref<T> OpenFloatNode() {
    return OpenNode<T>();
  }

  OptionalRef<SceneObject> main, btnBack;
  std::string resourceDirectory;

 private:
  BundlePtr spriteAB;

  REFLECTED(Page)
};
