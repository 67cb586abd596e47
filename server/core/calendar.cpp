#include "server/core/calendar.h"

#include <ctime>

namespace server {

Day DayOf(Time time) {
  const std::time_t seconds = time / kSecond;
  std::tm local{};
  localtime_r(&seconds, &local);
  return static_cast<Day>((time + local.tm_gmtoff * kSecond) / kDay);
}

Time StartOf(Day day) {
  std::tm local{.tm_mday = 1 + day, .tm_year = 70, .tm_isdst = -1};
  return std::mktime(&local) * kSecond;
}

std::chrono::year_month_day DateOf(Day day) { return std::chrono::sys_days(std::chrono::days(day)); }

}  // namespace server
