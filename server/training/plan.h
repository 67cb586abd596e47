#pragma once

#include "server/core/call.h"

// The day's plan. Its history is for anyone to read: `trained_days (user, day, streak)` has a row for each day whose
// tasks were all done, with the length of the streak that the day ended.

namespace server {

/// The days on which the user did all their tasks.
int TrainedDays(Call& call, UserId user);
/// The run of such days that ends today or yesterday.
int StreakOf(Call& call, UserId user);
bool HasTrainedOn(Call& call, Day day);

}  // namespace server
