/*
 * Opens a panel that holds the caller's callback until the tester picks a number, then passes it
 * on with the request for that campaign.
 */
#include "core/campaigns/activity_integration_test_manager.h"

#include "core/campaigns/activity_integration_manager.h"
#include "core/eternal_game_object.h"
#include "engine/templates/templates.h"
#include "engine/ui/text.h"

REFLECT(ActivityIntegrationTestManager, HotFixBaseInheritMono, switchLabel, ToggleForced, Pick)

namespace {

constexpr int kTestIdBase = 1000;

}  // namespace

void ActivityIntegrationTestManager::CeShiActivity(Callback<> action) {
  HOTFIX_STATIC(action);
  const auto panel =
      Templates::Instantiate("UIResources/Activity/ButtonPanel", EternalGameObject::Instance()->rootCanvas);
  panel->GetComponent<ActivityIntegrationTestManager>()->continuation = std::move(action);
}

void ActivityIntegrationTestManager::ToggleForced() {
  HOTFIX();
  isForced = !isForced;
  // The label names the current mode: forced on, or by the server's rules.
  switchLabel->SetText(isForced ? "强制开启" : "按服务器逻辑");
}

void ActivityIntegrationTestManager::Pick(int number) {
  HOTFIX(number);
  const auto campaigns = ActivityIntegrationManager::Instance();
  const std::vector<int> ids = number == 0 ? campaigns->GetLastShowActiveIds() : std::vector{kTestIdBase + number};
  Host()->Destroy();
  // Calls RequestShowActive directly, since InitData would open this panel again. Button 3 sends
  // the id 1003.
  campaigns->RequestShowActive(continuation, ids, isForced);
}
