/*
 * Prepares a tool for its run: Open resets the screen for the tool that ToolManager names, then
 * either sets up the plan's breathing task or fills the texts and builds that tool's settings
 * panel. Saved settings come from the server after the panel is requested, so the breathing list
 * starts on a default and the rings panel is built later through InitTool3. Down starts the tool
 * and sends the chosen settings back. TrainGameGuideEnumerator unfolds the area in use once its
 * contents can be measured.
 */
#include "tools/tool_detail_node.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/hooks/training_hooks.h"
#include "core/screens/node_manager.h"
#include "engine/base/log.h"
#include "engine/text/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "tools/tool1/tool1.h"
#include "tools/tool2/tool2.h"
#include "tools/tool3/tool3.h"
#include "tools/tool5/tool5.h"
#include "tools/tool6/tool6.h"
#include "zorl/engine/waiters.h"

using namespace protocol;
using namespace Games;

REFLECT(ToolDetailNode, Node, TopBg, ToolName, ToolDisPlaySprite, ToolDescription, ToolModeText, Start, gameObjects,
        Task, toolName, breathToolGroup, breathToolEnabledToggle, root, BGicon, Tool3BGicon, tip, Grid, TaskGrid,
        Prefab, Prefab2, Prefab3, Prefab5, Prefab6)

namespace {

constexpr int kAsks = 1, kStores = 2;
constexpr float kRevealSeconds = 0.5f;

// These numbers also form the table names: ModeTable(6) loads Tool6Config from
// UIResources/Tool/Tool6.
enum ToolIds { kBreathing = 1, kGrid = 2, kRings = 3, kFlash = 5, kFixation = 6 };

void SendBreathTool(int operation, BreathTool setting) {
  RequestUserTaskBreathTool_C2S request;
  request.set_operatetype(operation);
  request.set_breathtool(setting);
  MessageProcessor::SendHttpMessage(request);
}

void SendBreathChoice(int operation, int mode) {
  RequestUserBreathChoice_C2S request;
  request.set_operatetype(operation);
  // The mode travels only with a store, so the value passed along with an ask is ignored.
  if (operation == kStores) request.set_breathmode(mode);
  MessageProcessor::SendHttpMessage(request);
}

Json ModeTable(int toolId) {
  return BundleManager::Instance()->GetCommonJsonData(Format("Tool{0}Config", toolId),
                                                      Format("UIResources/Tool/Tool{0}", toolId));
}

}  // namespace

void ToolDetailNode::OnCreate() {
  Node::OnCreate();
  MessageRoutes::ReplyTo(REQUEST_USER_TASK_BREATH_TOOL_S2C)
      .Add(this, &ToolDetailNode::On_REQUEST_USER_TASK_BREATH_TOOL_S2C_Received);
  UGUIEventListener::Get(Start)->onDown.Set(this, &ToolDetailNode::Down);
}

void ToolDetailNode::OnEnable() {
  Node::OnEnable();
  // Added on enabling and removed on disabling, so that showing the screen again does not leave
  // the handler registered twice.
  breathToolEnabledToggle->onValueChanged.Add(this, &ToolDetailNode::OnBreathToolEnabledToggleValueChanged);
  // Both forms show the server's switch for the breathing tool, so both ask for it.
  if (ToolManager::Instance()->ToolId == kBreathing) SendBreathTool(kAsks, BREATH_NOT);
}

void ToolDetailNode::OnDisable() {
  breathToolEnabledToggle->onValueChanged.RemoveAll(this);
  Node::OnDisable();
}

