// What the tables say about games, abilities, grades and medals.

#include "games/framework/game_catalogue.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/eternal_game_object.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "games/framework/game.h"
#include "games/framework/game_catalogue.h"
#include "util/json_utils.h"

namespace Games {
namespace {

using ConfigConstantUtils::GameAbilityConfig, ConfigConstantUtils::GameAbilityIconsConfig;
using ConfigConstantUtils::GameGradeConfig, ConfigConstantUtils::TrainMedal;

// Holds the parsed game rows and the display sprites together, reached below through
// Service<Tables>(). GetGameConfig hands out pointers into `games`, so nothing may add to, remove
// from or reorder the vector once it is filled.
struct Tables {
  Tables() {
    // GameConfig's constructor throws on a row it refuses, so a single bad row keeps the whole
    // object from being built.
    for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::GameConfig)) games.emplace_back(row);
  }

  std::vector<GameConfig> games;
  BundlePtr gameDisplayAssetBundle = BundleManager::Instance()->GetSpriteBundle("GameDisPlay");
};

// Copies one member out of the row for the user's plan, picked by a pointer to member. Without
// such a row the caller gets `fallback`, which is an empty string, an empty vector or 0 unless
// another is passed.
template <class T>
T FieldOf(int gameID, T GameConfig::* field, T fallback = {}) {
  const GameConfig* config = Catalogue::GetGameConfig(gameID);
  return config ? config->*field : fallback;
}

/// From the row whose first column is `id`.
std::string CellOf(const char* table, int64_t id, const std::string& key) {
  // Ids are compared as text, because the first cell is put through TextForm as well.
  const std::string wanted = std::to_string(id);
  for (const Json& row : CommonConfigManager::GetCacheData(table)) {
    // The first row with a matching id decides: if it lacks `key`, later rows are not tried.
    if (TextForm(row.front()) == wanted) return TryGetString(row, key);
  }
  return "";
}

// The check for a null bundle lets a lookup made without one end in a null sprite.
SpritePtr SpriteIn(const BundlePtr& bundle, const std::string& name) {
  return bundle ? bundle->FindSprite(name) : nullptr;
}
SpritePtr DisplaySprite(const std::string& name) { return SpriteIn(Service<Tables>().gameDisplayAssetBundle, name); }
// Takes two steps: the medal's row gives the sprite's name, and the bundle gives the sprite. The
// bundle is read from EternalGameObject at each call, so a null result is not remembered.
SpritePtr MedalSprite(int64_t medalID, const char* key) {
  return SpriteIn(EternalGameObject::Instance()->trainMedalBundle, CellOf(TrainMedal, medalID, key));
}

}  // namespace

const std::vector<GameConfig>& Catalogue::AllConfigs() { return Service<Tables>().games; }

std::vector<int> Catalogue::GameIDs() {
  std::vector<int> ids;
  for (const GameConfig& config : AllConfigs()) {
    // Several rows can share a game ID under different plans. Comparing addresses keeps just the
    // row that GetGameConfig would pick, so an ID is listed once at most, and not at all if the
    // user's plan has no row for it. The second test asks for a type named after the ID, such as
    // "Game7" for 7.
    if (&config == GetGameConfig(config.gameID) && TypeInfo::Find(Format("Game{0}", config.gameID)))
      ids.push_back(config.gameID);
  }
  return ids;
}

std::string Catalogue::GetFolder(int gameID) { return Format("UIResources/Game/Game{0}", gameID); }

Json Catalogue::GetTable(int gameID, const std::string& kind) {
  // For game 7 and "LevelConfig" this asks for "Game7LevelConfig" in "UIResources/Game/Game7".
  return BundleManager::Instance()->GetCommonJsonData(Format("Game{0}{1}", gameID, kind), GetFolder(gameID));
}

// Scans for the first row that matches the ID, the plan type and the plan name. The user's plan is
// read at each call, so the answer can change with it, while a pointer got earlier stays on the
// old plan's row. Callers must expect null.
const GameConfig* Catalogue::GetGameConfig(int gameID) {
  const UserOtherInfoModel& user = UserInfoModel::Instance()->userOtherInfo;
  for (const GameConfig& config : AllConfigs()) {
    if (config.gameID == gameID && config.plan == user.planType && config.planName == user.planName) return &config;
  }
  return nullptr;
}

