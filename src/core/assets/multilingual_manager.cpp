#include "core/assets/multilingual_manager.h"

#include <future>
#include <unordered_map>

#include "core/assets/bundle_manager.h"
#include "core/constants/config_constant_utils.h"
#include "engine/base/guard.h"
#include "engine/base/service.h"
#include "net/protocol/protocol.h"
#include "net/tables/table_rows.h"
#include "util/json_utils.h"

namespace MultilingualManager {
namespace {

constexpr std::array kLanguageNames = {"ChineseSimplified", "English"};
using Texts = std::array<std::optional<std::string>, kLanguageNames.size()>;

using Dictionary = std::unordered_map<std::string, Texts>;

/// Row by row, without the whole table, which would be several times the size of what is kept, on the way to the
/// first screen. A row's first member is its id; a value is taken in its text form.
Dictionary ReadDictionary(const std::optional<std::string>& json) {
  Dictionary dictionary;
  if (!json || json->empty()) return dictionary;
  ReadTableRows(*json, ConfigConstantUtils::LanguageConfig, [&dictionary](TableRow row) {
    std::string id = TextForm(row.front().value);
    if (id.empty()) return;
    Texts texts;
    for (auto& [name, value] : row) {
      const auto named = std::ranges::find(kLanguageNames, name);
      if (named == kLanguageNames.end()) continue;
      auto& text = texts[named - kLanguageNames.begin()];
      text = value.is_string() ? std::move(value.get_ref<std::string&>()) : TextForm(value);
    }
    // The first row of an id wins, as a search from the top would find it.
    dictionary.try_emplace(std::move(id), std::move(texts));
  });
  return dictionary;
}

/// The table as `StartLoadingLanguageConfig` reads it, on a thread of its own.
struct TableBeingRead {
  std::future<Dictionary> dictionary;
};

struct TextTable {
  TextTable() {
    std::future<Dictionary>& reading = Service<TableBeingRead>().dictionary;
    if (reading.valid()) {
      Guard("text table", [&] { languageDic = reading.get(); });
    } else {
      Load();
    }
  }

  void Load() {
    languageDic = ReadDictionary(BundleManager::Instance()->GetCommonJson(ConfigConstantUtils::LanguageConfig));
  }

  Dictionary languageDic;
  LanguageType currentLanguageType = LanguageType::ChineseSimplified;
};

}  // namespace

void StartLoadingLanguageConfig() {
  std::future<Dictionary>& reading = Service<TableBeingRead>().dictionary;
  if (ExistingService<TextTable>() || reading.valid()) return;
  reading = std::async(std::launch::async,
                       [read = BundleManager::Instance()->CommonJsonReader(ConfigConstantUtils::LanguageConfig)] {
                         return ReadDictionary(read());
                       });
}

void LoadLanguageConfig() { Service<TextTable>().Load(); }
bool Contains(const std::string& id) { return Service<TextTable>().languageDic.contains(id); }

std::string GetTextDescribeFromId(const std::string& id) { return GetTextDescribeFromId(id, GetLanguageType()); }
std::string GetTextDescribeFromId(int id) { return GetTextDescribeFromId(std::to_string(id)); }

std::string GetTextDescribeFromId(const std::string& id, LanguageType languageType) {
  const auto& texts = Service<TextTable>().languageDic;
  const auto entry = texts.find(id);
  return entry == texts.end() ? id : entry->second.at(static_cast<size_t>(languageType)).value_or(id);
}

std::string GetTextDescribeFromId(protocol::ErrorCode errorCode) {
  return GetTextDescribeFromId(protocol::ErrorCode_IsValid(errorCode) ? protocol::ErrorCode_Name(errorCode)
                                                                      : std::to_string(errorCode));
}

void SetLanguageType(LanguageType language) { Service<TextTable>().currentLanguageType = language; }
LanguageType GetLanguageType() { return Service<TextTable>().currentLanguageType; }

}  // namespace MultilingualManager