void ToolDetailNode::Open() {
  HOTFIX();
  Node::Open();
  const Ref<ToolManager> manager = ToolManager::Instance();
  // Settings of the tool opened before must not carry over; the panels built below put in their
  // own.
  manager->param.clear();
  toolId = manager->ToolId;
  modelid = 1;
  root->DestroyChildren();
  tool1Items.clear();
  // The old panels go with root's children. Clearing these makes FlashPanel, FixationPanel and
  // Down see that no panel is there until BuildPanel makes one.
  prefab5Copy = nullptr;
  prefab6Copy = nullptr;
  breathToolGroup->SetActive(toolId == kBreathing);
  toolName->SetText(Tool::GetToolName(toolId));

  if (manager->isTask) {
    for (const Ref<SceneObject>& part : gameObjects) part->SetActive(false);
    Task->SetActive(true);
    Grid->SetActive(false);
    TaskGrid->SetActive(true);
    StartRoutine(TrainGameGuideEnumerator(TaskGrid));
    // The plan's task runs in mode 1. The id is set before the search, so it holds even when the
    // table has no such row; the row, if found, supplies the configuration.
    manager->ToolModelId = 1;
    for (auto& mode : ReadBreathingModes(ModeTable(toolId))) {
      if (mode->Mode != 1) continue;
      manager->ToolModelId = mode->Mode;
      Tool::SetToolModelConfig(std::move(mode));
      break;
    }
    // The task form ends here: it builds no settings panel and does not ask for the user's saved
    // mode.
    return;
  }

  for (const Ref<SceneObject>& part : gameObjects) part->SetActive(true);
  Task->SetActive(false);
  Grid->SetActive(true);
  TaskGrid->SetActive(false);
  // Started before the area is filled, which works because the routine waits for the end of the
  // frame before it measures.
  StartRoutine(TrainGameGuideEnumerator(Grid));
  FillTop();
  Tool3BGicon->Host()->SetActive(toolId == kRings);
  BuildPanel(ModeTable(toolId));
}

void ToolDetailNode::FillTop() {
  toolConfig = Tool::GetToolConfig(toolId);
  ToolName->SetText(Tool::GetToolName(toolId));
  TopBg->SetColor(Tool::GetGameBackgroundFillColorForGameDetailNode(toolId));
  ToolDisPlaySprite->SetSprite(Tool::GetToolIcon(toolId));
  BGicon->SetSprite(Tool::GetToolBgIcon(toolId));
  // Hidden when the tool has no background picture, so that no empty image is drawn.
  BGicon->Host()->SetActive(BGicon->GetSprite() != nullptr);
  // A tool without a row shows its name and picture only.
  ToolDescription->SetText(toolConfig ? Tr(toolConfig->ToolDescription) : "");
  ToolModeText->SetText(toolConfig ? Tr(toolConfig->ToolModeTxt) : "");
}

// Expects root to be empty and the panel copies cleared, as Open leaves them. A tool id without a
// case gets no panel.
void ToolDetailNode::BuildPanel(const Json& modes) {
  switch (toolId) {
    case kBreathing: {
      MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_BREATH_CHOICE_S2C,
                                                  &ToolDetailNode::RequestUserBreathChoiceS2C);
      int index = 0;
      for (auto& mode : ReadBreathingModes(modes)) {
        const Ref<Tool1Item> item = Instantiate(Prefab, root);
        item->Host()->SetActive(true);
        tool1Items.push_back(item);
        // The items are numbered from 1 in table order, and the server's reply is matched to them
        // by that position.
        item->InIt(std::move(mode), ++index);
      }
      // Mode 1 until the server's choice arrives.
      if (!tool1Items.empty()) tool1Items.front()->Down();
      // Asked last, when the listener and the items that the reply needs are both in place.
      SendBreathChoice(kAsks, 0);
      break;
    }
    case kGrid: {
      const Ref<Tool2Panle> panel = Instantiate(Prefab2, root);
      panel->Host()->SetActive(true);
      panel->InIt();
      break;
    }
    // No panel is made yet; this only asks for the saved range, and InitTool3 adds the panel
    // afterwards.
    case kRings:
      Tool3Manager::Instance()->Init();
      Tool3Manager::Instance()->RequestUpdVisionRangeC2S(CRUD_FIND);
      break;
    // These two are copied like the others, so that the template keeps its own for the next opening.
    case kFlash:
      prefab5Copy = Instantiate(Prefab5, root);
      prefab5Copy->Host()->SetActive(true);
      prefab5Copy->Init(modes);
      break;
    case kFixation:
      prefab6Copy = Instantiate(Prefab6, root);
      prefab6Copy->Host()->SetActive(true);
      prefab6Copy->Init(modes);
      break;
    default: break;
  }
}

void ToolDetailNode::InitTool3() {
  HOTFIX();
  // Clears root first, so that a repeated call replaces the panel instead of adding a second one.
  root->DestroyChildren();
  const Ref<Tool3Panle> panel = Instantiate(Prefab3, root);
  panel->Host()->SetActive(true);
  panel->Init();
  // The panel comes after the reveal has measured an empty area, which would stay collapsed: reveal it now.
  StartRoutine(TrainGameGuideEnumerator(Grid));
}

