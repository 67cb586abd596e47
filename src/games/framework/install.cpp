#include "core/app_settings.h"
#include "core/assets/content_checks.h"
#include "core/comment_routes.h"
#include "core/constants/config_constant_utils.h"
#include "core/feature.h"
#include "core/screens/node_manager.h"
#include "games/framework/game.h"
#include "games/framework/game_manager.h"
#include "home/main_node.h"
#include "home/main_page.h"
#include "net/message_routes.h"

namespace {

/// The screens that were over it had pushed it aside.
void PutHomeBack() {
  if (const Ref<MainNode> home = MainNode::Find()) home->Host()->SetAnchoredPosition({0, 0});
}

void LeaveGame() {
  for (const char* name : {"GameMenuNode", "GameNode", "GameSettleNode", "GameDetailNode"})
    NodeManager::CloseNode(name, false);
  PutHomeBack();
}

void Install() {
  ContentChecks::Add(ConfigConstantUtils::GameConfig, Games::Game::CheckAllTables);
  ResultRoute& settlement = MessageRoutes::ResultOf(protocol::REQUEST_GAME_SETTLE_C2S);
  settlement.lost.Add(AppLifetime(), [](const auto&) { LeaveGame(); });
  settlement.answered.Add(AppLifetime(), [](const auto&) {
    LeaveGame();
    MainPage::OpenMainPage(MainNode::kPlanTab);
  });
  MessageRoutes::ResultOf(protocol::REQUEST_START_GAME_C2S).lost.Add(AppLifetime(), [](const auto&) {
    NodeManager::CloseNode("TeachingNode");
    PutHomeBack();
  });
  CommentRoutes::Current().things[protocol::GAME_DISCUSS_TYPE] = {
      .name = [](const std::string& modeId) { return Games::Game::GetGameName(std::stoi(modeId)); },
      .open =
          [](const std::string& modeId) {
            GameManager& manager = *GameManager::Instance();
            manager.gameID = std::stoi(modeId);
            manager.gameMode = protocol::GAME_MODE_FREE;
            manager.gameTypeAbility = Games::Game::GetDimension(manager.gameID);
            manager.RequestGameDetail();
          },
  };
  if (AppSettings::Current().Get("gameLauncher") == "true")
    MainNode::Initialised().Add(AppLifetime(),
                                [] { Delay(MainNode::Find(), 0, [] { NodeManager::OpenNode("TestNode"); }); });
}

const Feature kGames("games", Install);

}  // namespace
