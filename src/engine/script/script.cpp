/*
 * Runs scripts in a Lua interpreter and lets the program hold and call what they define.
 * ScriptDomain::Create opens the interpreter, runs the prelude and keeps the table it returns as
 * `runtime`, through which classes and steppers are found. A ScriptRef pins a Lua value in the
 * registry through a shared Slot, which knows its domain only weakly, so the reference tests false
 * once the domain is gone. ScriptObject joins an instance table to a cache of its methods. Waiting
 * scripts run as Lua coroutines, which Follow steps from a C++ one.
 */
#include "engine/script/script.h"

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/service.h"
#include "engine/script/lua_bridge.h"
#include "engine/script/script_component.h"

namespace {

/// The part of the interpreter's set-up that is easier said in Lua.
constexpr std::string_view kPrelude = R"lua(
local classes = {}
wait = coroutine.yield

function class(name, base)
  local parent = classes[base]
  local new = setmetatable({__base = parent and parent.__base or base or "Component"}, {__index = parent})
  new.__index = new
  classes[name] = new
  return new
end

-- Gives a function that runs `body` up to its next wait, and says what for: false at its end, true for a frame.
local function stepper(body, ...)
  local thread, arguments, condition = coroutine.create(body), table.pack(...), nil
  return function()
    if condition and not condition() then return true end
    local ok, awaited = coroutine.resume(thread, table.unpack(arguments, 1, arguments.n))
    arguments.n = 0
    if not ok then error(awaited, 0) end
    if coroutine.status(thread) == "dead" then return false end
    condition = type(awaited) == "function" and awaited
    return condition and true or awaited or true
  end
end

return {classes = classes, stepper = stepper, baseOf = function(name) return classes[name].__base end}
)lua";

// `kept` holds every domain that was ever made current, so replacing one does not close it and
// `current` cannot dangle.
struct Domains {
  std::vector<std::shared_ptr<ScriptDomain>> kept;
  ScriptDomain* current = nullptr;
};

/// Leaves what the source returns on the stack. Text only, because compiled chunks can break out of the interpreter.
void Run(lua_State* lua, std::string_view source, const std::string& name) {
  // The "=" makes Lua show the name as it stands in messages. lua_error passes on the message that
  // loading left on the stack, so this must run inside Protect.
  if (luaL_loadbufferx(lua, source.data(), source.size(), ('=' + name).c_str(), "t") != LUA_OK) lua_error(lua);
  lua_call(lua, 0, 1);
}

// Takes `step` by value, because the coroutine's frame must own it across waits. In a script,
// wait() and wait(condition) arrive as true and cost a frame, wait(2) arrives as 2 seconds, and an
// opaque value is awaited as a routine.
Routine Follow(ScriptRef step) {
  for (;;) {
    const Value awaited = step();
    if (const bool* goesOn = awaited.If<bool>()) {
      if (!*goesOn) co_return;
      co_await NextFrame{};
    } else if (awaited.If<Value::Opaque>()) {
      co_await FromValue<Routine>(awaited);
    } else {
      co_await WaitSeconds(awaited.ToNumber());
    }
  }
}

}  // namespace

struct ScriptRef::Slot {
  ~Slot() {
    // The lock fails once the domain is being destroyed, so finalizers run by lua_close do not
    // touch the closing registry.
    if (const auto alive = domain.lock()) luaL_unref(alive->lua, LUA_REGISTRYINDEX, id);
  }

  std::weak_ptr<ScriptDomain> domain;
  int id = LUA_NOREF;
};

// Nil leaves the slot empty, so a missing field or class gives a reference that tests false.
// luaL_ref pops the copy pushed here.
ScriptRef::ScriptRef(lua_State* lua, int index) {
  if (lua_isnil(lua, index)) return;
  lua_pushvalue(lua, index);
  slot = std::make_shared<Slot>(Lua::DomainOf(lua).weak_from_this(), luaL_ref(lua, LUA_REGISTRYINDEX));
}

std::shared_ptr<ScriptDomain> ScriptRef::Domain() const { return slot ? slot->domain.lock() : nullptr; }
ScriptRef::operator bool() const { return Domain() != nullptr; }
// Needs a slot that is not empty and the state of the reference's own domain; OnStack checks for a
// living domain first.
void ScriptRef::Push(lua_State* lua) const { lua_rawgeti(lua, LUA_REGISTRYINDEX, slot->id); }

// Runs `work` with the referenced value on top of the stack, and gives a default result if the
// reference is empty or its domain gone. The local `domain` keeps the interpreter open until the
// work ends, and Protect discards whatever is left on the stack.
template <class Result, class Work>
Result ScriptRef::OnStack(Work work) const {
  Result result{};
  if (const auto domain = Domain()) {
    Lua::Protect(domain->lua, [&] {
      Push(domain->lua);
      result = work(domain->lua);
    });
  }
  return result;
}

ScriptRef ScriptRef::Field(const std::string& name) const {
  return OnStack<ScriptRef>([&](lua_State* lua) {
    // Follows `__index`, so methods inherited from a base class are found too.
    lua_getfield(lua, -1, name.c_str());
    return ScriptRef(lua, -1);
  });
}

bool ScriptRef::Takes(size_t count) const {
  return OnStack<bool>([&](lua_State* lua) {
    lua_Debug function;
    // The ">" makes lua_getinfo pop the function. C functions count as variadic, so they pass with
    // any count.
    return lua_isfunction(lua, -1) && lua_getinfo(lua, ">u", &function) &&
           (function.isvararg || function.nparams == count);
  });
}

