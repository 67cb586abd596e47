/*
 * Collects install functions in a table and runs them later, sorted by name.
 */
#include "core/feature.h"

#include <map>

namespace {
std::multimap<std::string_view, void (*)()>& Features() {
  // Built on first use, because global `Feature` objects in different files are constructed in no
  // fixed order.
  static std::multimap<std::string_view, void (*)()> features;
  return features;
}
}  // namespace

Feature::Feature(std::string_view name, void (*install)()) { Features().emplace(name, install); }

void Feature::InstallAll() {
  for (const auto& [name, install] : Features()) install();
}
