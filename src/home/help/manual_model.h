#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/json.h"

/// What a manual unit's button does.
enum class ManualNodeButtonFunction { None = 0, Function1 = 1, Function2 = 2 };

/// A question of the user manual and its answer: paragraphs, pictures and perhaps a button.
struct ManualNodeModel {
  std::string QAType, Q, A, Pic, A1, Pic2, C, ButtonText;
  ManualNodeButtonFunction ManualNodeButtonFunction = ManualNodeButtonFunction::None;

  /// Nothing unless the row has all nine columns. A function that is no whole number is `None`.
  static std::optional<ManualNodeModel> FromRow(const Json& row);
};

/// The rows of one question type, in table order.
struct ManualTab {
  std::string type;
  std::vector<ManualNodeModel> units;
};

/// The manual's tabs in the order of their first rows. Empty when the table is not a list or any row is incomplete.
std::vector<ManualTab> ManualTabs(const Json& table);
