/*
 * Holds a date and time as milliseconds since the start of 1970 on a clock without a zone, and
 * computes year, month, hour and the rest from that count on demand. Separate numbers and parsed
 * text must pass Exists, so 30 February is refused. Zone offsets matter only in conversions:
 * FromUnixMilliseconds adds one and UnixMilliseconds subtracts it.
 */
#include "engine/base/date_time.h"

#include <fmt/format.h>

#include <ctime>
#include <stdexcept>
#include <vector>

#include "engine/base/clock.h"

namespace chrono = std::chrono;

namespace {

constexpr int kLastYear = 9999;
constexpr int64_t kFirstStamp = -62'135'596'800'000, kLastStamp = 253'402'300'799'999;

TimeSpan DeviceOffsetAt(TimeSpan sinceEpoch) {
  // Rounds down, since a plain cast would round stamps before 1970 up: -500 ms belongs to second
  // -1.
  const time_t seconds = chrono::floor<chrono::seconds>(sinceEpoch).count();
  tm local{};
  localtime_r(&seconds, &local);
  return chrono::seconds(local.tm_gmtoff);
}

bool Exists(int year, int month, int day, int hour, int minute, int second) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  return within(year, 1, kLastYear) && within(month, 1, 12) && within(day, 1, DateTime::DaysInMonth(year, month)) &&
         within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
  if (!Exists(year, month, day, hour, minute, second)) {
    throw std::out_of_range(fmt::format("there is no {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
  }
  sinceEpoch = chrono::sys_days(chrono::year(year) / month / day).time_since_epoch() + chrono::hours(hour) +
               chrono::minutes(minute) + chrono::seconds(second);
}

DateTime DateTime::Now(Zone zone) { return FromUnixMilliseconds(Clock::UnixMilliseconds(), zone); }

DateTime DateTime::FromUnixMilliseconds(int64_t stamp, Zone zone) {
  if (stamp < kFirstStamp || stamp > kLastStamp) throw std::out_of_range(fmt::format("{} is no time stamp", stamp));
  return DateTime(TimeSpan(stamp) + (zone ? *zone : DeviceOffsetAt(TimeSpan(stamp))));
}

int64_t DateTime::UnixMilliseconds(Zone zone) const {
  // The device's offset depends on the very instant that is sought, so it is looked up twice.
  // Where clocks go from UTC-5 to UTC-4 at 07:00 UTC, 04:00 that day is first read as UTC, where
  // the offset is -5 h; that leads to 09:00 UTC, where it is -4 h, and so to 08:00 UTC.
  return (sinceEpoch - (zone ? *zone : DeviceOffsetAt(sinceEpoch - DeviceOffsetAt(sinceEpoch)))).count();
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
  std::vector<int> n;
  for (bool isInNumber = false; const char letter : text) {
    const bool isDigit = letter >= '0' && letter <= '9';
    if (isDigit && !isInNumber) n.push_back(0);
    // Capped at 10000, which no field accepts, so a long run of digits can neither overflow nor
    // pass.
    if (isDigit) n.back() = std::min(n.back() * 10 + (letter - '0'), kLastYear + 1);
    isInNumber = isDigit;
  }
  // Missing numbers become 0, which is fine for a time but is no month or day; numbers past the
  // sixth are dropped.
  n.resize(6);
  if (!Exists(n[0], n[1], n[2], n[3], n[4], n[5])) return std::nullopt;
  return DateTime(n[0], n[1], n[2], n[3], n[4], n[5]);
}

DateTime DateTime::Parse(std::string_view text) {
  if (const auto time = TryParse(text)) return *time;
  throw std::invalid_argument(fmt::format("\"{}\" is not a date", text));
}

std::string DateTime::ToString(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
    pattern.remove_prefix(run.size());
    const auto padded = [&](int64_t number) { return fmt::format("{:0{}}", number, run.size()); };
    switch (run.front()) {
      case 'y': text += padded(run.size() <= 2 ? Year() % 100 : Year()); break;
      case 'M': text += run.size() <= 2 ? padded(Month()) : fmt::format("{}月", Month()); break;
      case 'd': text += padded(Day()); break;
      case 'H': text += padded(Hour()); break;
      // Maps 0 to 12, 12 to 12 and 13 to 1.
      case 'h': text += padded((Hour() + 11) % 12 + 1); break;
      case 'm': text += padded(Minute()); break;
      case 's': text += padded(Second()); break;
      // 45 ms is "045", which "ff" cuts to "04".
      case 'f': text += fmt::format("{:03}", TimeOfDay().count() % 1000).substr(0, run.size()); break;
      default: text += run;
    }
  }
  return text;
}

// Rounding down keeps TimeOfDay from going negative before 1970: -1 ms is the last millisecond of
// the day before.
chrono::sys_days DateTime::Days() const { return chrono::sys_days(chrono::floor<chrono::days>(sinceEpoch)); }

int DateTime::Year() const { return int(chrono::year_month_day(Days()).year()); }
int DateTime::Month() const { return unsigned(chrono::year_month_day(Days()).month()); }
int DateTime::Day() const { return unsigned(chrono::year_month_day(Days()).day()); }
int DateTime::Hour() const { return TimeOfDay() / chrono::hours(1); }
int DateTime::Minute() const { return TimeOfDay() / chrono::minutes(1) % 60; }
int DateTime::Second() const { return TimeOfDay() / chrono::seconds(1) % 60; }
int DateTime::DayOfWeek() const { return chrono::weekday(Days()).c_encoding(); }

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return unsigned((chrono::year(year) / month / chrono::last).day());
}

DateTime DateTime::Date() const { return DateTime(Days().time_since_epoch()); }

DateTime DateTime::AddMonths(int months) const {
  // Counts months from year 0: year 2023, month 1, day 31 plus one month is 24277, so year 2023,
  // month 2, and the day drops to 28. A year outside 1 to 9999 throws in the constructor.
  const int count = Year() * 12 + Month() - 1 + months, year = count / 12, month = count % 12 + 1;
  return DateTime(year, month, std::min(Day(), DaysInMonth(year, month))) + TimeOfDay();
}
