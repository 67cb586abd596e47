#pragma once

#include <set>
#include <utility>

#include "server/core/call.h"

namespace server {

/// Gives the calling user those of the medals that they lack, and pushes them together: so pass the medals of one game.
/// The games' domain decides when a training medal is won. Beside what the app reads, a row of "TrainMedal" must have
/// the numbers "GameId", "Grade" and "Ability" (10, 20, 30 or 40).
void AwardMedals(Call& call, MedalType family, const std::vector<int64_t>& ids);

/// The family and id of every medal that the calling user has won, read from the key alone.
std::set<std::pair<MedalType, int64_t>> WonMedalIds(Call& call);

/// What the calling user's cards say about medals.
struct MedalSummary {
  int wonCount = 0;
  int totalCount = 0;
  /// Newest first.
  std::vector<HistoryMedal> latest;
  /// 0 without a title.
  int64_t titleId = 0;
  /// The same as `titleId` at the top.
  int64_t nextTitleId = 0;
};

MedalSummary SummarizeMedals(Call& call);

}  // namespace server
