#pragma once

#include "server/core/call.h"

// Comments on a reading mode, a game, an article or a course, with their replies and likes.

namespace server {

/// The comments, not counting replies, on one thing.
int64_t CommentCount(Call& call, DiscussMode mode, const std::string& modeId);

}  // namespace server
