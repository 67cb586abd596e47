#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A length of time. `std::chrono::days(3)` and its kin convert to it.
using TimeSpan = std::chrono::milliseconds;

inline double TotalSeconds(TimeSpan span) { return span.count() / 1000.0; }

/// What a calendar and a clock on the wall show, in no particular zone. Conversions to and from time stamps take the
/// zone's offset from UTC, and use the device's when there is none.
class DateTime {
 public:
  using Zone = std::optional<std::chrono::minutes>;
  static constexpr std::chrono::minutes kUtc{0}, kChina{8 * 60};

  /// The start of 1970.
  DateTime() = default;
  /// Throws on a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  /// By the engine's wall clock.
  static DateTime Now(Zone zone = {});
  static DateTime Today() { return Now().Date(); }
  /// Throws outside the years 1 to 9999.
  static DateTime FromUnixMilliseconds(int64_t stamp, Zone zone = {});
  int64_t UnixMilliseconds(Zone zone = {}) const;

  /// Year, month and day, and perhaps hour, minute and second, with anything but digits between them.
  static std::optional<DateTime> TryParse(std::string_view text);
  static DateTime Parse(std::string_view text);
  /// yyyy yy, MMM (as "3月") MM M, dd d, HH H hh, mm m, ss s and fff; all else stands as it is.
  std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  /// 0 is Sunday.
  int DayOfWeek() const;
  static int DaysInMonth(int year, int month);

  /// That day's midnight.
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return *this - Date(); }
  DateTime AddDays(int days) const { return *this + std::chrono::days(days); }
  /// A day that the month lacks becomes its last.
  DateTime AddMonths(int months) const;

  DateTime operator+(TimeSpan span) const { return DateTime(sinceEpoch + span); }
  DateTime operator-(TimeSpan span) const { return DateTime(sinceEpoch - span); }
  TimeSpan operator-(DateTime other) const { return sinceEpoch - other.sinceEpoch; }
  auto operator<=>(const DateTime&) const = default;

 private:
  explicit DateTime(TimeSpan sinceEpoch) : sinceEpoch(sinceEpoch) {}
  std::chrono::sys_days Days() const;

  TimeSpan sinceEpoch{0};
};
