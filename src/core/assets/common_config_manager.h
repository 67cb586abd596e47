#pragma once

#include <optional>
#include <string>

#include "engine/io/json.h"

/// The shared tables, each read once. Names ignore case.
namespace CommonConfigManager {

/// Null when the table is missing. The reference lasts as long as the app.
const Json& GetCacheData(const std::string& dataName);
const Json& AddCacheData(const std::string& dataName);
/// Field `targetKey` of the first row whose field `key` reads as `value`.
std::optional<std::string> GetValueByKey(const std::string& configName, const std::string& key,
                                         const std::string& value, const std::string& targetKey);

}  // namespace CommonConfigManager
