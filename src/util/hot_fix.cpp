#include "util/hot_fix.h"

#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>

#include "engine/base/demangle.h"
#include "util/hot_fix_module.h"

REFLECT(HotFixBaseInheritMono, Component)
REFLECT(HotFixBase, Object)

namespace HotFix {

/// Which of the module's objects serves which of the program's. It exists from the first load on.
class Module {
 public:
  /// Null while no module has a class for it. Once bound, an object keeps its partner through later loads.
  std::shared_ptr<ScriptObject> PartnerOf(const Object& object);

  Value lastResult;

 private:
  struct Binding {
    Ref<Object> object;
    std::shared_ptr<ScriptObject> instanceHotFix;
  };

  const std::string& HotFixTypeNameOf(const Object& object);

  std::unordered_map<const Object*, Binding> bindings;
  std::unordered_map<std::type_index, std::string> typeNames;
};

namespace {

/// `className` may have namespaces, or a result type, before it.
std::string HotFixTypeName(std::string_view className) {
  return fmt::format("QelbHotFix.{}HotFix", className.substr(className.find_last_of(": *&") + 1));
}

Value::List ValuesOf(Arguments arguments) {
  Value::List values;
  for (const Argument& argument : arguments) values.push_back(argument.Get());
  return values;
}

const Value* Keep(Value result) { return &(Service<Module>().lastResult = std::move(result)); }

}  // namespace

std::shared_ptr<ScriptObject> Module::PartnerOf(const Object& object) {
  if (const auto bound = bindings.find(&object); bound != bindings.end() && bound->second.object)
    return bound->second.instanceHotFix;

  const ScriptDomain* domain = ScriptDomain::Current();
  const Ref<Object> instance = const_cast<Object*>(&object);
  const auto partner = domain && instance ? domain->Instantiate(HotFixTypeNameOf(object), instance) : nullptr;
  if (partner) {
    std::erase_if(bindings, [](const auto& entry) { return !entry.second.object; });
    bindings[&object] = {instance, partner};
  }
  return partner;
}

/// From the C++ type, because a class need not be reflected to carry the hook.
const std::string& Module::HotFixTypeNameOf(const Object& object) {
  const auto [entry, isNew] = typeNames.try_emplace(typeid(object));
  if (isNew) entry->second = HotFixTypeName(Demangled(typeid(object)));
  return entry->second;
}

void Install(std::shared_ptr<ScriptDomain> domain) {
  const bool isLoaded = domain != nullptr;
  ScriptDomain::SetCurrent(std::move(domain));
  if (isLoaded) Service<Module>();
}

const Value* TryHotFix(const Object* self, const char* memberName, Arguments arguments) {
  const auto partner = Service<Module>().PartnerOf(*self);
  if (!partner || !partner->Has(memberName, arguments.size())) return nullptr;
  auto result = partner->TryCall(memberName, ValuesOf(arguments));
  return result ? Keep(std::move(*result)) : nullptr;
}

const Value* TryStaticHotFix(const char* signature, const char* memberName, Arguments arguments) {
  const ScriptDomain* domain = ScriptDomain::Current();
  if (!domain) return nullptr;
  // Such as "static int Games::Game::Count(float)".
  const std::string_view spelled = signature;
  const std::string typeName = HotFixTypeName(spelled.substr(0, spelled.find(fmt::format("::{}(", memberName))));
  const ScriptRef method = domain->FindClass(typeName).Field(memberName);
  return method ? Keep(method(ValuesOf(arguments))) : nullptr;
}

Routine TryRoutineHotFix(const Object* self, const char* memberName, Arguments arguments) {
  const auto partner = Service<Module>().PartnerOf(*self);
  if (!partner || !partner->Has(memberName, arguments.size())) return {};
  return partner->TryRoutine(memberName, ValuesOf(arguments));
}

}  // namespace HotFix
