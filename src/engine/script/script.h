#pragma once

#include <map>
#include <optional>
#include <set>

#include "engine/reflect/reflect.h"
#include "engine/routine/routine.h"

struct lua_State;
class ScriptDomain;

/// Keeps a script's function or table. A script's error comes out of any call as a `std::runtime_error`.
class ScriptRef {
 public:
  ScriptRef() = default;
  /// What is at `index` on the stack.
  ScriptRef(lua_State* lua, int index);

  /// False for nil, and once the domain is gone.
  explicit operator bool() const;
  ScriptRef Field(const std::string& name) const;
  /// Whether it is a function that declares this many parameters, or takes any number.
  bool Takes(size_t count) const;

  Value operator()(std::span<const Value> arguments = {}) const;
  /// The function as a routine that has not started.
  Routine AsRoutine(Value::List arguments) const;

  /// For passing it to a script.
  Value AsValue() const { return Value::Opaque{*this}; }
  bool IsOf(const ScriptDomain& domain) const { return Domain().get() == &domain; }
  void Push(lua_State* lua) const;

 private:
  friend ScriptDomain;
  struct Slot;

  /// Gives `work` a stack with this on top. Without a domain the result is a default one.
  template <class Result, class Work>
  Result OnStack(Work work) const;
  std::shared_ptr<ScriptDomain> Domain() const;

  std::shared_ptr<Slot> slot;
};

/// An object of a script's class, paired with one of the program's, which the script knows as `self.instance`.
class ScriptObject {
 public:
  ScriptObject(std::string className, ScriptRef self) : className(std::move(className)), self(std::move(self)) {}

  const std::string& ClassName() const { return className; }
  const ScriptRef& Self() const { return self; }

  /// Nothing if it has no method of that name for that many arguments. Nothing, too, while that method is running, so
  /// that it can call what it overrides.
  std::optional<Value> TryCall(const std::string& name, Value::List arguments = {});
  /// Likewise, as a routine that has not started; empty if there is no such method.
  Routine TryRoutine(const std::string& name, Value::List arguments);
  bool Has(const std::string& name, size_t argumentCount) { return bool(Method(name, argumentCount)); }

 private:
  const ScriptRef& Method(const std::string& name, size_t argumentCount);

  std::string className;
  ScriptRef self;
  /// By name and argument count. Misses are kept too.
  std::map<std::pair<std::string, size_t>, ScriptRef> methods;
  std::set<std::string> running;
};

/// One Lua interpreter. Its scripts reach what is reflected and what is defined for them, and no file, process or
/// native module.
class ScriptDomain : public std::enable_shared_from_this<ScriptDomain> {
 public:
  using Function = std::function<Value(std::span<const Value>)>;

  static std::shared_ptr<ScriptDomain> Create();
  ~ScriptDomain();

  /// The domain whose classes templates name; null if there is none.
  static ScriptDomain* Current();
  /// One that has been current lives until the engine shuts down, for the objects that were made in it.
  static void SetCurrent(std::shared_ptr<ScriptDomain> domain);

  void Define(const std::string& name, Function function);
  /// Lets scripts derive classes from `base`. `adaptor` is the `ScriptAdaptor` that stands for them in the scene.
  void RegisterAdaptor(const TypeInfo& base, const TypeInfo& adaptor);
  /// Runs source text. `name` is what error messages call it.
  void Load(std::string_view source, const std::string& name);

  /// Empty if no script has declared it.
  ScriptRef FindClass(const std::string& className) const;
  /// Null if there is no such class.
  std::shared_ptr<ScriptObject> Instantiate(const std::string& className, const Ref<Object>& instance) const;
  /// Null unless it is a script's class with an adaptor for its base.
  const TypeInfo* AdaptorOf(const std::string& className) const;

 private:
  friend ScriptRef;

  explicit ScriptDomain(lua_State* lua) : lua(lua) {}

  lua_State* lua;
  /// The table that the prelude returns.
  ScriptRef runtime;
  std::map<std::string, const TypeInfo*> adaptors;
};
