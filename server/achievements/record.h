#pragma once

#include "server/core/call.h"

// The record of what the calling user has played and read, as the other domains have reported it.

namespace server {

/// One figure of the record, by the name that the medal tables give it: "games", "readingSeconds", and so on.
int64_t Measure(Call& call, std::string_view name);
double LatestReadingAbility(Call& call);

/// Different games, the last played first.
std::vector<int> RecentGames(Call& call, int count);
/// The one played most often; 0 without any.
int FavouriteGame(Call& call);
/// The one read longest.
std::optional<FavoriteBook> FavouriteBook(Call& call);

}  // namespace server
