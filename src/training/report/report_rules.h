#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/protocol/protocol.h"

// What the ability analysis and the daily report both work out from the user's plays.

/// The entry's `scale`; 0 if that is no number.
float ScaleOf(const protocol::AbilityDescribe& entry);

struct BestAndWeakest {
  protocol::AbilityDescribe best, weakest;
};

/// The weakest is of another ability than the best, if there is one. Ties go to the earlier entry.
std::optional<BestAndWeakest> FindBestAndWeakest(const std::vector<protocol::AbilityDescribe>& entries);

/// One of the text ids in a list such as "a;b", at random.
std::string PickTextId(const std::string& ids);

/// Closes the game and reading screens that the day's tasks have left open.
void CloseTaskScreens();
