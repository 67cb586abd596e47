// The statistics: abilities and reading time over days, weeks and months.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "server/core/domain.h"
#include "server/library/books.h"
#include "server/training/abilities.h"

namespace server {
namespace {

constexpr int kMostPoints = 60, kMonthInterval = 30;
/// The estimate has a point for today and for each of the next three months.
constexpr int kForecastPoints = 4;
/// The share of what is left of the scale that a month of daily training is expected to gain.
constexpr double kMonthlyGain = 0.15;
constexpr double kSecondsPerHour = kHour / kSecond;

/// The last day of each of `count` steps, newest first, and then that of the step before them. A step of a month
/// follows the calendar.
std::vector<Day> StepEnds(Day today, int count, int interval) {
  Require(count > 0 && count <= kMostPoints && interval > 0 && interval <= kMonthInterval);
  std::vector<Day> ends = {today};
  for (int step = 0; step < count; ++step) {
    const Day end = ends.back();
    ends.push_back(end - (interval == kMonthInterval ? static_cast<int>(unsigned(DateOf(end).day())) : interval));
  }
  return ends;
}

RequestRecordCensus_S2C RecordCensus(Call& call, const RequestRecordCensus_C2S& request) {
  const std::vector<Day> ends = StepEnds(call.today, request.gamechangecount(), request.gamechangeinterval());
  RequestRecordCensus_S2C reply;
  reply.set_abilitytotal(kAbilityTotal);
  *reply.mutable_censusability() = Census(call, ends.back());
  for (CensusAbility& entry : *reply.mutable_censusability()) {
    CensusAbilityChange& series = *reply.add_censusgameabilitychange();
    series.set_ability(entry.ability());
    for (int step = 0; step < request.gamechangecount(); ++step)
      series.add_gameabilitychange(AbilityText(AbilityOn(call, entry.ability(), ends[step])));
  }
  double expected = AbilityOf(call, READ_TOTAL);
  for (int month = 0; month < kForecastPoints; ++month) {
    reply.add_forecastvalue(AbilityText(expected));
    if (expected > 0) expected = std::lerp(expected, kAbilityTotal, kMonthlyGain);
  }
  return reply;
}

RequestReaderCensus_S2C ReaderCensus(Call& call, const RequestReaderCensus_C2S& request) {
  const std::vector<Day> ends = StepEnds(call.today, request.readchangecount(), request.readchangeinterval());
  RequestReaderCensus_S2C reply;
  for (int step = 0; step < request.readchangecount(); ++step) {
    const int64_t seconds =
        call.db.Number("SELECT SUM(seconds) FROM recordedReadings WHERE user = ? AND day > ? AND day <= ?", call.user,
                       ends[step + 1], ends[step]);
    // Precise to the second, which the app shows.
    reply.add_censusreadchange(fmt::format("{:.6f}", static_cast<double>(seconds) / kSecondsPerHour));
  }
  const Row total = *call.db.First(
      "SELECT COUNT(DISTINCT day) AS days, SUM(seconds) AS seconds FROM recordedReadings WHERE user = ?", call.user);
  reply.set_accumulativereaddays(total.Int("days"));
  reply.set_totalreadtime(total.Long("seconds"));

  int finished = 0;
  for (const BookDetail& book : BooksRead(call)) {
    finished += book.isfinishread();
    reply.add_bookids(static_cast<int32_t>(book.bookid()));
  }
  const int reading = reply.bookids_size() - finished;
  reply.set_readingbookcount(reading);
  reply.set_finishreadbookcount(finished);
  return reply;
}

const DomainEntry kStatistics("statistics", [](Domain& domain) {
  domain.Handle(RecordCensus);
  domain.Handle(ReaderCensus);
});

}  // namespace
}  // namespace server
