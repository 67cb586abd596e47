#pragma once

#include <cstdint>
#include <string>

namespace protocol {

/// A time spent, reading say, as the app and the server write one wherever it is shown: "41秒", "2分41秒", "1小时2分"
/// (from an hour on, without the seconds). With a `unitSize`, the units are written at that size beside the figures.
std::string DurationText(int64_t seconds, int unitSize = 0);

}  // namespace protocol
