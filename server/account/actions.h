#pragma once

#include "server/core/call.h"

namespace server {

/// Whether the calling user has finished a guide step or seen a one-time prompt.
bool HasFinished(Call& call, ActionType action);

}  // namespace server
