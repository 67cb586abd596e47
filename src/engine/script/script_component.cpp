/*
 * Creates a component's script object on first use and sends the component's operations to it.
 */
#include "engine/script/script_component.h"

REFLECT(ScriptComponent, Component, script)

ScriptObject* ScriptAdaptor::Script() {
  if (!instance && ScriptDomain::Current())
    instance = ScriptDomain::Current()->Instantiate(ScriptName(), dynamic_cast<Object*>(this));
  return instance.get();
}

std::string ScriptAdaptor::ToString() {
  if (!Script()) return ScriptName();
  return instance->TryCall("ToString").value_or(instance->ClassName()).ToText();
}

bool ScriptAdaptor::Forward(const std::string& operation, Value::List arguments) {
  // Tests whether a method ran, not what it returned: an override that returns false still counts
  // as one.
  return Script() && instance->TryCall(operation, std::move(arguments));
}

void ScriptComponent::Link(std::shared_ptr<ScriptObject> object) {
  ScriptAdaptor::Link(std::move(object));
  // On an active object these two have passed already, with nobody to hear them.
  if (IsActiveAndEnabled()) OnCreate();
  // Asked again, because the script's OnCreate may have changed the answer.
  if (IsActiveAndEnabled()) OnEnable();
}
