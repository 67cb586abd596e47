#pragma once

#include <optional>
#include <string>

#include "engine/io/json.h"

/// The messenger's result codes.
namespace WechatCode {
inline constexpr int kOk = 0, kFailed = -1, kCancelled = -2, kLowest = -6;
}

/// QQ's result codes.
namespace QQCode {
inline constexpr int kOk = 0, kCancelled = 1, kFailed = 2;
}

// Readers for the phone's answers, which may be anything. What is malformed gives nothing.
namespace Native {

std::optional<int> ParseCode(std::string_view text);
std::optional<Json> ParseObject(std::string_view text);
/// A member as text; empty if it is missing or null.
std::string TextOf(const Json& object, const char* key);

}  // namespace Native