Value ScriptRef::operator()(std::span<const Value> arguments) const {
  return OnStack<Value>([&](lua_State* lua) {
    for (const Value& argument : arguments) Lua::Push(lua, argument);
    lua_call(lua, static_cast<int>(arguments.size()), 1);
    return Lua::Read(lua, -1);
  });
}

Routine ScriptRef::AsRoutine(Value::List arguments) const {
  const auto domain = Domain();
  if (!domain) return {};
  // The stepper expects the function first and its arguments after it; they are used up by the
  // first step.
  arguments.insert(arguments.begin(), AsValue());
  return Follow(ScriptFunctionOf(domain->runtime.Field("stepper")(arguments)));
}

// Misses are cached too, as empty references, so a method added after the first lookup is not
// seen. The added 1 stands for `self`: a call with no arguments needs a function of one parameter.
const ScriptRef& ScriptObject::Method(const std::string& name, size_t argumentCount) {
  const auto [entry, isNew] = methods.try_emplace({name, argumentCount});
  if (isNew) {
    if (const ScriptRef method = self.Field(name); method.Takes(argumentCount + 1)) entry->second = method;
  }
  return entry->second;
}

std::optional<Value> ScriptObject::TryCall(const std::string& name, Value::List arguments) {
  const ScriptRef& method = Method(name, arguments.size());
  // Gives nothing when the method is missing or already running on this object, so a method that
  // leads back here under its own name does not recurse. A missing method leaves no entry in
  // `running`.
  if (!method || !running.insert(name).second) return std::nullopt;
  // A shared_ptr calls its deleter even for a null pointer, so the name is released on return and
  // on an exception alike.
  const std::shared_ptr<void> atExit(nullptr, [&](void*) { running.erase(name); });
  arguments.insert(arguments.begin(), self.AsValue());
  return method(arguments);
}

// A missing method gives an empty routine. `running` is not consulted, so routines of one name may
// overlap.
Routine ScriptObject::TryRoutine(const std::string& name, Value::List arguments) {
  const ScriptRef& method = Method(name, arguments.size());
  arguments.insert(arguments.begin(), self.AsValue());
  return method.AsRoutine(std::move(arguments));
}

std::shared_ptr<ScriptDomain> ScriptDomain::Create() {
  // The shared_ptr must exist before any ScriptRef is made, because each takes weak_from_this from
  // the domain.
  const std::shared_ptr<ScriptDomain> domain(new ScriptDomain(luaL_newstate()));
  Lua::Protect(domain->lua, [&] {
    Lua::Open(domain->lua, *domain);
    Run(domain->lua, kPrelude, "prelude");
    domain->runtime = ScriptRef(domain->lua, -1);
  });
  domain->RegisterAdaptor(Component::StaticType(), ScriptComponent::StaticType());
  // Replaces Lua's own `print`, so it must follow Open. Each value becomes a log entry of its own.
  domain->Define("print", [](std::span<const Value> values) {
    for (const Value& value : values) EngineLog::Info(value.ToText());
    return Value();
  });
  return domain;
}

ScriptDomain::~ScriptDomain() { lua_close(lua); }

ScriptDomain* ScriptDomain::Current() { return Service<Domains>().current; }

void ScriptDomain::SetCurrent(std::shared_ptr<ScriptDomain> domain) {
  // Read before the move below empties `domain`. Null leaves no current domain but keeps the
  // earlier ones alive.
  Service<Domains>().current = domain.get();
  if (domain) Service<Domains>().kept.push_back(std::move(domain));
}

void ScriptDomain::Define(const std::string& name, Function function) {
  Lua::Protect(lua, [&] {
    // The global is a box and not a Lua function; its `__call` runs `function`.
    Lua::Push(lua, Value::Opaque{std::move(function)});
    lua_setglobal(lua, name.c_str());
  });
}

void ScriptDomain::RegisterAdaptor(const TypeInfo& base, const TypeInfo& adaptor) {
  adaptors[std::string(base.Name())] = &adaptor;
}

// What the source returns is dropped; its classes stay because `class` records them in the
// prelude's table.
void ScriptDomain::Load(std::string_view source, const std::string& name) {
  Lua::Protect(lua, [&] { Run(lua, source, name); });
}

ScriptRef ScriptDomain::FindClass(const std::string& className) const {
  return runtime.Field("classes").Field(className);
}

std::shared_ptr<ScriptObject> ScriptDomain::Instantiate(const std::string& className,
                                                        const Ref<Object>& instance) const {
  const ScriptRef type = FindClass(className);
  if (!type) return nullptr;
  return std::make_shared<ScriptObject>(className, type.OnStack<ScriptRef>([&](lua_State*) {
    Lua::Push(lua, Value::Record{{"instance", instance}});
    // Swaps the class and the new table, as lua_setmetatable takes the metatable from the top.
    lua_insert(lua, -2);
    lua_setmetatable(lua, -2);
    return ScriptRef(lua, -1);
  }));
}

const TypeInfo* ScriptDomain::AdaptorOf(const std::string& className) const {
  // Tested first, because `baseOf` would fail on an unknown name. A base that is no script class
  // is taken as a program type: class("B", "A") after class("A", "Widget") leads to the adaptor of
  // "Widget".
  if (!FindClass(className)) return nullptr;
  const auto adaptor = adaptors.find(runtime.Field("baseOf")(Value::List{className}).ToText());
  return adaptor == adaptors.end() ? nullptr : adaptor->second;
}