void ToolDetailNode::RequestUserBreathChoiceS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const int b = msg.requestuserbreathchoice().breathmode();
  // The mode counts from 1 and the list from 0: with three modes, 2 presses item 1, while 0 or 4
  // is logged and the present choice stays.
  if (b < 1 || b > std::ssize(tool1Items)) {
    EngineLog::Warning(Format("ToolDetailNode: breathing mode {0} is not one of {1}", b, tool1Items.size()));
    return;
  }
  tool1Items[b - 1]->Down();
}

void ToolDetailNode::Down() {
  HOTFIX();
  const Ref<ToolManager> manager = ToolManager::Instance();
  // A task's fixed mode 1 is not stored, so running the plan does not overwrite the mode the user
  // chose.
  if (!manager->isTask && toolId == kBreathing) SendBreathChoice(kStores, modelid);
  Tool::StartTool();
  switch (toolId) {
    case kRings: Tool3Manager::Instance()->RequestUpdVisionRangeC2S(CRUD_SAVE); break;
    case kFlash:
      // In the task form no panel was built, so there is no choice to send.
      if (prefab5Copy) prefab5Copy->Set();
      break;
    case kFixation:
      if (prefab6Copy) prefab6Copy->Set();
      break;
    default: break;
  }
}

void ToolDetailNode::OnBreathToolEnabledToggleValueChanged(bool isOn) {
  HOTFIX(isOn);
  // The tip appears the first time the switch is turned off after the server reported it as never
  // set. Turning it on leaves the flag standing, so a later switch-off still shows the tip.
  if (isFirst && !isOn) {
    tip->SetActive(true);
    isFirst = false;
  }
  SendBreathTool(kStores, isOn ? BREATH_OPEN : BREATH_CLOSE);
}

void ToolDetailNode::On_REQUEST_USER_TASK_BREATH_TOOL_S2C_Received(const Msg_S2C& msg) {
  HOTFIX(msg);
  // The plan mode settings screen takes the reply while it is open.
  if (NodeManager::GetNode(TrainingHooks::kPlanModeNode)) return;
  switch (msg.requestusertaskbreathtool().breathtool()) {
    case BREATH_OPEN: breathToolEnabledToggle->SetIsOn(true); break;
    case BREATH_CLOSE: breathToolEnabledToggle->SetIsOn(false); break;
    // Never set is not the same as off: the toggle stays as it is and only the tip is armed.
    case BREATH_NOT: isFirst = true; break;
  }
}

// Unfolds the target from zero height to its natural height, then fades it in, half a second each.
// The target is taken by value, so the routine holds its own reference across the waits.
Routine ToolDetailNode::TrainGameGuideEnumerator(Ref<SceneObject> target) {
  HOTFIX_ROUTINE(target);
  const Ref<CanvasGroup> group = target->GetComponent<CanvasGroup>();
  const Ref<LayoutElement> element = target->GetComponent<LayoutElement>();
  // Lets everything added during this frame settle before the height is taken.
  co_await EndOfFrame();
  // A target lacking either component is left as it stands, without the effect.
  if (!group || !element) co_return;
  group->SetAlpha(0);
  // The element's own preferred height, perhaps 0 from an earlier reveal, would distort the
  // measurement, so it is switched off while the contents are measured.
  element->SetEnabled(false);
  Layout::Rebuild();
  const float height = Layout::Measure(*target, kVertical).preferred;
  // A width of -1 states no preference, so only the height is forced.
  element->SetPreferredSize({-1, 0});
  element->SetEnabled(true);
  // An empty area stays folded and transparent until the routine is run again with contents.
  if (height == 0) co_return;
  // A measured height of 300 stands at 150 when t is 0.5. The element is tested at each step
  // because the screen may be destroyed during the wait.
  co_await Zorl::UnityCoreModule::WaitDuring(kRevealSeconds, [element, height](float t) {
    if (element) element->SetPreferredSize({-1, height * t});
  });
  co_await Zorl::UnityCoreModule::WaitDuring(kRevealSeconds, [group](float t) {
    if (group) group->SetAlpha(t);
  });
}
