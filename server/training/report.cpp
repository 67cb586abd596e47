// The daily report and the ability analysis.

#include <fmt/format.h>

#include "server/core/domain.h"
#include "server/rankings/rankings.h"
#include "server/training/abilities.h"
#include "server/training/plan.h"

namespace server {
namespace {

constexpr int kDaysInWeek = 7, kLeaders = 4;
// The divisor that turns stored seconds into whole minutes in the daily report.
constexpr int64_t kSecondsPerMinute = kMinute / kSecond;

// Works for both queries below because each names its standing column `best`. `plays` must also be
// in the row: the daily query counts it, while the analysis takes it from `abilityBests`. A new
// caller has to select the same names.
AbilityDescribe Describe(const Row& play) {
  AbilityDescribe entry;
  entry.set_ability(static_cast<GameAbility>(play.Int("ability")));
  entry.set_gameid(play.Int("game"));
  entry.set_scale(FractionText(play.Real("best")));
  entry.set_score(play.Long("score"));
  entry.set_gamedifficulty(play.Int("grade"));
  entry.set_gamecount(std::to_string(play.Int("plays")));
  return entry;
}

// Month and day are padded to two digits, so 5 March 2024 gives 2024-03-05.
std::string DateText(Day day) {
  const auto date = DateOf(day);
  return fmt::format("{}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

// Beside MAX, SQLite takes a group's other columns from the row that has the maximum.

RequestTaskReport_S2C DailyReport(Call& call, const RequestTaskReport_C2S&) {
  RequestTaskReport_S2C reply;
  reply.set_readabilityvalue(AbilityText(AbilityOf(call, READ_TOTAL)));
  reply.set_cumulativetraindays(TrainedDays(call, call.user));
  reply.set_seriestraindays(StreakOf(call, call.user));
  const int64_t seconds =
      call.db.Number("SELECT SUM(seconds) FROM abilityReadings WHERE user = ? AND day = ?", call.user, call.today);
  // Rounds up, so any reading at all shows as a minute: 61 seconds give (61 + 59) / 60 = 2, and 0
  // stay 0.
  reply.set_readtime(static_cast<int>((seconds + kSecondsPerMinute - 1) / kSecondsPerMinute));
  // One entry for each game played today. Score and grade belong to the play with the best
  // standing, while `plays` counts them all.
  for (const Row& play : call.db.Rows("SELECT *, MAX(standing) AS best, COUNT(*) AS plays FROM abilityPlays "
                                      "WHERE user = ? AND day = ? GROUP BY game ORDER BY ability, game",
                                      call.user, call.today))
    *reply.add_abilitydescribe() = Describe(play);
  // Seven days ending with today, oldest first, from today - 6. The two lists grow together, so an
  // index means the same day in both.
  for (Day day = call.today - kDaysInWeek + 1; day <= call.today; ++day) {
    reply.add_weekrecord(HasTrainedOn(call, day));
    reply.add_weekdays(DateText(day));
  }
  *reply.mutable_rankingrecord() = RankingOf(call, RANKING_CONTINUOUS_TRAIN, kLeaders);
  return reply;
}

RequestAbilityAnalysis_S2C Analysis(Call& call, const RequestAbilityAnalysis_C2S&) {
  // The census is taken against the end of yesterday, so its growth is what today has gained.
  RequestAbilityAnalysis_S2C reply;
  *reply.mutable_censusability() = Census(call, call.today - 1);
  reply.set_abilitytotal(std::to_string(kAbilityTotal));
  for (const Row& play :
       call.db.Rows("SELECT *, standing AS best FROM abilityBests WHERE user = ? ORDER BY ability", call.user))
    *reply.add_abilitydescribe() = Describe(play);
  return reply;
}

const DomainEntry kReports("daily_report", [](Domain& domain) {
  domain.Handle(DailyReport);
  domain.Handle(Analysis);
});

}  // namespace
}  // namespace server
