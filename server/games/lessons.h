#pragma once

#include "server/core/call.h"

namespace server {

/// The `teachType` of a game's lesson.
constexpr int kGameLesson = 2;

/// Whether the calling user has reported that lesson as seen.
bool HasSeenLesson(Call& call, int teachType, int id);

}  // namespace server
