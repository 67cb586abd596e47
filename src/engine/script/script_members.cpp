// What a script sees of the program's objects.

#include <fmt/format.h>

#include <stdexcept>

#include "engine/script/lua_bridge.h"
#include "engine/script/script_component.h"

namespace {

using Arguments = std::span<const Value>;

/// A script calls it with a colon, so its first argument, which `body` is spared, is what it was taken from.
Value Method(size_t argumentCount, ScriptDomain::Function body) {
  // `arguments` includes the object before the colon, so for `x:Go(1)` its size is 2 and the count
  // to check is 1. The test for emptiness comes first, since an unsigned 0 would wrap when reduced
  // by one.
  return Value::Opaque{ScriptDomain::Function([=](Arguments arguments) {
    if (arguments.empty()) throw std::invalid_argument("call a method with a colon");
    detail::CheckArgumentCount(arguments.size() - 1, argumentCount);
    return body(arguments.subspan(1));
  })};
}

Ref<SceneObject> HostOf(const Ref<Object>& object) { return FromValue<Ref<SceneObject>>(object); }

const TypeInfo& ComponentType(const std::string& name) {
  const TypeInfo* type = TypeInfo::Find(name);
  if (!type || !type->Is(Component::StaticType())) throw std::invalid_argument("there is no component " + name);
  return *type;
}

// For a script's class the caller gets the script's self, not the component. `Link` waits until
// both exist, because on an active ScriptComponent it runs the script's OnCreate and OnEnable.
Value AddComponent(ScriptDomain& domain, SceneObject& host, const std::string& name) {
  const TypeInfo* adaptorType = domain.AdaptorOf(name);
  const Ref<Component> added = host.AddComponentOfType(adaptorType ? *adaptorType : ComponentType(name));
  if (!adaptorType) return Owner(added);
  const auto script = domain.Instantiate(name, added);
  dynamic_cast<ScriptAdaptor&>(*added).Link(script);
  return script->Self().AsValue();
}

// A script's class takes precedence over a component type of the same name and is matched by its
// exact name, while a component type also matches types derived from it. An unknown name throws; a
// known one that the host lacks gives null.
Value GetComponent(ScriptDomain& domain, SceneObject& host, const std::string& name) {
  const TypeInfo* type = domain.FindClass(name) ? nullptr : &ComponentType(name);
  for (const auto& component : host.ComponentList()) {
    if (type && component->GetType().Is(*type)) return Owner(component.get());
    auto* adaptor = dynamic_cast<ScriptAdaptor*>(component.get());
    const ScriptObject* script = adaptor ? adaptor->Script() : nullptr;
    if (script && script->ClassName() == name) return script->Self().AsValue();
  }
  return {};
}

/// What reflection cannot list, because it is generic or takes a script's function.
Value BuiltInMember(ScriptDomain& domain, const Ref<Object>& object, const std::string& name) {
  if (name == "IsAlive") return Method(0, [=](Arguments) { return bool(object); });
  if (name == "AddComponent")
    return Method(1,
                  [=, &domain](Arguments given) { return AddComponent(domain, *HostOf(object), given[0].ToText()); });
  if (name == "GetComponent")
    return Method(1,
                  [=, &domain](Arguments given) { return GetComponent(domain, *HostOf(object), given[0].ToText()); });
  if (name == "StartRoutine") {
    return Method(1, [=](Arguments given) {
      return ToValue<Routine>(object.As<RoutineHost>()->StartRoutine(ScriptFunctionOf(given[0]).AsRoutine({})));
    });
  }
  return {};
}

}  // namespace

// Built-in names are tried first and so hide reflected members that share them. A field is read at
// once, while a method comes back as a function bound to the object.
Value ScriptMemberOf(ScriptDomain& domain, const Ref<Object>& object, const std::string& name) {
  if (Value builtIn = BuiltInMember(domain, object, name); !builtIn.IsNull()) return builtIn;
  const MemberInfo* member = object->GetType().FindMember(name);
  if (!member) return {};
  if (member->get) return member->get(*object);
  if (member->call)
    return Method(member->parameterCount, [=](Arguments given) { return member->call(*object, given); });

  // What is left is a signal, given to the script as a record. `signal:Add(owner, f)` passes three
  // arguments, and `Method` drops the record, which leaves the owner at 0 and the function at 1.
  const auto add = [=](Arguments given) {
    member->connect(*object, given[0].ToObject(), ScriptFunctionOf(given[1]));
    return Value();
  };
  return Value::Record{{"Add", Method(2, add)}};
}

void SetScriptMember(const Ref<Object>& object, const std::string& name, const Value& value) {
  const MemberInfo* member = object->GetType().FindMember(name);
  if (!member || !member->set)
    throw std::invalid_argument(fmt::format("{} has no field {}", object->GetType().Name(), name));
  member->set(*object, value);
  // Comes after the setter, so that the component sees the new value.
  if (const auto component = object.As<Component>()) component->OnFieldChanged();
}
