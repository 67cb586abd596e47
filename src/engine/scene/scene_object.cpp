/*
 * Keeps the tree of scene objects: each parent owns its children and components, and the way up is
 * a plain link. `Adopt` and `Unlink` make every change of parent, and tell the components on both
 * sides. Activity flows down from the parent through `RefreshActive`, which settles the flags and
 * then lets components catch up. Callbacks may change the tree again, so lists are copied or read
 * by index, and `Destroy` hands objects to the scene instead of freeing them.
 */
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene.h"

REFLECT(SceneObject, Object, Name, SetName, IsActive, IsActiveSelf, SetActive, Destroy, Clone, Parent, SetParent,
        ChildCount, Child, Find, FindDescendant, SetSiblingIndex, AnchoredPosition, SetAnchoredPosition, Size, SetSize,
        Position, SetPosition, Rotation, SetRotation, LocalScale, SetLocalScale)

SceneObject::SceneObject(std::string name) : name(std::move(name)) {}
SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<SceneObject>& parent) {
  SceneObject& holder = parent.IsEmpty() ? *Scene::Current().Root() : *parent;
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
  const Ref<SceneObject> created = object.get();
  holder.Adopt(std::move(object));
  return created;
}

// The topmost object is left out: for B in A on the canvas this is "A/B".
std::string SceneObject::Path() const { return parent && parent->parent ? parent->Path() + "/" + name : name; }

void SceneObject::SetActive(bool active) {
  if (isActiveSelf == active) return;
  isActiveSelf = active;
  RefreshActive();
  if (parent) parent->Notify(&Component::OnChildrenChanged);
}

// The flags of the whole subtree are settled before any component hears of the change.
void SceneObject::RefreshActive() {
  std::vector<Ref<Component>> affected;
  SpreadActive(affected);
  for (const auto& component : affected) {
    if (component) component->SyncLifecycle();
  }
}

void SceneObject::SpreadActive(std::vector<Ref<Component>>& affected) {
  const bool shouldBeActive = isActiveSelf && !isDying && parent && parent->isActive;
  // An unchanged flag means that nothing below changes either, so the walk ends here.
  if (isActive == shouldBeActive) return;
  isActive = shouldBeActive;
  Scene::Current().MarkChanged();
  for (const auto& component : components) {
    if (!isActive) component->StopAllRoutines();
    affected.emplace_back(component.get());
  }
  for (const auto& child : children) child->SpreadActive(affected);
}

void SceneObject::Destroy() {
  // An object without a parent, such as the canvas or the workshop, cannot be destroyed, and a
  // second call from a callback does nothing.
  if (!IsAlive() || !parent || std::exchange(isDying, true)) return;
  RefreshActive();
  for (const auto& component : GetComponentsInChildren<Component>(Search::IncludeInactive)) {
    if (component) component->Shutdown();
  }
  // Only now, after all components have had `OnDisable` and `OnDestroy`, so that references within
  // the tree hold during those calls.
  MarkTreeDestroyed();
  Scene::Current().Bury(Unlink());
}

void SceneObject::MarkTreeDestroyed() {
  MarkDestroyed();
  for (const auto& component : components) {
    // Also covers components added during the shutdown, which must not come to life later.
    component->isShutDown = true;
    component->MarkDestroyed();
  }
  for (const auto& child : children) child->MarkTreeDestroyed();
}

void SceneObject::DestroyAtEndOfFrame() { Scene::Current().doomed.emplace_back(this); }

void SceneObject::DestroyChildren() {
  // Works on a copy, last child first, as each `Destroy` takes an entry out of `children`.
  const auto doomed = Children();
  for (auto child = doomed.rbegin(); child != doomed.rend(); ++child) (*child)->Destroy();
}

void SceneObject::SetParent(const Ref<SceneObject>& newParent, Keep keep) {
  SceneObject& holder = newParent.IsEmpty() ? *Scene::Current().Root() : *newParent;
  if (!IsAlive() || isDying) return;
  if (!holder.IsAlive()) return Destroy();
  if (!parent || holder.IsInside(this)) throw std::logic_error(fmt::format("\"{}\" cannot be put inside itself", name));

  if (keep == Keep::World) {
    // Worked out before the move, so that components never see the object out of place.
    const Vec3 outerScale = holder.WorldScale();
    const Vec2 anchorReference = holder.size * (glm::mix(AnchorMin(), AnchorMax(), Pivot()) - holder.Pivot());
    // The anchored position counts from the anchors, not from the holder's pivot. In a holder 200
    // wide with its pivot at 0.5, anchors at 0 lie at -100, so an object at local 30 gets 130.
    placement.anchoredPosition = holder.ToLocal(Position()) - anchorReference;
    // With anchors from 0 to 1 in that holder, an object 150 wide gets -50.
    placement.sizeDelta = size - holder.size * (AnchorMax() - AnchorMin());
    placement.eulerAngles = WorldEulerAngles() - holder.WorldEulerAngles();
    // A holder flattened to zero on some axis has no inverse, so the object's own scale stays.
    if (outerScale.x * outerScale.y * outerScale.z != 0) placement.scale = WorldScale() / outerScale;
  }
  holder.Adopt(Unlink());
}

