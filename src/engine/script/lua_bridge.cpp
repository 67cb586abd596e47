/*
 * Translates between Lua's stack and the program's `Value`, and turns errors of each side into
 * those of the other. Open must run first: it stores the domain that DomainOf reads and registers
 * the metatable that boxes need. Push makes native Lua values where it can and boxes the rest,
 * while Read copies values back out. The box's metamethods lead a script's member access and calls
 * into the program. C++ enters Lua through Protect, because a Lua error raised outside a protected
 * call ends the program.
 */
#include "engine/script/lua_bridge.h"

#include <stdexcept>

namespace Lua {
namespace {

constexpr const char* kBox = "Value";
// Deep enough for any data, and a stop for a table that holds itself.
constexpr int kDeepestTable = 32;

/// Lua as C++ unwinds with exceptions of its own, which must pass; the program's become Lua errors.
template <lua_CFunction kFunction>
int Caught(lua_State* lua) {
  try {
    return kFunction(lua);
  } catch (const std::exception& error) {
    // The "%s" keeps percent signs in the message from being read as a format. Lua copies the text
    // before unwinding destroys `error`.
    return luaL_error(lua, "%s", error.what());
  }
}

// Objects and opaque values live in Lua as boxed `Value`s.

Value& Unbox(lua_State* lua, int index) { return *static_cast<Value*>(luaL_checkudata(lua, index, kBox)); }

// The metatable is set only once the `Value` is built, so the finalizer never meets raw memory.
void PushBox(lua_State* lua, const Value& value) {
  new (lua_newuserdatauv(lua, sizeof(Value), 0)) Value(value);
  luaL_setmetatable(lua, kBox);
}

template <class T>
const T* Held(const Value& value) {
  const auto* opaque = value.If<Value::Opaque>();
  return opaque ? std::any_cast<T>(&opaque->content) : nullptr;
}

// Finds a script function in either form, bare or as the target of an `Action`. An `Action` around
// another callable gives null, and Push then boxes it.
const ScriptRef* ScriptRefIn(const Value& value) {
  const auto* action = Held<Action>(value);
  return action ? action->target<ScriptRef>() : Held<ScriptRef>(value);
}

/// Empties the box without ending its life, because another finalizer may still look into it.
int Collect(lua_State* lua) {
  Unbox(lua, 1) = Value();
  return 0;
}

int Index(lua_State* lua) {
  Push(lua, ScriptMemberOf(DomainOf(lua), Unbox(lua, 1).ToObject(), luaL_checkstring(lua, 2)));
  return 1;
}

int Assign(lua_State* lua) {
  SetScriptMember(Unbox(lua, 1).ToObject(), luaL_checkstring(lua, 2), Read(lua, 3));
  return 0;
}

// Each Push of an object makes a new box, so without this two boxes of one object would compare
// unequal. Boxes of anything but objects are unequal here.
int Equal(lua_State* lua) {
  const auto *a = Unbox(lua, 1).If<Ref<Object>>(), *b = Unbox(lua, 2).If<Ref<Object>>();
  lua_pushboolean(lua, a && b && *a == *b);
  return 1;
}

int Call(lua_State* lua) {
  const Value& callee = Unbox(lua, 1);
  if (const auto* function = Held<ScriptDomain::Function>(callee)) {
    Value::List arguments;
    // Lua passes the called box itself at index 1, so the arguments start at 2.
    for (int index = 2; index <= lua_gettop(lua); ++index) arguments.push_back(Read(lua, index));
    Push(lua, (*function)(arguments));
    return 1;
  }
  // Callbacks and actions are called without arguments, so any the script passes are dropped, and
  // it gets no result.
  if (const auto* callback = Held<Callback<>>(callee)) {
    (*callback)();
  } else if (const Action action = FromValue<Action>(callee)) {
    action();
  }
  return 0;
}

int RunWork(lua_State* lua) {
  const auto& work = *static_cast<const std::function<void()>*>(lua_touserdata(lua, 1));
  // Leaves the stack empty for `work`. The pointer stays valid, as the function belongs to
  // Protect's caller and not to Lua.
  lua_pop(lua, 1);
  work();
  return 0;
}

Value ReadAt(lua_State* lua, int index, int depth);

// `index` must be absolute, because the pushes below would shift a relative one. Depth starts at
// 0, so a table at depth 32 is read and one at 33 throws.
Value ReadTable(lua_State* lua, int index, int depth) {
  if (depth > kDeepestTable) throw std::invalid_argument("a table is nested too deeply");
  luaL_checkstack(lua, 3, nullptr);
  Value::List list;
  for (lua_Unsigned place = 1; place <= lua_rawlen(lua, index); ++place) {
    lua_rawgeti(lua, index, static_cast<lua_Integer>(place));
    list.push_back(ReadAt(lua, lua_gettop(lua), depth + 1));
    lua_pop(lua, 1);
  }
  Value::Record record;
  for (lua_pushnil(lua); lua_next(lua, index); lua_pop(lua, 1)) {
    // The type is tested before lua_tostring, which would turn a number key into a string in place
    // and confuse lua_next.
    if (lua_type(lua, -2) == LUA_TSTRING)
      record.push_back({lua_tostring(lua, -2), ReadAt(lua, lua_gettop(lua), depth + 1)});
  }
  // One string key makes the whole table a record and drops the list part: {10, 20, name = "a"}
  // keeps only `name`. An empty table becomes an empty list.
  return record.empty() ? Value(std::move(list)) : Value(std::move(record));
}

Value ReadAt(lua_State* lua, int index, int depth) {
  switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN: return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
      return lua_isinteger(lua, index) ? Value(int64_t{lua_tointeger(lua, index)}) : Value(lua_tonumber(lua, index));
    // The explicit length keeps zero bytes inside the text.
    case LUA_TSTRING: return std::string(lua_tostring(lua, index), lua_rawlen(lua, index));
    case LUA_TTABLE: return ReadTable(lua, index, depth);
    case LUA_TFUNCTION: return Value::Opaque{Action(ScriptRef(lua, index))};
    // Copies the boxed value; userdata of another kind raises a Lua error.
    case LUA_TUSERDATA: return Unbox(lua, index);
    default: return {};
  }
}

void PushList(lua_State* lua, const Value::List& list) {
  lua_newtable(lua);
  // A null item still uses up its place: 5, null, 7 fills places 1 and 3.
  for (lua_Integer place = 0; const Value& item : list) {
    Push(lua, item);
    lua_rawseti(lua, -2, ++place);
  }
}

void PushRecord(lua_State* lua, const Value::Record& record) {
  lua_newtable(lua);
  for (const auto& [name, member] : record) {
    Push(lua, member);
    lua_setfield(lua, -2, name.c_str());
  }
}

}  // namespace

