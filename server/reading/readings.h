#pragma once

#include "server/core/call.h"

// The table `readings` has a row for each time that a user opened a book: its mode, day, seconds and average speed.

namespace server {

/// The calling user's next result belongs to a new reading, however long it is.
void EndReading(Call& call);

/// Some places of the ranking by seconds read, counted from 0, and where the calling user stands in it.
RankingRecord ReadingTimeRanking(Call& call, int64_t first, int count);

}  // namespace server
