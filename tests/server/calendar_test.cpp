#include "server/core/calendar.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <thread>

namespace server {
namespace {

// Days and midnights are kept as they are found, so whatever the order of the questions, every time of a day is
// that day, and the day after it begins where it ends.
TEST(CalendarTest, EveryTimeOfADayIsThatDayInWhateverOrderItIsAsked) {
  constexpr Day kFirst = 20'000, kDays = 800;
  std::vector<Day> days(kDays);
  std::iota(days.begin(), days.end(), kFirst);
  std::shuffle(days.begin(), days.end(), std::mt19937(7));
  const auto ask = [&] {
    for (const Day day : days) {
      const Time start = StartOf(day);
      EXPECT_EQ(DayOf(start), day);
      EXPECT_EQ(DayOf(start + kDay / 2), day);
      EXPECT_EQ(DayOf(StartOf(day + 1) - 1), day);
      EXPECT_EQ(DayOf(start - 1), day - 1);
      EXPECT_GT(StartOf(day + 1) - start, kDay / 2);
    }
  };
  std::thread other(ask);
  ask();
  other.join();
}

}  // namespace
}  // namespace server
