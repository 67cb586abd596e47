/*
 * Joins the games to the rest of the app when Install runs. Other features reach the games through
 * the functions placed in GameHooks and CommentHooks, which mostly pass on to the catalogue and
 * GameManager. Install also decides where the player ends up when the request to settle or to
 * start a game is answered or lost. The listeners are bound to the app's lifetime, not to a
 * screen's, so they work whichever screens are open.
 */
#include "core/assets/content_checks.h"
#include "core/constants/config_constant_utils.h"
#include "core/feature.h"
#include "core/hooks/comment_hooks.h"
#include "core/hooks/game_hooks.h"
#include "core/kept_settlement.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "games/framework/game.h"
#include "games/framework/game_manager.h"
#include "net/message_routes.h"
#include "util/app_settings.h"

namespace {

/// The screens that were over it had pushed it aside.
void PutHomeBack() {
  // There may be no home screen yet, and then there is nothing to move.
  if (const Ref<Node> home = HomeScreen::Find()) home->Host()->SetAnchoredPosition({0, 0});
}

void LeaveGame() {
  for (const char* name : {"GameMenuNode", "GameNode", "GameSettleNode", "GameDetailNode"})
    NodeManager::CloseNode(name, false);
  PutHomeBack();
}

/// What the other features may ask of the games.
void FillGameHooks() {
  using Games::Game, Games::GameAbility;
  GameHooks& games = GameHooks::Current();
  games.gameName = Games::Catalogue::GetGameName;
  games.gameIcon = Games::Catalogue::GetGameIcon;
  games.gradeName = Games::Catalogue::GetGradeName;
  // The hooks speak in plain ints, so the enums are converted here on the way out, and for
  // abilities also on the way back in.
  games.dimension = [](int gameId) { return static_cast<int>(Games::Catalogue::GetDimension(gameId)); };
  games.dimensionName = Games::Catalogue::GetDimensionName;
  games.dimensionIntroduce = Games::Catalogue::GetDimensionIntroduce;
  games.abilities = [](int gameId) {
    std::vector<int> ids;
    for (const GameAbility ability : Games::Catalogue::GetAbilities(gameId)) ids.push_back(static_cast<int>(ability));
    return ids;
  };
  games.abilityName = [](int ability) { return Games::Catalogue::GetAbilityName(static_cast<GameAbility>(ability)); };
  games.abilityIcon = [](int ability) { return Games::Catalogue::GetAbilityIcon(static_cast<GameAbility>(ability)); };
  games.openGame = [](int gameId, protocol::GameMode mode, Callback<> closeAction) {
    GameManager::Instance()->OpenGame(gameId, mode, nullptr, std::move(closeAction));
  };
  games.isTaskMode = [] { return GameManager::Instance()->IsTaskMode(); };
  games.playForTest = [](int gameId, int level) {
    // An id without a config is refused before anything is chosen, so a failed call leaves the
    // manager's choice as it was.
    if (!Games::Catalogue::GetGameConfig(gameId)) return false;
    GameManager::Instance()->ChooseForTest(gameId, level);
    GameManager::Instance()->RequestPlay(false);
    return true;
  };
}

void Install() {
  FillGameHooks();
  ContentChecks::Add(ConfigConstantUtils::GameConfig, Games::GameTables::CheckAll);
  ResultRoute& settlement = MessageRoutes::ResultOf(protocol::REQUEST_GAME_SETTLE_C2S);
  // A lost settlement closes the game's screens but leaves the home tab alone; an answered one
  // also turns to the plan tab.
  settlement.lost.Add(AppLifetime(), [](const auto&) { LeaveGame(); });
  const auto goHome = [] {
    LeaveGame();
    HomeScreen::OpenMainPage(HomeScreen::kPlanTab);
  };
  // Every answer but one leads home, whether it reports success or an error. With a refusal for
  // want of room the screens stay open, and the KeptSettlement listener below leads on: it either
  // settles again or goes home.
  settlement.answered.Add(AppLifetime(), [goHome](const protocol::CommonResult_S2C& result) {
    if (!KeptSettlement::IsForWantOfRoom(result)) goHome();
  });
  // A play that the server could not keep stays at its end until it is kept or given up.
  KeptSettlement::Listen(protocol::REQUEST_GAME_SETTLE_C2S, AppLifetime(),
                         {AppLifetime(), [] { GameManager::Instance()->SettleAgain(); }}, {AppLifetime(), goHome},
                         "放弃");
  // When the start request is lost, the teaching screen is closed and home put back in place.
  MessageRoutes::ResultOf(protocol::REQUEST_START_GAME_C2S).lost.Add(AppLifetime(), [](const auto&) {
    NodeManager::CloseNode("TeachingNode");
    PutHomeBack();
  });
  // In comments a game is known by its id as text, so "12" is game 12. std::stoi throws on text
  // that does not begin with a number.
  CommentHooks::Current().things[protocol::GAME_DISCUSS_TYPE] = {
      .name = [](const std::string& modeId) { return Games::Catalogue::GetGameName(std::stoi(modeId)); },
      .open =
          [](const std::string& modeId) {
            GameManager& manager = *GameManager::Instance();
            // RequestGameDetail takes no arguments, so the game, mode and dimension have to be set
            // on the manager before it is called.
            manager.gameID = std::stoi(modeId);
            manager.gameMode = protocol::GAME_MODE_FREE;
            manager.gameTypeAbility = Games::Catalogue::GetDimension(manager.gameID);
            manager.RequestGameDetail();
          },
  };
  // Only the exact text "true" turns this on; "1" does not. The test screen is opened through a
  // delay of 0 and not directly inside the home screen's event.
  if (AppSettings::Current().Get("gameLauncher") == "true")
    HomeScreen::Current().initialised.Add(
        AppLifetime(), [] { Delay(HomeScreen::Find(), 0, [] { NodeManager::OpenNode("TestNode"); }); });
}

// Install has no direct caller: constructing this object passes it on under the name "games".
const Feature kGames("games", Install);

}  // namespace
