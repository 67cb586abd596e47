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
  if (std::ranges::count(tasks, medalId, &protocol::MedalCurrentTask::medalid) > 0) return;
  protocol::MedalCurrentTask& task = tasks.emplace_back();
  task.set_medalid(medalId);
  task.set_currentcount(std::to_string(count));
}

void MedalTasks::CountShared(float score, const RoundSequence& rounds) {
  AtLeast(GameMedalRule::Rule1002, score);
  AtLeast(GameMedalRule::Rule1003, static_cast<float>(rounds.Streak().Best()));
  Flag(GameMedalRule::Rule1013, rounds.IncorrectTime() == 0);
  Flag(GameMedalRule::Rule1018, rounds.RoundPace().IsWithin(GameMedalRule::Rule1018));
  // Rounds left to run out, or answered only wrongly, are neither flawless nor few mistakes, nor anything else. A game
  // that judges its answers itself tells of a right one by its points.
  if (rounds.RightAnswers() > 0 || score > 0) return;
  for (protocol::MedalCurrentTask& task : tasks) task.set_currentcount("0");
}

bool MedalTasks::IsPractice(const RoundSequence& rounds) { return !rounds.WasSkipped() && rounds.WasTouched(); }

}  // namespace Games
