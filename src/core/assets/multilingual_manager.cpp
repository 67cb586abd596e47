#include "core/assets/multilingual_manager.h"

#include <unordered_map>

#include "core/assets/bundle_manager.h"
#include "core/constants/config_constant_utils.h"
#include "engine/base/service.h"
#include "net/protocol/protocol.h"
#include "util/json_utils.h"

namespace MultilingualManager {
namespace {

constexpr std::array kLanguageNames = {"ChineseSimplified", "English"};

struct TextTable {
  TextTable() { Load(); }

  void Load() {
    languageDic.clear();
    for (const Json& row : BundleManager::Instance()->GetCommonJsonData(ConfigConstantUtils::LanguageConfig)) {
      if (row.empty() || TextForm(row.front()).empty()) continue;
      const auto [entry, isNew] = languageDic.try_emplace(TextForm(row.front()));
      for (size_t language = 0; isNew && language < kLanguageNames.size(); ++language) {
        if (row.contains(kLanguageNames[language])) entry->second[language] = TextForm(row[kLanguageNames[language]]);
      }
    }
  }

  std::unordered_map<std::string, std::array<std::optional<std::string>, kLanguageNames.size()>> languageDic;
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
