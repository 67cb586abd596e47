#pragma once

#include <chrono>
#include <cstdint>

namespace server {

/// Milliseconds since 1970, as the protocol and the database have them.
using Time = int64_t;
/// A date in the server's time zone, counted from 1970-01-01: the day before `day` is `day - 1`.
using Day = int;

constexpr Time kSecond = 1000;
constexpr Time kMinute = 60 * kSecond;
constexpr Time kHour = 60 * kMinute;
constexpr Time kDay = 24 * kHour;

Day DayOf(Time time);
/// The midnight at which the day begins.
Time StartOf(Day day);
std::chrono::year_month_day DateOf(Day day);

}  // namespace server
