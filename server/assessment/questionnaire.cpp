// The plan questionnaire that a new user answers before the first task: its passage measures their reading speed.
#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/training/abilities.h"

namespace server {
namespace {

constexpr int kSecondsPerMinute = 60;
/// As fast as a reading's result may claim.
constexpr int kHighestSpeed = 10'000;

/// The passage's characters for the user's age group, as the app's copy of the table has them; 0 without one.
int PassageLength(Call& call) {
  const int ageGroup = ProfileOf(call, call.user).guideprofession() - 1;
  for (const Json& row : call.tables.Rows("NewQuestionConfig")) {
    if (row.value("age", -1) == ageGroup && row.value("wordNumber", 0) > 0) return row.at("wordNumber").get<int>();
  }
  return 0;
}

/// Sent once the passage is read, with its whole seconds.
void TimePassage(Call& call, const ReportUserFirstTaskPageStopTime_C2S& report) {
  const int seconds = report.stoptime(), characters = PassageLength(call);
  if (seconds <= 0 || characters <= 0) return;
  const int speed = characters * kSecondsPerMinute / seconds;
  if (speed <= kHighestSpeed) LearnFromReadingTest(call, seconds, speed);
}

const DomainEntry kQuestionnaire("questionnaire", [](Domain& domain) { domain.Handle(TimePassage); });

}  // namespace
}  // namespace server
