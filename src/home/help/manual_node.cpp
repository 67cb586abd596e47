/*
 * Shows the user manual and the pages on the science behind the training. Opening the manual
 * starts a routine that reads the cached table, creates a tab and a scroll page for each question
 * type and fills the page with units. A unit's button carries a function number from the table:
 * one function opens the science pages, another asks the server for a census. That answer comes
 * back to ManualNode, not to the unit, and opens the ability levels.
 */
#include "home/help/manual_node.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/hooks/training_hooks.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "home/help/feedback/feed_back_node.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "util/log_utils.h"
#include "widgets/animation/common_animation.h"
#include "widgets/scroll/panel_scroll_rect_center.h"
#include "widgets/toggles/tab.h"

namespace {

constexpr const char* kManual = "ManualNodeConfig";
/// The census of the ability statistics: over the last seven changes, a day apart.
constexpr int kCensusChanges = 7, kCensusInterval = 1;
constexpr float kCensusLoadingDelay = 0.5f;

}  // namespace

REFLECT(ManualNodeTab, HotFixBaseInheritMono, tab, text1, text2)

void ManualNodeTab::OnEnable() {
  // Paired with the removal in OnDisable: without it, a tab that is hidden and shown again would
  // report each change twice. The action is read at the time of the change, so it can be set after
  // the tab is enabled.
  tab->onValueChanged.Add(this, [this](bool isOn) {
    if (OnTabValueChangedAction) OnTabValueChangedAction(isOn);
  });
}

void ManualNodeTab::OnDisable() { tab->onValueChanged.RemoveAll(this); }

REFLECT(ManualNodeUnit, HotFixBaseInheritMono, qContainer, aContainer, buttonGroup, button, buttonText)

void ManualNodeUnit::OnEnable() { button->onClick.Add(this, &ManualNodeUnit::Press); }

void ManualNodeUnit::OnDisable() { button->onClick.RemoveAll(this); }

void ManualNodeUnit::Press() {
  HOTFIX();
  switch (ButtonFunction) {
    case ManualNodeButtonFunction::None: return;
    case ManualNodeButtonFunction::Function1: NodeManager::OpenNode<BgScienceNode>(); return;
    case ManualNodeButtonFunction::Function2: {
      protocol::RequestRecordCensus_C2S request;
      request.set_gamechangecount(kCensusChanges);
      request.set_gamechangeinterval(kCensusInterval);
      // Nothing waits here for the answer; it reaches the user through the listener that
      // ManualNode adds when it opens.
      MessageProcessor::SendHttpMessage(request, false, kCensusLoadingDelay);
      return;
    }
  }
  // Reached when the number from the table matches no named function, such as 7, because the
  // switch has no default and its cases return.
  LogUtils::LogError(Format("手册按钮没有这个功能：{0}", static_cast<int>(ButtonFunction)));
}

REFLECT(ManualNode, Node, tabPrefab, scrollRectPrefab, unitPrefab, boldTextPrefab, normalTextPrefab, imagePrefab,
        contactServer, tabsContainer, scrollRectsContainer)

void ManualNode::Open() {
  HOTFIX();
  Node::Open();
  // Must be set before the routine starts, because Build stops when it finds it false.
  _isActive = true;
  // The listener goes with the screen, so an answer after it closed finds no one.
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_RECORD_CENSUS_S2C, &ManualNode::ShowAbility);
  StartRoutine(Build());
  // Removed before it is added, so that opening the screen again doesn't open the feedback screen
  // twice on one click.
  contactServer->onClick.RemoveAll(this);
  contactServer->onClick.Add(this, [] { NodeManager::OpenNode<FeedBackNode>(); });
}

void ManualNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  _isActive = false;
  Node::Close(isActiveClose);
}

Routine ManualNode::Build() {
  HOTFIX_ROUTINE();
  // The screen may have been closed by the time the routine runs, and then nothing is built.
  if (!Host()->IsActive() || !_isActive) co_return;
  const std::vector<ManualTab> tabs = ManualTabs(CommonConfigManager::GetCacheData(kManual));
  for (const ManualTab& tab : tabs) BuildTab(tab);
  // Switched on only after the tabs are built and tied to their pages; with an empty table there
  // is no tab to look for.
  if (!tabs.empty()) tabsContainer->GetComponentInChildren<Tab>()->SetIsOn(true);
}

