#pragma once

// For the script folder's own sources.

#include <lua.hpp>

#include "engine/script/script.h"

/// Carries values, objects and errors between the program and Lua.
namespace Lua {

/// Sets up the safe libraries and the wrappers of the program's things.
void Open(lua_State* lua, ScriptDomain& domain);
ScriptDomain& DomainOf(lua_State* lua);

void Push(lua_State* lua, const Value& value);
/// A function comes out as an opaque `Action` whose target is a `ScriptRef`.
Value Read(lua_State* lua, int index);

/// Runs `work` on a stack of its own, and turns a Lua error into an exception.
void Protect(lua_State* lua, const std::function<void()>& work);

}  // namespace Lua

/// The script's function that `value` holds; throws if it holds none.
ScriptRef ScriptFunctionOf(const Value& value);
/// What `name` means on one of the program's objects: a field's value, a method or a signal. Null if nothing.
Value ScriptMemberOf(ScriptDomain& domain, const Ref<Object>& object, const std::string& name);
void SetScriptMember(const Ref<Object>& object, const std::string& name, const Value& value);
