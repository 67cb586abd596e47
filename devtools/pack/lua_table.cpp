/*
 * Runs a Lua script in a state of its own and turns the value it returns into JSON. The state gets
 * a few standard libraries, without those for files and the system, then the C++ functions and the
 * prelude, whose helpers the script calls. PopValue and FromTable call each other to walk the
 * result on the Lua stack. Rows made by `Table:add` carry their column names in the metatable
 * field `order`, from which KeysOfTop restores the order that a Lua table does not keep.
 */
#include "devtools/pack/lua_table.h"

#include <cmath>
#include <lua.hpp>
#include <memory>

#include "devtools/pack/speech.h"

namespace pack {
namespace {

/// What a description can call; docs/content.md explains each.
constexpr const char* kPrelude = R"lua(
local Table = {}
Table.__index = Table

function columns(names)
  local list = {}
  for name in names:gmatch("%S+") do list[#list + 1] = name end
  return setmetatable({}, {__index = Table, columns = list})
end

function Table:add(...)
  local names, values, row = getmetatable(self).columns, table.pack(...), {}
  if values.n ~= #names then error(("%d values for %d columns"):format(values.n, #names), 2) end
  for i, name in ipairs(names) do
    if values[i] == nil then error(name .. " is nil", 2) end
    row[name] = type(values[i]) == "table" and table.concat(values[i], ",") or values[i]
  end
  self[#self + 1] = setmetatable(row, {order = names})
  return self
end

function lines(name)
  local list = {}
  for line in read(name):gmatch("[^\r\n]+") do
    if not line:match("^%s*#") and line:match("%S") then list[#list + 1] = line end
  end
  return list
end

function split(text, separator)
  local list = {}
  for part in text:gmatch("[^" .. (separator or "%s") .. "]+") do list[#list + 1] = part end
  return list
end

-- An included file names others from where it lies itself.
function include(name)
  local folder, scope = name:match("^(.*/)") or "", setmetatable({}, {__index = _G, __newindex = _G})
  for _, reader in ipairs {"read", "lines", "include"} do
    rawset(scope, reader, function(other) return _G[reader](folder .. other) end)
  end
  return assert(load(read(name), "@" .. name, "t", scope))()
end

function round(x, step) return math.floor(x / (step or 1) + 0.5) * (step or 1) end
function ramp(from, to, index, count) return count > 1 and from + (to - from) * (index - 1) / (count - 1) or from end

math.randomseed(1)
dofile, loadfile = nil, nil
)lua";

// Bounds the recursion, which would have no end for a table that contains itself.
constexpr int kDeepestNesting = 32;

/// read(name): the text of a file beside the description.
int Read(lua_State* lua) {
  // The upvalue is the folder of the description, bound in RunLuaTable.
  const fs::path folder = lua_tostring(lua, lua_upvalueindex(1));
  // Normalizing comes before the check, so that ".." counts: from "content/items", "../../notes"
  // becomes "notes" and is refused, while "../a.txt" becomes "content/a.txt".
  const fs::path file = (folder / luaL_checkstring(lua, 1)).lexically_normal();
  if (*file.begin() != "content" || !fs::is_regular_file(file)) return luaL_error(lua, "no content %s", file.c_str());
  const std::string text = ReadFile(file);
  lua_pushlstring(lua, text.data(), text.size());
  return 1;
}

/// fortunes(name): a collection of the package fortunes-zh, as it is.
int ReadFortunes(lua_State* lua) {
  // filename() drops any folders in the name: "a/b" reads "b".
  const std::string text = ReadFile("/usr/share/games/fortunes" / fs::path(luaL_checkstring(lua, 1)).filename());
  lua_pushlstring(lua, text.data(), text.size());
  return 1;
}

/// Leaves the length of `text` spoken on the stack, or what went wrong. No C++ object may live on where Lua fails.
bool PushSpokenLength(lua_State* lua, const char* text) {
  try {
    lua_pushnumber(lua, SpeechSeconds(text));
    return true;
  } catch (const std::exception& error) {
    // Puts the script's own "file:line:" before the message, as luaL_error does.
    luaL_where(lua, 1);
    lua_pushstring(lua, error.what());
    lua_concat(lua, 2);
    return false;
  }
}

/// spoken_length(text): how many seconds the synthetic voice takes to say it.
int SpokenLength(lua_State* lua) { return PushSpokenLength(lua, luaL_checkstring(lua, 1)) ? 1 : lua_error(lua); }

/// Drops the noise of binary fractions, and the point of a whole number.
Json FromNumber(double number) {
  constexpr double kPrecision = 1e6;
  // JSON has no way to write infinity or NaN, so a division by zero in a script is reported
  // instead.
  if (!std::isfinite(number)) throw std::runtime_error("a value is not a finite number");
  // Keeps six decimals: 0.1 + 0.2, stored as 0.30000000000000004, becomes 0.3, and 2.9999999999
  // becomes the integer 3.
  const double rounded = std::round(number * kPrecision) / kPrecision;
  return rounded == std::trunc(rounded) ? Json(static_cast<int64_t>(rounded)) : Json(rounded);
}

// Takes the value on top of the stack and leaves the stack one shorter. The callers rely on this
// to find their table on top again.
Json PopValue(lua_State* lua, int depth);

/// A row's columns in their order; the keys of any other table sorted. Empty for a list.
std::vector<std::string> KeysOfTop(lua_State* lua, int depth) {
  // luaL_getmetafield pushes nothing if the field is missing; otherwise PopValue takes the list of
  // names off again.
  if (luaL_getmetafield(lua, -1, "order") != LUA_TNIL) return PopValue(lua, depth);
  std::vector<std::string> keys;
  for (lua_pushnil(lua); lua_next(lua, -2); lua_pop(lua, 1)) {
    // The type is tested first because lua_tostring would turn a number key into a string in
    // place, which confuses lua_next.
    if (lua_type(lua, -2) == LUA_TSTRING) keys.push_back(lua_tostring(lua, -2));
  }
  std::ranges::sort(keys);
  return keys;
}

Json FromTable(lua_State* lua, int depth) {
  if (depth > kDeepestNesting || !lua_checkstack(lua, LUA_MINSTACK)) throw std::runtime_error("a table holds itself");
  const std::vector<std::string> keys = KeysOfTop(lua, depth);
  // A table without string keys, the empty one included, becomes an array. One string key makes it
  // an object, and the numbered items are left out: {7, x = 1} gives {"x": 1}.
  Json result = keys.empty() ? Json::array() : Json::object();
  for (const std::string& key : keys) {
    lua_getfield(lua, -1, key.c_str());
    result[key] = PopValue(lua, depth);
  }
  // Lua counts from 1. A nil within the length ends in PopValue's exception.
  for (lua_Unsigned i = 1; keys.empty() && i <= lua_rawlen(lua, -1); ++i) {
    lua_rawgeti(lua, -1, static_cast<lua_Integer>(i));
    result.push_back(PopValue(lua, depth));
  }
  return result;
}

Json PopValue(lua_State* lua, int depth) {
  Json value;
  switch (lua_type(lua, -1)) {
    case LUA_TBOOLEAN: value = lua_toboolean(lua, -1); break;
    case LUA_TNUMBER:
      // Integers pass through exactly; only floats are rounded.
      value = lua_isinteger(lua, -1) ? Json(lua_tointeger(lua, -1)) : FromNumber(lua_tonumber(lua, -1));
      break;
    case LUA_TSTRING: value = lua_tostring(lua, -1); break;
    case LUA_TTABLE: value = FromTable(lua, depth + 1); break;
    // Functions and nil end here, so a script that returns nothing fails too.
    default: throw std::runtime_error(std::string("expected a table's data, not ") + luaL_typename(lua, -1));
  }
  lua_pop(lua, 1);
  return value;
}

void Run(lua_State* lua, std::string_view code, const std::string& name) {
  // "@" marks the name as a file's, so messages read "name:line:". "t" accepts source text and
  // refuses precompiled chunks. One result is asked for, and Lua supplies nil if the chunk returns
  // none.
  if (luaL_loadbufferx(lua, code.data(), code.size(), ("@" + name).c_str(), "t") || lua_pcall(lua, 0, 1, 0)) {
    throw std::runtime_error(luaL_tolstring(lua, -1, nullptr));
  }
}

}  // namespace

Json RunLuaTable(const fs::path& file) {
  // The state is closed on an exception too, so the code below may throw with values still on the
  // stack.
  const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), lua_close);
  lua_State* lua = state.get();
  const luaL_Reg libraries[] = {{LUA_GNAME, luaopen_base},
                                {LUA_TABLIBNAME, luaopen_table},
                                {LUA_STRLIBNAME, luaopen_string},
                                {LUA_MATHLIBNAME, luaopen_math},
                                {LUA_UTF8LIBNAME, luaopen_utf8}};
  for (const luaL_Reg& library : libraries) luaL_requiref(lua, library.name, library.func, true);
  lua_pushstring(lua, file.parent_path().c_str());
  // Moves the folder from the stack into the closure, where Read finds it.
  lua_pushcclosure(lua, Read, 1);
  lua_setglobal(lua, "read");
  lua_register(lua, "fortunes", ReadFortunes);
  lua_register(lua, "spoken_length", SpokenLength);
  // Must run before the description: it defines the helpers, seeds the random numbers so that runs
  // repeat, and removes dofile and loadfile.
  Run(lua, kPrelude, "prelude");
  Run(lua, ReadFile(file), file.filename());
  return PopValue(lua, 0);
}

}  // namespace pack
