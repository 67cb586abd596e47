/*
 * Collects what one play adds to its medals, then caps it. Each count is looked up by rule in
 * GameManager, and a rule without a row there is dropped. The two lists grow in step, so that
 * HoldTo can find the rule and term behind each task by index.
 */
#include "games/framework/medals.h"

#include <algorithm>

#include "engine/text/strings.h"
#include "games/framework/game_config.h"
#include "games/framework/round_sequence.h"
#include "util/json_utils.h"

namespace Games {

std::optional<float> MedalTasks::Term(GameMedalRule rule) {
  const Json* row = GameManager::Instance()->TryGetMedalRuleFrontEndCared(rule);
  return row ? std::optional(Config(*row).GetFloat("AchievementTerm")) : std::nullopt;
}

void MedalTasks::Count(GameMedalRule rule, int count) {
  const Json* row = GameManager::Instance()->TryGetMedalRuleFrontEndCared(rule);
  if (!row) return;
  const int64_t medalId = ParseLong(TryGetString(*row, "MedalId"));
  // Compared by medal, not by rule. If a game has counted 3 for a medal, a later 1 from
  // CountShared is ignored.
  if (std::ranges::count(tasks, medalId, &protocol::MedalCurrentTask::medalid) > 0) return;
  protocol::MedalCurrentTask& task = tasks.emplace_back();
  task.set_medalid(medalId);
  task.set_currentcount(std::to_string(count));
  // Must be added together with the task above, and only then: an extra or absent entry would pair
  // later tasks with the wrong rule.
  rules.emplace_back(rule, Config(*row).GetFloat("AchievementTerm"));
}

void MedalTasks::CountShared(float score, const RoundSequence& rounds) {
  AtLeast(GameMedalRule::Rule1002, score);
  AtLeast(GameMedalRule::Rule1003, static_cast<float>(rounds.Streak().Best()));
  Flag(GameMedalRule::Rule1013, rounds.IncorrectTime() == 0);
  // A play with no finished round has no mean pace, and so does not meet this rule.
  Flag(GameMedalRule::Rule1018, rounds.RoundPace().IsWithin(GameMedalRule::Rule1018));
}

void MedalTasks::HoldTo(const protocol::RequestGameSettle_C2S& play, const PlayRules::Grade& grade) {
  for (size_t index = 0; index < tasks.size(); ++index) {
    const auto [rule, term] = rules[index];
    const int64_t most = PlayRules::Most(static_cast<int>(rule), term, play, grade);
    const int64_t count = std::min(ParseLong(tasks[index].currentcount()), most);
    // A count of 7 where the rounds allow 5 becomes 5, and a negative result becomes 0.
    tasks[index].set_currentcount(std::to_string(std::max<int64_t>(count, 0)));
  }
}

bool MedalTasks::IsPractice(const RoundSequence& rounds) { return !rounds.WasSkipped() && rounds.WasTouched(); }

}  // namespace Games
