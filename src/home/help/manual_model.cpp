/*
 * Turns the JSON table of the user manual into typed rows and groups them by question type, one
 * tab for each type.
 */
#include "home/help/manual_model.h"

#include <algorithm>

#include "engine/text/strings.h"
#include "util/json_utils.h"

std::optional<ManualNodeModel> ManualNodeModel::FromRow(const Json& row) {
  for (const char* column : {"QAType", "Q", "A", "Pic", "B", "Pic2", "C", "Buttons", "Function"})
    if (!row.is_object() || !row.contains(column)) return std::nullopt;
  // A number without a named function is kept as it is: 7 stays 7, and the button that gets it has
  // to deal with it.
  const int function = TryParseInt(TextForm(row["Function"])).value_or(0);
  return ManualNodeModel{
      .QAType = TextForm(row["QAType"]),
      .Q = TextForm(row["Q"]),
      .A = TextForm(row["A"]),
      .Pic = TextForm(row["Pic"]),
      .A1 = TextForm(row["B"]),
      .Pic2 = TextForm(row["Pic2"]),
      .C = TextForm(row["C"]),
      .ButtonText = TextForm(row["Buttons"]),
      .ManualNodeButtonFunction = static_cast<enum ManualNodeButtonFunction>(function),
  };
}

std::vector<ManualTab> ManualTabs(const Json& table) {
  if (!table.is_array()) return {};
  std::vector<ManualNodeModel> rows;
  for (const Json& row : table) {
    std::optional<ManualNodeModel> model = ManualNodeModel::FromRow(row);
    // One incomplete row discards the whole manual, which is why the rows are read in full before
    // the grouping starts.
    if (!model) return {};
    rows.push_back(std::move(*model));
  }
  std::vector<ManualTab> tabs;
  for (ManualNodeModel& row : rows) {
    auto tab = std::ranges::find(tabs, row.QAType, &ManualTab::type);
    if (tab == tabs.end()) tab = tabs.insert(tabs.end(), {.type = row.QAType});
    // The move comes last, since the type is still needed to find or name the tab. Rows of types
    // X, Y, X give tab X with two units and tab Y with one.
    tab->units.push_back(std::move(row));
  }
  return tabs;
}
