/*
 * Builds a copy in three passes: objects, then components, then field values, so that a value can
 * link to an object or component that comes later in the plans. Both lists grow in the order of
 * the plans, which is what makes a link's index valid.
 */
#include "engine/templates/blueprint.h"

#include "engine/scene/scene.h"

namespace {

/// One copy of a blueprint in the making.
struct Copy {
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<Component>> components;

  Value Linked(const Value& value) const {
    if (const auto* opaque = value.If<Value::Opaque>()) {
      // Expects the opaque values in a blueprint to be links; another content makes the cast
      // throw.
      const auto link = std::any_cast<Blueprint::Link>(opaque->content);
      return link.isComponent ? Ref<Object>(components[link.index]) : Ref<Object>(objects[link.index]);
    }
    return MapItems(value, [this](const Value& item) { return Linked(item); });
  }

  void Fill(const Blueprint& blueprint) {
    for (const auto& plan : blueprint.objects) {
      // A parent of -1 marks the root. Other parents must precede their children, or this would
      // index past the end.
      const auto parent = plan.parent < 0 ? Scene::Current().Workshop() : objects[plan.parent];
      plan.placing.ApplyTo(*objects.emplace_back(SceneObject::Create(plan.name, parent)));
    }
    for (const auto& plan : blueprint.components) {
      components.push_back(At(plan.where, [&] { return objects[plan.object]->AddComponentOfType(*plan.type); }));
    }
    for (size_t i = 0; i < components.size(); ++i) {
      for (const auto& setting : blueprint.components[i].settings) {
        try {
          setting.field->set(*components[i], Linked(setting.value));
        } catch (const std::exception& error) {
          throw TemplateError(setting.where, std::string(setting.field->name) + ": " + error.what());
        }
      }
    }
  }
};

}  // namespace

Ref<SceneObject> Blueprint::Build() const {
  Copy copy;
  try {
    copy.Fill(*this);
  } catch (...) {
    if (!copy.objects.empty()) copy.objects.front()->Destroy();
    throw;
  }
  return copy.objects.front();
}
