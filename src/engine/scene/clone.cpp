/*
 * Clones a scene object with everything under it. The copy is put together beneath the inactive
 * workshop, so no component is created until `Clone` moves it to its real parent with all its
 * fields set.
 */
#include <fmt/format.h>

#include <stdexcept>
#include <unordered_map>

#include "engine/scene/scene.h"

/// Copies a tree in two passes: first every object and component, then the fields, which may point at any of them.
class Cloner {
 public:
  Ref<SceneObject> Run(const SceneObject& original) {
    const Ref<SceneObject> copy = CopyTree(original, Scene::Current().Workshop());
    for (const Component* component : components) {
      for (const MemberInfo& member : component->GetType().Members()) {
        if (member.get) member.set(*copies.at(component), Remapped(member.get(*component)));
      }
    }
    return copy;
  }

 private:
  Ref<SceneObject> CopyTree(const SceneObject& original, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> copy = SceneObject::Create(original.name, parent);
    copy->isActiveSelf = original.isActiveSelf;
    copy->placement = original.placement;
    copy->hints = original.hints;
    copy->Resize(true);
    copies[&original] = copy.Get();

    for (const auto& entry : original.components) {
      const Component& component = *entry;
      Component& twin = *copy->AddComponentOfType(component.GetType());
      // A class without its own REFLECT reports its base's type, so the twin would be a plain base
      // object, lacking what the class adds.
      if (typeid(twin) != typeid(component)) {
        throw std::logic_error(fmt::format("\"{}\" has a component without REFLECT", original.Path()));
      }
      copies[&component] = &twin;
      components.push_back(&component);
    }
    for (const auto& child : original.children) CopyTree(*child, copy);
    return copy;
  }

  // A reference into the copied tree is turned to the twin, and one that leads outside it is kept:
  // a field naming a child gets the child's copy, one naming the canvas still names the canvas.
  // Values that hold others are mapped item by item.
  Value Remapped(const Value& value) const {
    if (const auto* object = value.If<Ref<Object>>()) {
      const auto copy = copies.find(object->Get());
      return copy == copies.end() ? value : Ref<Object>(copy->second);
    }
    return MapItems(value, [this](const Value& item) { return Remapped(item); });
  }

  std::unordered_map<const Object*, Object*> copies;
  std::vector<const Component*> components;
};

Ref<SceneObject> SceneObject::Clone(const Ref<SceneObject>& newParent) const {
  const Ref<SceneObject> copy = Cloner().Run(*this);
  copy->SetParent(newParent.IsEmpty() ? Parent() : newParent);
  return copy;
}
