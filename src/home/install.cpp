#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "home/main_node.h"
#include "home/messages/system_message_manager.h"
#include "home/new_guide_manager.h"
#include "net/message_routes.h"
#include "util/input_utils.h"

namespace {

void Install() {
  BackKey::Current().closeHomePanel = [] { return MainNode::Find()->CloseOverlay(); };
  MessageRoutes::ReplyTo(protocol::REQUEST_USER_ACTION_S2C)
      .Add(NewGuideManager::Instance().Get(), &NewGuideManager::RequestUserAction);
  RootHooks::Current().clearingLoginState.Add(AppLifetime(), [] {
    NewGuideManager::Instance()->Clear();
    SystemMessageManager::Instance()->ReleaseData();
  });
}

const Feature kHome("home", Install);

}  // namespace
