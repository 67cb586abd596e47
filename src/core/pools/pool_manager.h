#pragma once

#include <map>

#include "engine/scene/component.h"

/// Named pools of scene objects, for what a screen shows and hides often.
namespace PoolManager {

class PoolEntity;
class PoolUnitList;

enum class PoolUnitStatuType { Idle, Work };

/// A pooled object.
class PoolUnit : public Component {
 public:
  virtual void SetParentList(const Ref<PoolUnitList>& list) { parentList = list; }
  /// Hands the unit back to its list.
  virtual void Restore();

  PoolUnitStatuType unitStatu = PoolUnitStatuType::Idle;

 private:
  Ref<PoolUnitList> parentList;

  REFLECTED(PoolUnit)
};

/// The units of one kind.
class PoolUnitList : public Object {
 public:
  explicit PoolUnitList(Ref<PoolEntity> pool) : pool(std::move(pool)) {}

  /// New units are copies of this; without it they are empty objects.
  void SetPrefab(Ref<SceneObject> object) { prefab = std::move(object); }
  template <class T>
  Ref<T> GetIdleUnit() {
    return GetIdleUnitOfType(T::StaticType()).template As<T>();
  }
  void RestoreUnit(const Ref<PoolUnit>& unit);

 private:
  Ref<PoolUnit> GetIdleUnitOfType(const TypeInfo& type);
  Ref<PoolUnit> CreateUnit(const TypeInfo& type);

  Ref<PoolEntity> pool;
  Ref<SceneObject> prefab;
  std::vector<Ref<PoolUnit>> idleList;
  int createdNum = 0;
};

/// A pool: a list for each key, and the two objects under which its units work and rest.
class PoolEntity : public Component {
 public:
  PoolUnitList& GetTargetList(const std::string& key = "");
  template <class T>
  Ref<T> GetIdleUnit(const std::string& key = "") {
    return GetTargetList(key).GetIdleUnit<T>();
  }
  void OnUnitChangePool(const Ref<PoolUnit>& unit) const;

  OptionalRef<SceneObject> workParent, idleParent;

 protected:
  void OnCreate() override;

 private:
  std::map<std::string, PoolUnitList> poolTale;

  REFLECTED(PoolEntity)
};

/// Where the pool of that name is registered; empty while there is none.
Ref<PoolEntity>& Registered(const std::string& poolName);

/// The pool of the object's name, made on that object if there is none yet.
template <class T>
Ref<T> CreatePoolEntity(const Ref<SceneObject>& object) {
  Ref<PoolEntity>& pool = Registered(object->Name());
  if (!pool) pool = object->AddComponent<T>();
  return pool.As<T>();
}
template <class T>
Ref<T> CreatePoolEntity(const std::string& name, const Ref<SceneObject>& parent = nullptr) {
  return Registered(name) ? Registered(name).As<T>() : CreatePoolEntity<T>(SceneObject::Create(name, parent));
}
void DestroyPool(const std::string& poolName);
void Clear();

}  // namespace PoolManager
