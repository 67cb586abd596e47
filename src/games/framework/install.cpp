#include "core/assets/content_checks.h"
#include "core/constants/config_constant_utils.h"
#include "core/feature.h"
#include "games/framework/game.h"

namespace {

void Install() { ContentChecks::Add(ConfigConstantUtils::GameConfig, Games::Game::CheckAllTables); }

const Feature kGames("games", Install);

}  // namespace
