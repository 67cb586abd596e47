#include "core/assets/multilingual_manager.h"

#include <unordered_map>

#include "core/assets/bundle_manager.h"
#include "core/constants/config_constant_utils.h"
#include "engine/base/service.h"
#include "net/protocol/protocol.h"
#include "net/tables/table_rows.h"
#include "util/json_utils.h"

namespace MultilingualManager {
namespace {

constexpr std::array kLanguageNames = {"ChineseSimplified", "English"};
using Texts = std::array<std::optional<std::string>, kLanguageNames.size()>;

struct TextTable {
  TextTable() { Load(); }

  void Load() {
    languageDic.clear();
    const std::string json = BundleManager::Instance()->GetCommonJson(ConfigConstantUtils::LanguageConfig).value_or("");
    if (json.empty()) return;
    // Row by row, without the whole table, which would be several times the size of what is kept, on the way to the
    // first screen. A row's first member is its id; a value is taken in its text form.
    ReadTableRows(json, ConfigConstantUtils::LanguageConfig, [this](TableRow row) {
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
      languageDic.try_emplace(std::move(id), std::move(texts));
    });
  }

  std::unordered_map<std::string, Texts> languageDic;
  LanguageType currentLanguageType = LanguageType::ChineseSimplified;
};

}  // namespace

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
