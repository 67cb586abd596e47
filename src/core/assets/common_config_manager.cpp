/*
 * Keeps the parsed tables in one shared Cache under their lower-case names, loading each on first
 * use, and finds values by scanning a table's rows from the top.
 */
#include "core/assets/common_config_manager.h"

#include <map>

#include "core/assets/bundle_manager.h"
#include "engine/base/service.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"
#include "util/log_utils.h"

namespace CommonConfigManager {
namespace {

struct Cache {
  // A std::map leaves its elements in place when others are added, which the references handed out
  // rely on.
  std::map<std::string, Json> baseData;
  const Json missing;
};

}  // namespace

const Json& GetCacheData(const std::string& dataName) {
  const Json& table = AddCacheData(dataName);
  if (table.is_null()) LogUtils::Log("无法获取 或者 未加载 本地配置数据 =" + ToLower(dataName), true);
  return table;
}

const Json& AddCacheData(const std::string& dataName) {
  Cache& cache = Service<Cache>();
  const std::string name = ToLower(dataName);
  if (const auto cached = cache.baseData.find(name); cached != cache.baseData.end()) return cached->second;
  Json table = BundleManager::Instance()->GetCommonJsonData(name);
  if (!table.is_null()) return cache.baseData[name] = std::move(table);
  LogUtils::Log("无法加载本地配置表=" + name, true);
  // A missing table is not stored, so the next call tries to load it and logs again.
  return cache.missing;
}

std::optional<std::string> GetValueByKey(const std::string& configName, const std::string& key,
                                         const std::string& value, const std::string& targetKey) {
  for (const Json& row : GetCacheData(configName)) {
    // The search ends at the first match, whatever that row holds under `targetKey`.
    if (row.contains(key) && TryGetString(row, key) == value) return TryGetString(row, targetKey);
  }
  return std::nullopt;
}

}  // namespace CommonConfigManager
