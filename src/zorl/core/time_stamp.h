#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/base/date_time.h"

namespace Zorl::CoreModule {

/// A moment, counted from the start of 1970 UTC in units of so many milliseconds. Every conversion is explicit, cuts
/// towards zero, and takes a `DateTime` as the device's local time.
template <int64_t kMillisecondsPerUnit>
class TimeStamp {
 public:
  explicit TimeStamp(int64_t count = 0) : count(count) {}
  explicit TimeStamp(DateTime local) : count(local.UnixMilliseconds() / kMillisecondsPerUnit) {}
  template <int64_t kOtherUnit>
  explicit TimeStamp(TimeStamp<kOtherUnit> other) : count(other.Milliseconds() / kMillisecondsPerUnit) {}

  explicit operator int64_t() const { return count; }
  DateTime ToDateTime() const { return DateTime::FromUnixMilliseconds(Milliseconds()); }
  /// Throws if that does not fit.
  int64_t Milliseconds() const {
    int64_t milliseconds = 0;
    if (__builtin_mul_overflow(count, kMillisecondsPerUnit, &milliseconds)) throw std::overflow_error("time stamp");
    return milliseconds;
  }

  std::string ToString() const { return ToDateTime().ToString() + " (" + std::to_string(count) + ")"; }
  bool operator==(const TimeStamp&) const = default;

 private:
  int64_t count;
};

/// The form in which the servers send times.
using MillisecondTimeStamp = TimeStamp<1>;
using UnixTimeStamp = TimeStamp<1000>;

}  // namespace Zorl::CoreModule

template <int64_t kUnit>
struct std::hash<Zorl::CoreModule::TimeStamp<kUnit>> {
  size_t operator()(Zorl::CoreModule::TimeStamp<kUnit> stamp) const { return hash<int64_t>()(int64_t(stamp)); }
};
