#include "games/framework/medals.h"

#include <algorithm>

#include "engine/text/strings.h"
#include "games/framework/game_config.h"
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

void MedalTasks::CountShared(float score, const AnswerStreak& streak, int mistakes, const Pace& pace) {
  AtLeast(GameMedalRule::Rule1002, score);
  AtLeast(GameMedalRule::Rule1003, static_cast<float>(streak.Best()));
  // Skipping every round is no play without a mistake.
  Flag(GameMedalRule::Rule1013, mistakes == 0 && streak.Best() > 0);
  Flag(GameMedalRule::Rule1018, pace.IsWithin(GameMedalRule::Rule1018));
}

}  // namespace Games
