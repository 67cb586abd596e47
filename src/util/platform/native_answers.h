#pragma once

#include <optional>
#include <string>

#include "util/json_utils.h"

/// The messenger's result codes.
namespace WechatCode {
inline constexpr int kOk = 0, kFailed = -1, kCancelled = -2, kLowest = -6;
}

/// QQ's result codes.
namespace QQCode {
inline constexpr int kOk = 0, kCancelled = 1, kFailed = 2;
}

namespace Native {

/// Nothing unless the text, which may be anything, is a JSON object.
std::optional<Json> ParseObject(std::string_view text);

}  // namespace Native
