/*
 * Lends out pooled objects and takes them back, creating one only when no idle unit is left.
 * `GetIdleUnit` marks a unit as working and moves it under `workParent`; `Restore` returns it to
 * its list and under the inactive `idleParent`. Pools are found by name in one shared registry.
 */
#include "core/pools/pool_manager.h"

#include "engine/base/service.h"

REFLECT(PoolManager::PoolUnit, Component, Restore)
REFLECT(PoolManager::PoolEntity, Component, workParent, idleParent)

namespace PoolManager {
namespace {
using PoolList = std::map<std::string, Ref<PoolEntity>>;
}

void PoolUnit::Restore() {
  if (parentList) parentList->RestoreUnit(this);
}

Ref<PoolUnit> PoolUnitList::GetIdleUnitOfType(const TypeInfo& type) {
  Ref<PoolUnit> unit;
  // The step runs before the condition is tested again, so the unit found leaves the list too.
  // Empty references are dropped on the way.
  for (; !unit && !idleList.empty(); idleList.pop_back()) unit = idleList.back();
  if (!unit) unit = CreateUnit(type);
  unit->unitStatu = PoolUnitStatuType::Work;
  pool->OnUnitChangePool(unit);
  return unit;
}

Ref<PoolUnit> PoolUnitList::CreateUnit(const TypeInfo& type) {
  const auto object =
      prefab ? Instantiate(prefab, pool->idleParent) : SceneObject::Create(std::string(type.Name()), pool->idleParent);
  object->SetName(object->Name() + "_" + std::to_string(createdNum++));
  Ref<PoolUnit> unit = object->GetComponent<PoolUnit>();
  // A copy may already carry a fitting component; only otherwise is one added.
  if (!unit || !unit->GetType().Is(type)) unit = object->AddComponentOfType(type).As<PoolUnit>();
  unit->SetParentList(this);
  return unit;
}

void PoolUnitList::RestoreUnit(const Ref<PoolUnit>& unit) {
  // Ignores a second return, which would list the unit twice and lend it to two users.
  if (!unit || unit->unitStatu != PoolUnitStatuType::Work) return;
  idleList.push_back(unit);
  unit->unitStatu = PoolUnitStatuType::Idle;
  pool->OnUnitChangePool(unit);
}

void PoolEntity::OnCreate() {
  if (!workParent) workParent = SceneObject::Create("work", Host());
  if (!idleParent) idleParent = SceneObject::Create("idle", Host());
  idleParent->SetActive(false);
}

PoolUnitList& PoolEntity::GetTargetList(const std::string& key) {
  // An empty key and "PoolUnit" share one list, and an existing list is kept.
  return poolTale.try_emplace(key.empty() ? "PoolUnit" : key, this).first->second;
}

void PoolEntity::OnUnitChangePool(const Ref<PoolUnit>& unit) const {
  unit->Host()->SetParent(unit->unitStatu == PoolUnitStatuType::Idle ? idleParent : workParent);
}

Ref<PoolEntity>& Registered(const std::string& poolName) { return Service<PoolList>()[poolName]; }

void DestroyPool(const std::string& poolName) {
  // The registry entry itself stays, so `Clear` can call this while it walks the map.
  if (const Ref<PoolEntity> pool = Registered(poolName)) pool->Host()->Destroy();
}

void Clear() {
  for (const auto& [name, pool] : Service<PoolList>()) DestroyPool(name);
}

}  // namespace PoolManager
