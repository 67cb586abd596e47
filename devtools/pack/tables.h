#pragma once

#include <map>
#include <nlohmann/json.hpp>

#include "devtools/pack/files.h"

namespace pack {

using Json = nlohmann::ordered_json;

/// What a .json file holds, or what a .lua description returns.
Json ReadData(const fs::path& file);

/// A table to which several files contribute rows. Its first column is the id.
class MergedTable {
 public:
  /// One row or a list of them. Throws if their columns differ from the others', or an id is taken by another row.
  void AddRows(const Json& rows, const fs::path& file);
  /// Rows of the text table, from {"id": ["中文", "English"]}.
  void AddTexts(const Json& texts, const fs::path& file);

  /// In the order of their ids.
  Json Rows() const;
  const fs::path& FirstSource() const { return rows.begin()->second.file; }
  bool IsEmpty() const { return rows.empty(); }

 private:
  struct Row {
    Json cells;
    fs::path file;
  };

  void AddRow(const Json& cells, const fs::path& file);

  std::map<Json, Row> rows;
};

}  // namespace pack
