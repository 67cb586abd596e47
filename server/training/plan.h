#pragma once

#include <vector>

#include "server/core/call.h"

// The day's plan. Its history is for anyone to read: `trainedDays (user, day, streak)` has a row for each day whose
// tasks were all done, with the length of the run of such days that the day ended.
//
// A training day, which the figures of days trained count, is any day with a finished game or a reading, in the plan
// or not.

namespace server {

/// The user's training days.
int TrainedDays(Call& call, UserId user);
/// The run of training days that ends today or yesterday.
int StreakOf(Call& call, UserId user);
/// Whether the calling user trained on that day.
bool HasTrainedOn(Call& call, Day day);
/// Whether the calling user did all the tasks of that day's plan.
bool IsPlanDone(Call& call, Day day);

}  // namespace server
