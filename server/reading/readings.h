#pragma once

#include "server/core/call.h"

// The table `readings` has a row for each time that a user opened a book: its mode, day, seconds and average speed.

namespace server {

/// The calling user's next result belongs to a new reading, however long it is.
void EndReading(Call& call);

}  // namespace server
