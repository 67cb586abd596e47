#pragma once

#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

/// A member of a row of a content table. A value that is an object or an array comes as an empty one of its kind.
struct TableMember {
  std::string name;
  nlohmann::ordered_json value;
};
using TableRow = std::span<TableMember>;

/// Reads a content table, an array of flat objects, and hands each row that has members to `take`, in order, as the
/// parser meets it: the whole table would be built first otherwise, several times the size of what a reader keeps.
/// `take` may move the values out: the next row gets members of its own.
/// Throws a `std::runtime_error` that names the table when the text is not JSON.
void ReadTableRows(std::string_view json, std::string_view table, const std::function<void(TableRow)>& take);
void ReadTableRows(std::istream& json, std::string_view table, const std::function<void(TableRow)>& take);
