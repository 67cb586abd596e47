#pragma once

#include "server/core/call.h"

namespace server {

/// So many places of a ranking after the first `skipped`, and where the calling user stands in it.
/// Only users with a score have a place. Of equal scores, the older account comes first.
RankingRecord RankingOf(Call& call, RankingType type, int count, int64_t skipped = 0);

}  // namespace server
