// The 30-day reading challenge. A day counts when the user has read 900 seconds of it; a day that passes without
// them ends the challenge, and the user may begin a new one.

#include "server/campaigns/campaigns.h"
#include "server/core/domain.h"
#include "server/core/events.h"

namespace server {
namespace {

constexpr int kChallengeDays = 30;
constexpr int64_t kDailySeconds = 900;

struct Standing {
  ActiveStatus status = NOT_FINISH;
  int finishDays = 0;
  bool isTodayDone = false;
};

int64_t SecondsRead(Call& call, UserId user, Day day) {
  return call.db.Number("SELECT seconds FROM challengeReading WHERE user = ? AND day = ?", user, day);
}

/// Days from the start are done in a row; the first past day that is not ends the challenge.
Standing StandingOf(Call& call, UserId user, Day start) {
  Standing standing;
  for (Day day = start; day <= call.today && standing.finishDays < kChallengeDays; ++day) {
    const bool isDone = SecondsRead(call, user, day) >= kDailySeconds;
    if (isDone) {
      ++standing.finishDays;
      standing.isTodayDone = day == call.today;
    } else if (day < call.today) {
      standing.status = DISCONTINUE;
      return standing;
    }
  }
  if (standing.finishDays == kChallengeDays) standing.status = FINISH;
  return standing;
}

std::optional<Day> StartOf(Call& call, UserId user) {
  const auto row = call.db.First("SELECT startDay FROM challenges WHERE user = ? ORDER BY id DESC LIMIT 1", user);
  if (!row) return std::nullopt;
  return row->Int("startDay");
}

/// Whose challenge runs today, and how many of them have done today's reading.
std::pair<int, int> Participants(Call& call) {
  int running = 0, doneToday = 0;
  for (const Row& row : call.db.Rows("SELECT user, MAX(startDay) AS startDay FROM challenges GROUP BY user")) {
    const Standing standing = StandingOf(call, row.Long("user"), row.Int("startDay"));
    if (standing.status != NOT_FINISH) continue;
    ++running;
    doneToday += standing.isTodayDone;
  }
  return {running, doneToday};
}

void DescribeChallenge(Call& call, const RunningCampaign*, RequestActiveInfo_S2C& reply) {
  Reading30ChallengeActiveInfo& info = *reply.mutable_reading30challengeactiveinfo();
  const auto [running, doneToday] = Participants(call);
  info.set_joinpersoncount(running);
  info.set_todayfinishcount(doneToday);
  const std::optional<Day> start = StartOf(call, call.user);
  info.set_isjoinchallenge(start.has_value());
  const int64_t today = SecondsRead(call, call.user, call.today);
  info.set_todayreadingtime(today);
  info.set_isfinishtodayreading(today >= kDailySeconds);
  if (!start) return;
  const Standing standing = StandingOf(call, call.user, *start);
  info.set_finishdays(standing.finishDays);
  info.set_activestatus(standing.status);
}

/// A challenge that is running goes on; one that has ended gives way to a new one from today.
void Join(Call& call, const RequestUserJoin30ChallengeActive_C2S&) {
  const std::optional<Day> start = StartOf(call, call.user);
  if (start && StandingOf(call, call.user, *start).status == NOT_FINISH) return;
  call.db.Run("INSERT INTO challenges (user, startDay, joinedAt) VALUES (?, ?, ?)", call.user, call.today, call.now);
}

void CountReading(Call& call, const ReadingSettled& reading) {
  call.db.Run("INSERT INTO challengeReading VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET seconds = seconds + ?3",
              call.user, call.today, reading.seconds);
}

/// It runs all the time, whatever the calendar says.
const ActiveInfoEntry kInfo(READING_30_CHALLENGE_ACTIVE, DescribeChallenge);

const DomainEntry kChallenge("challenge", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE challenges (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      startDay INTEGER NOT NULL,
      joinedAt INTEGER NOT NULL);
    CREATE INDEX challengesByUser ON challenges (user);
    CREATE TABLE challenge_reading (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      seconds INTEGER NOT NULL,
      PRIMARY KEY (user, day)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE challenge_reading RENAME TO challengeReading)");
  domain.On(CountReading);
  domain.Handle(Join);
});

}  // namespace
}  // namespace server
