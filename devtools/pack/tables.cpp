/*
 * Reads data files into JSON that keeps the order of members, and merges rows from several files
 * into one table. Rows and texts both end in AddRow, which checks them against what is already
 * held. Errors name the place in the file where it can be found.
 */
#include "devtools/pack/tables.h"

#include <set>

#include "devtools/pack/lua_table.h"

namespace pack {
namespace {

/// Refuses a key that comes twice in an object, as the parser would silently keep the last.
Json ParseJson(const fs::path& file) {
  const std::string text = ReadFile(file);
  // One set for each object still open, the innermost last, so {"a": {"a": 1}} passes and {"a": 1,
  // "a": 2} does not.
  std::vector<std::set<std::string>> keys;
  const auto watchKeys = [&](int, Json::parse_event_t event, Json& value) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end) keys.pop_back();
    if (event == Json::parse_event_t::key && !keys.back().insert(value).second) {
      throw ContentError(PlaceOf(file, text, text.rfind(value.dump())), value.dump() + " comes twice");
    }
    return true;
  };
  try {
    return Json::parse(text, watchKeys);
  } catch (const Json::parse_error& error) {
    // The parser counts bytes from 1, offsets from 0.
    throw ContentError(PlaceOf(file, text, error.byte - 1), error.what());
  }
}

std::vector<std::string> ColumnsOf(const Json& row) {
  std::vector<std::string> columns;
  for (const auto& cell : row.items()) columns.push_back(cell.key());
  return columns;
}

// Falls back to the file's name if the id is not written there as JSON writes it, as when Lua
// computes it.
std::string PlaceOfId(const fs::path& file, const Json& id) {
  const std::string text = ReadFile(file);
  const size_t offset = text.find(id.dump());
  return offset == std::string::npos ? file.string() : PlaceOf(file, text, offset);
}

}  // namespace

Json ReadData(const fs::path& file) { return file.extension() == ".lua" ? RunLuaTable(file) : ParseJson(file); }

void MergedTable::AddRows(const Json& added, const fs::path& file) {
  if (!added.is_array()) return AddRow(added, file);
  for (const Json& row : added) AddRow(row, file);
}

void MergedTable::AddTexts(const Json& texts, const fs::path& file) {
  if (!texts.is_object()) throw ContentError(file, R"(expected {"id": ["中文", "English"]})");
  for (const auto& [id, pair] : texts.items()) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      throw ContentError(PlaceOfId(file, id), R"(expected ["中文", "English"])");
    }
    // Id comes first because AddRow takes the first member as the id.
    AddRow({{"Id", id}, {"ChineseSimplified", pair[0]}, {"English", pair[1]}}, file);
  }
}

void MergedTable::AddRow(const Json& cells, const fs::path& file) {
  if (!cells.is_object() || cells.empty()) throw ContentError(file, "a row is an object whose first member is its id");
  const Json& id = cells.front();
  // Comparing with one row is enough, as each was compared when it came in. The order of columns
  // counts too.
  if (!IsEmpty() && ColumnsOf(cells) != ColumnsOf(rows.begin()->second.cells)) {
    throw ContentError(PlaceOfId(file, id), "the columns differ from those of " + FirstSource().string());
  }
  // An id already held keeps its first row and file, so an identical repeat passes.
  const Row& kept = rows.try_emplace(id, Row{cells, file}).first->second;
  if (kept.cells != cells) {
    throw ContentError(PlaceOfId(file, id), id.dump() + " is something else in " + PlaceOfId(kept.file, id));
  }
}

Json MergedTable::Rows() const {
  Json all = Json::array();
  for (const auto& [id, row] : rows) all.push_back(row.cells);
  return all;
}

}  // namespace pack
