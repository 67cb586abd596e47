/*
 * Turns a tap in the tool list, or an answer to the breathing question, into the state that the
 * tool screens run on. ToolItem::Down and ToolTaskPopupNode::Down both write isTask and ToolId to
 * the shared ToolManager before they open ToolDetailNode, and ToolNode reads the two values later.
 * The pop-up also reports its answer to the server through SetBreathTool, and then either hands
 * proceed to the manager or runs it at once.
 */
#include "tools/tool_item.h"

#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/hooks/assessment_hooks.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "tools/tool.h"

using namespace protocol;

REFLECT(ToolItem, HotFixBaseInheritMono, Tool, Toolid)
REFLECT(ToolTaskPopupNode, Node, TaskTool, StartTask, text, toTask, Tool, Down, StartWithout)

namespace {

constexpr int kBreathing = 1, kStores = 2;

void SetBreathTool(BreathTool setting) {
  RequestUserTaskBreathTool_C2S request;
  request.set_operatetype(kStores);
  request.set_breathtool(setting);
  MessageProcessor::SendHttpMessage(request);
  RuntimeTool::SendMessageUserAction(ACTION_BREATH_TOOL_GUIDE);
}

}  // namespace

void ToolItem::OnEnable() {
  // Paired with OnDisable: without the RemoveAll there, enabling the item again would add a second
  // Down for the same tap.
  UGUIEventListener::Get(Tool)->onClick.Add(this, &ToolItem::Down);
  // The plan tab, which shows the list, will want to know whether the breathing drill comes first.
  Games::ToolManager::Instance()->AskBreathTool();
}

void ToolItem::OnDisable() { UGUIEventListener::Get(Tool)->onClick.RemoveAll(this); }

void ToolItem::Down() {
  HOTFIX();
  if (Toolid == kSelfTest) {
    NodeManager::OpenNode(AssessmentHooks::kSelfTestNode);
    return;
  }
  const Ref<Games::ToolManager> manager = Games::ToolManager::Instance();
  // Clears what the pop-up may have set; otherwise ToolNode would treat this visit as part of the
  // day's task, with a three-minute clock and FinishBreathingTask on closing.
  manager->isTask = false;
  manager->ToolId = Toolid;
  NodeManager::OpenNode("ToolDetailNode");
}

void ToolTaskPopupNode::OnCreate() {
  Node::OnCreate();
  UGUIEventListener::Get(TaskTool)->onClick.Add(this, &ToolTaskPopupNode::Down);
  UGUIEventListener::Get(StartTask)->onClick.Add(this, &ToolTaskPopupNode::StartWithout);
  text->SetText(Tr("71001000180"));
  Tool->SetText(Tr("71001000190"));
  toTask->SetText(Tr("71001000200"));
}

void ToolTaskPopupNode::Down() {
  HOTFIX();
  const Ref<Games::ToolManager> manager = Games::ToolManager::Instance();
  manager->isTask = true;
  manager->ToolId = kBreathing;
  SetBreathTool(BREATH_OPEN);
  manager->FollowBreathingWith(proceed);
  NodeManager::OpenNode("ToolDetailNode");
  Close(true);
}

void ToolTaskPopupNode::StartWithout() {
  HOTFIX();
  SetBreathTool(BREATH_CLOSE);
  Close(true);
  proceed();
}
