/*
 * Builds the cards from which a user picks a plan mode, and sends the server the picked one.
 * OpenTrainingModeNode opens a fresh screen and hands the current plan to Fill, which makes the
 * cards, marks the one in effect and asks for the breath tool setting. Report compares the choice
 * with `saved` and sends it only when they differ; the result listeners added in Init then copy
 * `sent` into `saved` or clear it. The breath tool setting travels by its own request, answered by
 * a reply and stored on Close. The guide runs as a routine that waits for taps reported by
 * OnMask0Click.
 */
#include "training/plan/task_scheme_settings_node.h"

#include "core/guides/new_guide_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/assets/assets.h"
#include "engine/text/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "training/plan/training_mode.h"
#include "widgets/guide/hollow_masks.h"
#include "zorl/engine/waiters.h"

using namespace protocol;

REFLECT(TaskSchemeSettingsNodeUnit, HotFixBaseInheritMono, toggle, iconBackground, iconForeground, text0, text1)
REFLECT(TaskSchemeSettingsNodeCustomUnit, TaskSchemeSettingsNodeUnit, customToggles, onCustomToggleCountMinValue)
REFLECT(TaskSchemeSettingsNode, Node, normalUnitPrefab, customUnit, unitsContainer, breathToolEnabledGroup, guide, tips,
        breathToolEnabledToggle, scrollRect, mask1, tipsHand, tipsText, Report, OnMask0Click)

namespace {

// One request both reads and stores the breath tool setting; these operation types tell the two
// apart.
constexpr int kAsks = 1, kStores = 2;
constexpr float kPlateAlpha = 0.16f, kIdleModuleAlpha = 0.7f, kGuideScrollSeconds = 1, kCaptionGap = 40;
constexpr const char *kInEffect = "计划已生效", *kPointsDown = "emoji:backhand-index-pointing-down",
                     *kPointsUp = "emoji:backhand-index-pointing-up";

void SendBreathTool(int operation, BreathTool setting) {
  RequestUserTaskBreathTool_C2S request;
  request.set_operatetype(operation);
  request.set_breathtool(setting);
  MessageProcessor::SendHttpMessage(request);
}

}  // namespace

void TaskSchemeSettingsNodeUnit::Show(const TrainingMode& look) {
  HOTFIX(look);
  mode = look.type;
  text0->SetText(look.title);
  text1->SetText(look.description);
  iconBackground->SetColor(look.mainColor1.WithAlpha(kPlateAlpha));
  // Both images get the same picture. The first is then tinted black at the mode's own alpha and
  // so becomes the shadow, which means the list must not be empty.
  for (const auto& icon : iconForeground) icon->SetSprite(look.pictureTop);
  iconForeground.front()->SetColor(Color::Black().WithAlpha(look.pellucidity));
}

void TaskSchemeSettingsNodeCustomUnit::OnCreate() {
  for (const auto& module : customToggles)
    module->onValueChanged.Add(this, [this, module](bool) { OnModuleChanged(module); });
  // The group is looked up from the first switch, so there must be at least one, and it has to lie
  // below a CanvasGroup.
  const auto enableModules = [modules = customToggles.front()->GetComponentInParent<CanvasGroup>()](bool isOn) {
    modules->SetAlpha(isOn ? 1 : kIdleModuleAlpha);
    modules->blocksRaycasts = isOn;
  };
  // The listener hears only later changes, so it is also run once by hand to match the state that
  // the card starts in.
  toggle->onValueChanged.Add(this, enableModules);
  enableModules(toggle->IsOn());
}

void TaskSchemeSettingsNodeCustomUnit::NameModules(const std::vector<std::string>& names) {
  for (size_t i = 0; i < std::min(names.size(), customToggles.size()); ++i)
    customToggles[i]->GetComponentInChildren<Text>()->SetText(names[i]);
}

std::vector<int> TaskSchemeSettingsNodeCustomUnit::Modules() const {
  std::vector<int> modules;
  for (int i = 0; i < std::ssize(customToggles); ++i) {
    // Switch i stands for `TYPE_VISION + i`: with the first and third on, the result is
    // TYPE_VISION and TYPE_VISION + 2. Reordering the switches would change what is sent.
    if (customToggles[i]->IsOn()) modules.push_back(TYPE_VISION + i);
  }
  return modules;
}

