#pragma once

#include "server/core/call.h"

namespace server {

/// Why the calling user cannot buy the product now; nothing if they can.
std::optional<ErrorCode> ObstacleToBuying(Call& call, int productId);

}  // namespace server