// Lua copies the main thread's extra space into each new coroutine, so DomainOf works there too,
// provided the pointer is set before any is created.
void Open(lua_State* lua, ScriptDomain& domain) {
  *static_cast<ScriptDomain**>(lua_getextraspace(lua)) = &domain;

  constexpr luaL_Reg kLibraries[] = {{LUA_GNAME, luaopen_base},       {LUA_COLIBNAME, luaopen_coroutine},
                                     {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
                                     {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8}};
  for (const auto& [name, open] : kLibraries) luaL_requiref(lua, name, open, true);
  // These arrive with the base library, so they can be removed only after it is opened.
  for (const char* unsafe : {"dofile", "loadfile", "load"}) {
    lua_pushnil(lua);
    lua_setglobal(lua, unsafe);
  }

  constexpr luaL_Reg kBoxMethods[] = {{"__gc", Collect}, {"__index", Caught<Index>}, {"__newindex", Caught<Assign>},
                                      {"__eq", Equal},   {"__call", Caught<Call>},   {nullptr, nullptr}};
  luaL_newmetatable(lua, kBox);
  luaL_setfuncs(lua, kBoxMethods, 0);
  // getmetatable now gives a script false, so it cannot reach the finalizer or replace the
  // methods.
  lua_pushboolean(lua, false);
  lua_setfield(lua, -2, "__metatable");
  lua_settop(lua, 0);
}

ScriptDomain& DomainOf(lua_State* lua) { return **static_cast<ScriptDomain**>(lua_getextraspace(lua)); }

void Push(lua_State* lua, const Value& value) {
  luaL_checkstack(lua, 2, nullptr);
  const auto* object = value.If<Ref<Object>>();
  if (value.IsNull() || (object && !*object)) return lua_pushnil(lua);
  if (const auto* flag = value.If<bool>()) return lua_pushboolean(lua, *flag);
  if (const auto* integer = value.If<int64_t>()) return lua_pushinteger(lua, *integer);
  if (const auto* number = value.If<double>()) return lua_pushnumber(lua, *number);
  if (const auto* text = value.If<std::string>()) return void(lua_pushlstring(lua, text->data(), text->size()));
  if (const auto* list = value.If<Value::List>()) return PushList(lua, *list);
  if (const auto* record = value.If<Value::Record>()) return PushRecord(lua, *record);
  // A registry id means something only in its own interpreter, so a function of another domain is
  // boxed instead.
  if (const ScriptRef* own = ScriptRefIn(value); own && own->IsOf(DomainOf(lua))) return own->Push(lua);
  PushBox(lua, value);
}

Value Read(lua_State* lua, int index) { return ReadAt(lua, lua_absindex(lua, index), 0); }

void Protect(lua_State* lua, const std::function<void()>& work) {
  // Uses the variant that returns a result, since no protected call is running yet to catch a Lua
  // error.
  if (!lua_checkstack(lua, 2)) throw std::runtime_error("the script's stack is full");
  lua_pushcfunction(lua, Caught<RunWork>);
  lua_pushlightuserdata(lua, const_cast<std::function<void()>*>(&work));
  if (lua_pcall(lua, 1, 0, 0) == LUA_OK) return;
  // Copied before the pop, after which Lua may free the string. An error value such as a table has
  // no text and gets the general message.
  const std::string message = lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "a script failed";
  lua_pop(lua, 1);
  throw std::runtime_error(message);
}

}  // namespace Lua

ScriptRef ScriptFunctionOf(const Value& value) {
  const ScriptRef* function = Lua::ScriptRefIn(value);
  if (!function) value.ThrowNot("a function");
  return *function;
}
