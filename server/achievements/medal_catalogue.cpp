/*
 * Flattens the four medal tables into one list at construction, training medals first and then the
 * measured families, so that listings and lookups need no further table access.
 */
#include "server/achievements/medal_catalogue.h"

namespace server {
namespace {

constexpr std::pair<MedalType, const char*> kMeasuredFamilies[] = {
    {MEDAL_GROW_UP, "AdolesceMedal"}, {MEDAL_READER, "ReaderMedal"}, {MEDAL_ACTIVE, "ActivityMedal"}};

}  // namespace

MedalCatalogue::MedalCatalogue(Tables& tables) {
  // The table is made of the games' rows, so there is none without a game.
  if (tables.Has("TrainMedal")) {
    for (const Json& row : tables.Rows("TrainMedal")) {
      // Game 12 at grade 3 gives the series "12/3", so each grade of a game is a series of its
      // own.
      const std::string gameAndGrade = row.at("GameId").dump() + "/" + row.at("Grade").dump();
      medals.push_back({row.front(), MEDAL_TRAIN, row.at("Ability"), gameAndGrade});
    }
  }
  for (const auto& [family, table] : kMeasuredFamilies) {
    for (const Json& row : tables.Rows(table)) {
      medals.push_back({row.front(), family, READ_NORMAL, row.at("Measure"), row.at("Target")});
    }
  }
}

// The pointer leads into the catalogue's own list, so it must not be deleted or kept longer than
// the catalogue.
const Medal* MedalCatalogue::Find(MedalType family, int64_t id) const {
  const auto medal =
      std::ranges::find_if(medals, [&](const Medal& each) { return each.family == family && each.id == id; });
  return medal == medals.end() ? nullptr : &*medal;
}

}  // namespace server