void ManualNode::BuildTab(const ManualTab& built) {
  HOTFIX(built);
  const Ref<ManualNodeTab> tab = Instantiate(tabPrefab, tabsContainer);
  const Ref<ScrollView> page = Instantiate(scrollRectPrefab, scrollRectsContainer);
  page->Host()->SetAnchoredPosition({0, 0});
  page->Host()->SetSizeDelta({0, 0});
  tab->tab->SetTargetPage(page->Host());
  tab->text1->SetText(Tr(built.type));
  tab->text2->SetText(Tr(built.type));
  // Runs when the tab is switched on and when it is switched off, so a page doesn't keep its
  // scroll position between visits.
  tab->OnTabValueChangedAction = {this, [page](bool) { page->SetVerticalNormalizedPosition(1); }};
  tab->Host()->SetActive(true);

  for (const ManualNodeModel& row : built.units) {
    const Ref<ManualNodeUnit> unit = Instantiate(unitPrefab, page->Content());
    // The order of these calls is the order on the page: text, picture, text, picture, text. An
    // empty field adds nothing, so a row with only a question and one paragraph gets two texts and
    // no gaps.
    AddText(boldTextPrefab, unit->qContainer, row.Q);
    AddText(normalTextPrefab, unit->aContainer, row.A);
    AddPicture(unit->aContainer, row.Pic);
    AddText(normalTextPrefab, unit->aContainer, row.A1);
    AddPicture(unit->aContainer, row.Pic2);
    AddText(normalTextPrefab, unit->aContainer, row.C);
    unit->buttonGroup->SetActive(!row.ButtonText.empty());
    unit->buttonText->SetText(Tr(row.ButtonText));
    unit->ButtonFunction = row.ManualNodeButtonFunction;
    // Shown last, once its texts, pictures and button function are in place.
    unit->Host()->SetActive(true);
  }
}

void ManualNode::AddText(const Ref<Text>& prefab, const Ref<SceneObject>& parent, const std::string& id) {
  HOTFIX(prefab, parent, id);
  if (id.empty()) return;
  const Ref<Text> text = Instantiate(prefab, parent);
  text->SetText(Tr(id));
  text->Host()->SetActive(true);
}

void ManualNode::AddPicture(const Ref<SceneObject>& parent, const std::string& sprite) {
  HOTFIX(parent, sprite);
  if (sprite.empty()) return;
  const Ref<Image> picture = Instantiate(imagePrefab, parent);
  picture->SetSprite(GetSpriteByDefaultAB(sprite));
  // Takes the size from the sprite, so it has to follow SetSprite.
  picture->SetNativeSize();
  picture->Host()->SetActive(true);
}

void ManualNode::ShowAbility(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  for (const protocol::CensusAbility& ability : message.requestrecordcensus().censusability()) {
    if (ability.ability() != protocol::READ_TOTAL) continue;
    // The first total reading score ends the search. An answer without one opens nothing.
    return TrainingHooks::Current().openAbilityLevels(ability.abilityscore());
  }
}

REFLECT(BgScienceNode, Node, panelView, tips, m_btn_Nexts, m_btn_Back, Centre)

void BgScienceNode::Open() {
  HOTFIX();
  Node::Open();
  panelView->onItemChanged.Add(this, &BgScienceNode::Centre);
  for (const Ref<Button>& next : m_btn_Nexts) {
    // Clear drops the listeners of other owners too, not just this screen's, so after opening, the
    // button does what is added here and nothing else.
    next->onClick.Clear();
    next->onClick.Add(this, &BgScienceNode::Next);
  }
  m_btn_Back->onClick.Clear();
  m_btn_Back->onClick.Add(this, &BgScienceNode::Back);
}

void BgScienceNode::Centre(const Ref<SceneObject>& page) {
  HOTFIX(page);
  for (const Ref<CommonAnimation>& animation : page->GetComponentsInChildren<CommonAnimation>()) animation->Play();
  // Page and tip are matched by object name, so a page renamed without its tip would leave the old
  // tip on.
  for (const Ref<Toggle>& tip : tips)
    if (tip->Host()->Name() == page->Name()) tip->SetIsOn(true);
}

void BgScienceNode::Next() {
  HOTFIX();
  panelView->NextPage();
}

void BgScienceNode::Back() {
  HOTFIX();
  panelView->GoToFirstPage();
}
