#include "server/core/calendar.h"

#include <ctime>
#include <mutex>
#include <unordered_map>

namespace server {
namespace {

// The C library's conversions of local time each take a lock of the whole process, for which every request of a busy
// server queued: each thread keeps the midnights that it has found, and the day of the time it asked of last. The few
// conversions left take a lock of ours as well, which, unlike the library's own, the thread checker sees.

/// Enough for the days and the campaigns' windows that a server's requests name.
constexpr size_t kMostKeptMidnights = 4096;

std::mutex conversions;

Time LocalMidnight(Day day) {
  const std::lock_guard lock(conversions);
  std::tm local{.tm_mday = 1 + day, .tm_year = 70, .tm_isdst = -1};
  return std::mktime(&local) * kSecond;
}

struct KnownDay {
  Day day = 0;
  Time start = 0, end = 0;
};

thread_local std::unordered_map<Day, Time> knownMidnights;
thread_local KnownDay lastDay;

}  // namespace

Day DayOf(Time time) {
  if (lastDay.start <= time && time < lastDay.end) return lastDay.day;
  const std::time_t seconds = time / kSecond;
  std::tm local{};
  {
    const std::lock_guard lock(conversions);
    localtime_r(&seconds, &local);
  }
  const Day day = static_cast<Day>((time + local.tm_gmtoff * kSecond) / kDay);
  // The clocks move by an hour at most, so the day surely holds what lies an hour from either end of its clock's day.
  const Time midnight = time - ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * kSecond - time % kSecond;
  lastDay = {day, midnight + kHour, midnight + kDay - kHour};
  return day;
}

Time StartOf(Day day) {
  if (const auto known = knownMidnights.find(day); known != knownMidnights.end()) return known->second;
  if (knownMidnights.size() >= kMostKeptMidnights) knownMidnights.clear();
  return knownMidnights.emplace(day, LocalMidnight(day)).first->second;
}

std::chrono::year_month_day DateOf(Day day) { return std::chrono::sys_days(std::chrono::days(day)); }

}  // namespace server