void TaskSchemeSettingsNodeCustomUnit::SetModules(const std::vector<int>& modules) {
  HOTFIX(modules);
  // A list shorter than the minimum turns every switch on: with a minimum of 1, an empty list
  // gives 0 < 1. The switches are set without notifying, so OnModuleChanged does not step in while
  // they are half set.
  const bool isTooFew = std::ssize(modules) < onCustomToggleCountMinValue;
  for (int i = 0; i < std::ssize(customToggles); ++i)
    customToggles[i]->SetIsOnWithoutNotify(isTooFew || std::ranges::count(modules, TYPE_VISION + i) > 0);
}

void TaskSchemeSettingsNodeCustomUnit::OnModuleChanged(const Ref<Toggle>& module) {
  HOTFIX(module);
  // Counts the switches after the change. With a minimum of 1, turning off the last one leaves 0,
  // so it is turned on again, silently, to keep this method from being entered a second time.
  if (std::ssize(Modules()) >= onCustomToggleCountMinValue) return;
  module->SetIsOnWithoutNotify(true);
  Toast(Format("请至少选择{0}项", onCustomToggleCountMinValue));
}

void TaskSchemeSettingsNode::OpenTrainingModeNode(const RequestUserCurrentMode_S2C& current) {
  HOTFIX_STATIC(current);
  if (current.patternid() == NODE) return;
  // Fill appends to `units`, so it must run once for a node. Closing an earlier screen first gives
  // it a new one.
  NodeManager::CloseNode<TaskSchemeSettingsNode>(false);
  NodeManager::OpenNode<TaskSchemeSettingsNode>()->Fill(current);
}

void TaskSchemeSettingsNode::Init() {
  HOTFIX();
  Node::Init();
  MessageRoutes::ReplyTo(REQUEST_USER_TASK_BREATH_TOOL_S2C)
      .Add(this, &TaskSchemeSettingsNode::On_REQUEST_USER_TASK_BREATH_TOOL_S2C_Received);
  ResultRoute& result = MessageRoutes::ResultOf(REQUEST_MULTI_MODALITY_TASK_C2S);
  result.succeeded.Add(this, [this](const CommonResult_S2C&) {
    // Only `sent` tells which plan the server has just accepted, as the result is not read for
    // one.
    saved = sent;
    Toast(kInEffect);
  });
  result.failed.Add(this, [this] {
    // A request that was lost may still have arrived, so whatever is chosen next is sent.
    saved.Clear();
    Toast("计划没有保存成功，请稍后再试");
  });
}

void TaskSchemeSettingsNode::Fill(const RequestUserCurrentMode_S2C& current) {
  HOTFIX(current);
  for (const TrainingMode& mode : TrainingMode::All()) {
    // The custom card already exists and is only filled in, MODE_ONE gets no card, and the others
    // are made from the prefab.
    if (mode.type == MODE_SIX) {
      customUnit->Show(mode);
      customUnit->NameModules(mode.moduleNames);
    } else if (mode.type != MODE_ONE) {
      units.push_back(Instantiate(normalUnitPrefab, unitsContainer));
      units.back()->Show(mode);
    }
  }
  units.push_back(customUnit);
  customUnit->Host()->SetAsLastSibling();
  customUnit->SetModules({current.custompatterntype().begin(), current.custompatterntype().end()});
  // Setting the custom card's toggle with notification also updates its switches through the
  // listener from OnCreate.
  for (const auto& unit : units) unit->toggle->SetIsOn(unit->mode == current.patternid());
  saved.set_patternid(current.patternid());
  *saved.mutable_custompatterntype() = current.custompatterntype();

  SendBreathTool(kAsks, BREATH_NOT);
  if (!NewGuideManager::Instance()->IsFinished(ACTION_MORE_MODE_GUIDE)) StartRoutine(GuideEnumerator());
}

