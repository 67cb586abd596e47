/*
 * Writes a number of seconds as text in at most two units, dropping what is smaller.
 */
#include "net/protocol/durations.h"

#include <fmt/format.h>

#include <algorithm>

namespace protocol {

std::string DurationText(int64_t seconds, int unitSize) {
  constexpr int64_t kMinute = 60, kHour = 60 * kMinute;
  // A negative time reads as "0秒". The limits belong to the larger unit: 60 gives "1分0秒" and 3600
  // gives "1小时0分".
  seconds = std::max<int64_t>(seconds, 0);
  const auto part = [unitSize](int64_t figure, std::string_view unit) {
    return unitSize > 0 ? fmt::format("{}<size={}>{}</size>", figure, unitSize, unit)
                        : fmt::format("{}{}", figure, unit);
  };
  if (seconds < kMinute) return part(seconds, "秒");
  if (seconds < kHour) return part(seconds / kMinute, "分") + part(seconds % kMinute, "秒");
  return part(seconds / kHour, "小时") + part(seconds % kHour / kMinute, "分");
}

}  // namespace protocol
