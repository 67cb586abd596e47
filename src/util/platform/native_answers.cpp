/*
 * Parses without exceptions: malformed text gives a discarded value, which is not an object.
 */
#include "util/platform/native_answers.h"

namespace Native {

std::optional<Json> ParseObject(std::string_view text) {
  Json object = Json::parse(text, nullptr, false);
  return object.is_object() ? std::optional(std::move(object)) : std::nullopt;
}

}  // namespace Native