RequestMultiModalityTask_C2S TaskSchemeSettingsNode::Choice() const {
  const auto chosen = std::ranges::find_if(units, [](const auto& unit) { return unit->toggle->IsOn(); });
  RequestMultiModalityTask_C2S choice;
  // No card may be on, for instance when the current mode is MODE_ONE, which has none. The choice
  // then falls back to the custom mode.
  choice.set_patternid(chosen == units.end() ? MODE_SIX : (*chosen)->mode);
  if (choice.patternid() != MODE_SIX) return choice;
  for (const int module : customUnit->Modules()) choice.add_custompatterntype(static_cast<CustomType>(module));
  return choice;
}

void TaskSchemeSettingsNode::Report() {
  HOTFIX();
  // Kept before sending, because the success listener copies it into `saved`.
  sent = Choice();
  // The order of the modules does not count: {3, 1} matches {1, 3}. For a mode other than the
  // custom one, the choice lists no modules.
  if (sent.patternid() == saved.patternid() &&
      std::ranges::is_permutation(sent.custompatterntype(), saved.custompatterntype()))
    return Toast(kInEffect);
  MessageProcessor::SendHttpMessage(sent, true);
}

void TaskSchemeSettingsNode::On_REQUEST_USER_TASK_BREATH_TOOL_S2C_Received(const Msg_S2C& msg) {
  HOTFIX(msg);
  const BreathTool setting = msg.requestusertaskbreathtool().breathtool();
  // The group's visibility doubles as a flag: Close stores the setting only while the group is
  // shown.
  breathToolEnabledGroup->SetActive(setting != BREATH_NOT);
  breathToolEnabledToggle->SetIsOn(setting == BREATH_OPEN);
}

void TaskSchemeSettingsNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  if (breathToolEnabledGroup->IsActiveSelf())
    SendBreathTool(kStores, breathToolEnabledToggle->IsOn() ? BREATH_OPEN : BREATH_CLOSE);
  Node::Close(isActiveClose);
}

Routine TaskSchemeSettingsNode::GuideEnumerator() {
  HOTFIX_ROUTINE();
  guide->SetActive(true);
  co_await Explain(units.front()->Host(), "点击选择最适合自己的训练模式");
  // The custom card is at the end of the list, so the view scrolls from the top (1) to the bottom
  // (0) before Explain measures where that card is.
  co_await Zorl::UnityCoreModule::WaitDuring(kGuideScrollSeconds,
                                             [this](float t) { scrollRect->SetVerticalNormalizedPosition(1 - t); });
  co_await Explain(customUnit->Host(), "也可以自定义计划，自由选择想练的模块");
  guide->SetActive(false);
  // Sent only after both captions have been tapped away, so a guide that is cut short is not
  // reported.
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_MORE_MODE_GUIDE);
}

// The parameters are taken by value because the routine outlives the call expression at its
// suspensions; references to temporaries would dangle.
Routine TaskSchemeSettingsNode::Explain(Ref<SceneObject> target, std::string caption) {
  mask1->SetTarget(target);
  co_await EndOfFrame();
  tipsText->SetText(caption);
  tips->SetActive(true);
  // The caption points down at the target from above it, unless that would put it under the bar: then it points up
  // from below.
  const Rect bounds = target->WorldRect(), room = scrollRect->Host()->WorldRect();
  // The y of a rectangle is its lower edge. For a target at y 100 that is 200 high, `above` is
  // 340; a caption 80 high then needs the bar's lower edge at 420 or more, and otherwise goes to
  // 100 - 40 - 80 = -20.
  const float height = tips->WorldRect().height, above = bounds.y + bounds.height + kCaptionGap;
  const bool fitsAbove = above + height <= room.y + room.height;
  tipsHand->SetSprite(Service<Assets>().LoadSprite(fitsAbove ? kPointsDown : kPointsUp));
  tips->SetPosition({tips->Position().x, fitsAbove ? above : bounds.y - kCaptionGap - height});
  // Reset just before the wait, so that a tap made earlier does not dismiss this caption unseen.
  isGuideTapped = false;
  co_await WaitUntil{[this] { return isGuideTapped; }};
  tips->SetActive(false);
}
