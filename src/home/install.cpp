/*
 * Registers the home feature, whose Install function ties the hooks and messages of the core to
 * the home screens, the guides and the system messages.
 */
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/account_hooks.h"
#include "core/input_utils.h"
#include "home/main_node.h"
#include "home/main_page.h"
#include "home/messages/system_message_manager.h"
#include "net/message_routes.h"

namespace {

void Install() {
  HomeScreen::Hooks& home = HomeScreen::Current();
  home.openMainPage = &MainPage::OpenMainPage;
  // The main node is looked up at each call, so the hook can be set before the node exists; it
  // must exist by the time the hook is called.
  home.selectTab = [](int tab) { MainNode::Find()->OpenMainNode(tab); };
  home.readTabGuide = [](bool isShow) {
    const Ref<MainNode> node = MainNode::Find();
    // Showing starts the hand's walk to the tab, which ends with the guide; hiding skips the walk
    // and puts the guide away at once.
    isShow ? node->ShowReadTabGuide() : node->ReadTabGuide(false);
  };
  home.showLibraryGuide = [](int64_t bookId) { MainNode::Find()->ShowLibraryGuide(bookId); };
  home.showPersonalizedNode = [] { MainNode::Find()->ShowPersonalizedNode(); };
  BackKey::Current().closeHomePanel = [] { return MainNode::Find()->CloseOverlay(); };
  MessageRoutes::ReplyTo(protocol::REQUEST_USER_ACTION_S2C)
      .Add(NewGuideManager::Instance().Get(), &NewGuideManager::RequestUserAction);
  AccountHooks::Current().signedIn.Add(AppLifetime(),
                                       [] { SystemMessageManager::Instance()->RequestAllMessageList(); });
  RootHooks::Current().clearingLoginState.Add(AppLifetime(), [] {
    NewGuideManager::Instance()->Clear();
    SystemMessageManager::Instance()->ReleaseData();
  });
}

const Feature kHome("home", Install);

}  // namespace