void SceneObject::Adopt(std::unique_ptr<SceneObject> child) {
  SceneObject& adopted = *children.emplace_back(std::move(child));
  adopted.parent = this;
  // A callback during `Unlink` may have destroyed the new parent; the child then shares its fate.
  if (!IsAlive()) return adopted.MarkTreeDestroyed();
  adopted.Moved();
  adopted.Resize();
  adopted.Notify(&Component::OnParentChanged);
  Notify(&Component::OnChildrenChanged);
  // Last, so that components created or enabled by the move find the object already in its place.
  adopted.RefreshActive();
}

std::unique_ptr<SceneObject> SceneObject::Unlink() {
  const auto entry = parent->children.begin() + SiblingIndex();
  std::unique_ptr<SceneObject> self = std::move(*entry);
  parent->children.erase(entry);
  // The link is cleared and the entry erased before the old parent's components hear of it, so
  // they see the object gone.
  std::exchange(parent, nullptr)->Notify(&Component::OnChildrenChanged);
  return self;
}

bool SceneObject::IsInside(const Ref<SceneObject>& ancestor) const {
  return ancestor == this || (parent && parent->IsInside(ancestor));
}

Ref<SceneObject> SceneObject::Child(int index) const {
  if (index < 0 || index >= ChildCount()) throw std::out_of_range(fmt::format("\"{}\" has no child {}", name, index));
  return children[index].get();
}

std::vector<Ref<SceneObject>> SceneObject::Children() const {
  std::vector<Ref<SceneObject>> list;
  list.reserve(children.size());
  for (const auto& child : children) list.emplace_back(child.get());
  return list;
}

int SceneObject::SiblingIndex() const {
  if (!parent) return 0;
  // From the back, where objects are most often added and removed.
  int index = parent->ChildCount() - 1;
  while (parent->children[index].get() != this) --index;
  return index;
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent) return;
  const auto from = parent->children.begin() + SiblingIndex();
  const auto to = parent->children.begin() + std::clamp(index, 0, parent->ChildCount() - 1);
  if (from == to) return;
  // Shifts the objects in between by one: in A B C D, moving A to 2 gives B C A D, and moving D to
  // 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  Scene::Current().MarkChanged();
  parent->Notify(&Component::OnChildrenChanged);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& child : children) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child.get();
    // When the rest of the path is not found here, a later sibling of the same name is tried.
    if (const auto found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Depth first: a child's whole subtree is searched before its next sibling.
Ref<SceneObject> SceneObject::FindDescendant(std::string_view descendantName) const {
  for (const auto& child : children) {
    if (child->name == descendantName) return child.get();
    if (const auto found = child->FindDescendant(descendantName)) return found;
  }
  return nullptr;
}

Ref<Component> SceneObject::AddComponentOfType(const TypeInfo& type) {
  if (!type.Is(Component::StaticType())) throw std::invalid_argument(fmt::format("{} is no component", type.Name()));
  return Attach(std::unique_ptr<Component>(static_cast<Component*>(type.Create().release())));
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* attached = components.emplace_back(std::move(component)).get();
  attached->host = this;
  // On a destroyed object the newcomer is marked as shut down, so the sync below calls nothing on
  // it.
  if (!IsAlive()) MarkTreeDestroyed();
  Scene::Current().MarkChanged();
  attached->SyncLifecycle();
  return attached;
}

// Lists an object's own components before its children's, and stops at `most`. The starting
// object's activity is not asked, so an inactive one can still be searched.
std::vector<Component*> SceneObject::Collect(bool (*matches)(Component*), Search search, size_t most) const {
  std::vector<Component*> found;
  const auto visit = [&](const auto& visit, const SceneObject& object) -> void {
    for (const auto& component : object.components) {
      if (found.size() < most && matches(component.get())) found.push_back(component.get());
    }
    for (const auto& child : object.children) {
      if (found.size() < most && (child->isActiveSelf || search == Search::IncludeInactive)) visit(visit, *child);
    }
  };
  visit(visit, *this);
  return found;
}

void SceneObject::Notify(void (Component::*event)()) {
  // The size and the object's life are checked at each turn, because a handler may add or remove
  // components or destroy the object.
  for (size_t i = 0; i < components.size() && IsAlive(); ++i) {
    Guard("scene change", [&] { (components[i].get()->*event)(); });
  }
}
