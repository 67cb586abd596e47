#pragma once

#include <vector>

#include "engine/assets/bundle.h"
#include "games/framework/game_config.h"

/// What the tables say about the games, their abilities, grades and medals. What they lack comes back empty.
namespace Games::Catalogue {

/// Every game's row, as the tables hold them.
const std::vector<GameConfig>& AllConfigs();
/// The games that have both a row and a class, in order.
std::vector<int> GameIDs();
std::string GetFolder(int gameID);
/// `kind` is the end of the table's name: "LevelConfig". Null when it is missing.
Json GetTable(int gameID, const std::string& kind);
/// The row for the user's plan. It lasts as long as the app.
const GameConfig* GetGameConfig(int gameID);
std::vector<LevelConfig> GetLevelConfigs(int gameID);
std::string GetGameName(int gameID);
std::string GetTheory(int gameID);
std::string GetSkill(int gameID);
SpritePtr GetGameIcon(int gameID);
SpritePtr GetGameDetailPic(int gameID);
SpritePtr GetGameBackgroundIconForGameDetailNode(int gameID);
Color GetGameBackgroundFillColorForGameDetailNode(int gameID);
protocol::GameTypeAbility GetDimension(int gameID);
std::vector<GameAbility> GetAbilities(int gameID);
std::string GetDimensionName(int dimension);
std::string GetDimensionIntroduce(int dimension);
/// An ability type's three colours, from 1: pale, less pale, and full. White when there is none.
Color GetDimensionColor(int dimension, int number);
std::string GetAbilityName(GameAbility ability);
SpritePtr GetAbilityIcon(GameAbility ability);
std::string GetGradeName(int grade);
SpritePtr GetGradeIcon(int grade);
std::string GetMedalName(int64_t medalID);
std::string GetMedalIntroduce(int64_t medalID);
int GetMedalTarget(int64_t medalID);
SpritePtr GetMedalBorder(int64_t medalID);
SpritePtr GetMedalIcon(int64_t medalID);

}  // namespace Games::Catalogue
