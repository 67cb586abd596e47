// The content check: builds every template, runs every table reader, and looks up the text ids that the code names.

#include <build_paths.h>
#include <fmt/format.h>

#include <fstream>
#include <map>
#include <set>

#include "core/assets/common_config_manager.h"
#include "core/assets/content_checks.h"
#include "core/assets/multilingual_manager.h"
#include "core/feature.h"
#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/templates/templates.h"
#include "tests/support/temporary_folder.h"

namespace {

int faults = 0;

void Fault(std::string_view message) {
  fmt::print(stderr, "{}\n", message);
  ++faults;
}

void Try(const std::string& prefix, const Action& check) {
  try {
    check();
  } catch (const std::exception& error) {
    Fault(prefix + error.what());
  }
  for (const std::string& message : TakeCaughtExceptions()) Fault(prefix + message);
}

void CheckTemplates() {
  for (const std::string& path : Service<Assets>().AllBundles()) {
    Try("", [&] {
      if (Service<Assets>().OpenBundle(path)->Source().ends_with(".xml")) Templates::Check(path);
    });
  }
}

/// A text id is a quoted number of 11 digits. Phone numbers have as many, but no id begins with 13 to 19.
bool IsTextId(std::string_view text) {
  return text.size() == 11 && text.find_first_not_of("0123456789") == text.npos && !(text[0] == '1' && text[1] >= '3');
}

void CheckTextIds(const std::filesystem::path& sourceFolder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceFolder)) {
    std::ifstream file(entry.path());
    std::string line;
    for (int number = 1; entry.is_regular_file() && std::getline(file, line); ++number) {
      for (size_t quote = 0; (quote = line.find('"', quote)) != line.npos;) {
        ++quote;
        const std::string quoted = line.substr(quote, line.find('"', quote) - quote);
        if (!IsTextId(quoted) || MultilingualManager::Contains(quoted)) continue;
        Fault(fmt::format("{}:{}: the text table has no {}", entry.path().string(), number, quoted));
      }
    }
  }
}

/// The shop's ids, as the list in the docs gives them: a line of its table for each id, and no id twice, so that two
/// features never sell different things under one id.
void CheckProductIds(const std::filesystem::path& list) {
  std::ifstream file(list);
  if (!file) return Fault(list.string() + ": cannot be read");
  std::map<int64_t, int> listed;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.starts_with("| ")) continue;
    const std::string id = line.substr(2, line.find(' ', 2) - 2);
    if (id.empty() || id.find_first_not_of("0123456789") != id.npos) continue;
    const auto [first, isNew] = listed.try_emplace(std::stoll(id), number);
    if (!isNew) Fault(fmt::format("{}:{}: {} is listed already, on line {}", list.string(), number, id, first->second));
  }
  std::set<int64_t> sold;
  for (const Json& row : CommonConfigManager::GetCacheData("ShopConfig")) {
    const int64_t id = row.at("ItemId").get<int64_t>();
    sold.insert(id);
    if (!listed.contains(id)) Fault(fmt::format("{}: ShopConfig sells {}, which is not listed", list.string(), id));
  }
  for (const auto& [id, number] : listed) {
    if (!sold.contains(id)) Fault(fmt::format("{}:{}: ShopConfig has no row for {}", list.string(), number, id));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const TemporaryFolder data;
  const Engine engine({.dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER});
  Feature::InstallAll();
  CheckTemplates();
  for (const auto& [table, read] : Service<ContentChecks>().readers) Try(table + ": ", read);
  // The source folders whose text ids to look up, and after "--products" the list of the shop's ids.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--products" && i + 1 < argc) {
      CheckProductIds(argv[++i]);
    } else {
      CheckTextIds(argv[i]);
    }
  }
  return faults == 0 ? 0 : 1;
}