std::vector<LevelConfig> Catalogue::GetLevelConfigs(int gameID) {
  std::vector<LevelConfig> levels;
  // A level row cannot be read without the game's time type, which decides the columns that
  // LevelConfig takes. With no game row the level table is therefore not even asked for.
  if (const GameConfig* config = GetGameConfig(gameID)) {
    for (const Json& row : GetTable(gameID, "LevelConfig")) levels.emplace_back(row, config->gameTimeType);
  }
  return levels;
}

std::string Catalogue::GetGameName(int gameID) { return Tr(FieldOf(gameID, &GameConfig::gameName)); }
std::string Catalogue::GetTheory(int gameID) { return Tr(FieldOf(gameID, &GameConfig::gameDescription)); }
std::string Catalogue::GetSkill(int gameID) { return Tr(FieldOf(gameID, &GameConfig::gameSkill)); }
SpritePtr Catalogue::GetGameIcon(int gameID) { return DisplaySprite(FieldOf(gameID, &GameConfig::gameIconName)); }
// The name is built from the ID and not read from a row, so this picture does not depend on the
// user's plan.
SpritePtr Catalogue::GetGameDetailPic(int gameID) { return DisplaySprite(Format("GameDetailPic_{0}", gameID)); }
SpritePtr Catalogue::GetGameBackgroundIconForGameDetailNode(int gameID) {
  return DisplaySprite(FieldOf(gameID, &GameConfig::gameBackgroundIconName));
}
Color Catalogue::GetGameBackgroundFillColorForGameDetailNode(int gameID) {
  // White stands in for a missing row only. A row whose colour cannot be parsed already carries
  // the grey that GameConfig put there.
  return FieldOf(gameID, &GameConfig::gameBackgroundFillColor, Color::White());
}
protocol::GameTypeAbility Catalogue::GetDimension(int gameID) { return FieldOf(gameID, &GameConfig::gameTypeAbility); }
std::vector<GameAbility> Catalogue::GetAbilities(int gameID) { return FieldOf(gameID, &GameConfig::increaseAbility); }

std::string Catalogue::GetDimensionName(int dimension) { return Tr(CellOf(GameAbilityConfig, dimension, "GameName")); }
std::string Catalogue::GetDimensionIntroduce(int dimension) {
  return Tr(CellOf(GameAbilityConfig, dimension, "AbilityIntroduce"));
}
Color Catalogue::GetDimensionColor(int dimension, int number) {
  // The cell holds the colour without its "#", which is added here. A `number` of 2 reads the
  // column "HomePageColor2".
  return RuntimeTool::TryParseHtmlString("#" +
                                         CellOf(GameAbilityConfig, dimension, Format("HomePageColor{0}", number)));
}

std::string Catalogue::GetAbilityName(GameAbility ability) {
  // The enumerator's value is the row's id, so Ability01 looks for 1001.
  return Tr(CellOf(GameAbilityIconsConfig, static_cast<int>(ability), "AbilityLanguageID"));
}
SpritePtr Catalogue::GetAbilityIcon(GameAbility ability) {
  return DisplaySprite(CellOf(GameAbilityIconsConfig, static_cast<int>(ability), "AbilityIcons"));
}

std::string Catalogue::GetGradeName(int grade) { return Tr(CellOf(GameGradeConfig, grade, "GameName")); }
SpritePtr Catalogue::GetGradeIcon(int grade) { return DisplaySprite(CellOf(GameGradeConfig, grade, "PicName")); }

std::string Catalogue::GetMedalName(int64_t medalID) { return Tr(CellOf(TrainMedal, medalID, "NameId")); }
std::string Catalogue::GetMedalIntroduce(int64_t medalID) { return Tr(CellOf(TrainMedal, medalID, "TagId")); }
int Catalogue::GetMedalTarget(int64_t medalID) {
  // A missing row, a missing cell and text that is no number all give 0, which callers cannot tell
  // from a real target of 0.
  return TryParseInt(CellOf(TrainMedal, medalID, "TargetMaxValue")).value_or(0);
}
SpritePtr Catalogue::GetMedalBorder(int64_t medalID) { return MedalSprite(medalID, "MedalBGPicture"); }
SpritePtr Catalogue::GetMedalIcon(int64_t medalID) { return MedalSprite(medalID, "MedalPicture"); }

}  // namespace Games
