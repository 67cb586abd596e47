/*
 * Connects the tools to the rest of the program through hooks, a feature slot and content checks,
 * so that a tool can be started by its id alone. The hooks pass the choice on through the shared
 * ToolManager.
 */
#include "core/assets/bundle_manager.h"
#include "core/assets/content_checks.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/tool_hooks.h"
#include "core/screens/feature_slot.h"
#include "core/screens/node_manager.h"
#include "engine/base/log.h"
#include "tools/tool.h"
#include "tools/tool1/tool1.h"

namespace {

// Stops at the first id without a row and names it in the error.
void CheckToolTable() {
  for (const int id : Games::Tool::ToolIDs()) {
    const auto config = Games::Tool::GetToolConfig(id);
    if (!config) throw std::runtime_error("toolconfig has no row for tool " + std::to_string(id));
    (void)config->Tracks();
  }
}

/// A breathing mode whose phases all last no time would leave the drill nothing to pace.
void CheckBreathingModes() {
  const Json table = BundleManager::Instance()->GetCommonJsonData("Tool1Config", "UIResources/Tool/Tool1");
  // This relies on ReadBreathingModes leaving out a mode without a lasting phase: the counts then
  // differ.
  if (std::ssize(Games::ReadBreathingModes(table)) != std::ssize(table))
    throw std::runtime_error("Tool1Config: a mode has no phase that lasts");
}

void Install() {
  FeatureSlot::Add("plan-tab.after-games", "UIResources/Tool/ToolList");
  ToolHooks& hooks = ToolHooks::Current();
  hooks.beforeFirstTask = Games::ToolManager::BeforeFirstTask;
  hooks.toolIds = Games::Tool::ToolIDs;
  hooks.startTool = [](int id) {
    const Ref<Games::ToolManager> manager = Games::ToolManager::Instance();
    // StartTool takes no arguments, so the manager must hold the id before the call.
    manager->isTask = false;
    manager->ToolId = id;
    Games::Tool::StartTool();
  };
  hooks.toolIcon = Games::Tool::GetToolIcon;
  hooks.openToolDetail = [](int id) {
    Games::ToolManager::Instance()->isTask = false;
    Games::ToolManager::Instance()->ToolId = id;
    NodeManager::OpenNode("ToolDetailNode");
  };
  // Bound to the app's lifetime, so the handler does not depend on a screen being open.
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] { Games::ToolManager::Instance()->Forget(); });
  ContentChecks::Add("toolconfig", CheckToolTable);
  ContentChecks::Add("Tool1Config", CheckBreathingModes);
}

const Feature kTools("tools", Install);

}  // namespace
