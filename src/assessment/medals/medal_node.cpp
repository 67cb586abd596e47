/*
 * Shows the medal wall as pages in a pager, with tabs that follow it. Opening the wall makes each
 * page fill itself, either from the list MedalManager keeps or by a request, with a loading state
 * until the list or a failure arrives. ShowPage moves the pager after a tab is chosen, and
 * ShowChange selects the tab after the pager has moved.
 */
#include "assessment/medals/medal_node.h"

#include "assessment/medals/medal_item.h"
#include "assessment/medals/medal_manager.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_routes.h"
#include "widgets/scroll/panel_scroll_rect_center.h"

REFLECT(MedalDetailItemList, HotFixBaseInheritMono, medalType, gameTypeAbility, medalItemPfb, medalItemPar, loading,
        empty, failed, scroll, finishNum, RequestGetInfo, ChooseAbility)
REFLECT(MedalNode, Node, panelView, pages, tips, ShowPage, ShowChange)

void MedalDetailItemList::OnCreate() {
  MedalManager::Instance()->listReceived.Add(this, [this](const protocol::MedalData& list) {
    // Each page hears of every list, and comparing addresses picks out its own. A reply for an
    // ability that the user has since left is still stored by the manager but not drawn here.
    if (&list == MedalManager::Instance()->GetDataWithType(medalType, gameTypeAbility)) InitData(list);
  });
  MessageRoutes::ResultOf(protocol::REQUEST_MEDAL_LIST_C2S).failed.Add(this, [this] {
    // The handler does not look at which list failed, so a page reacts only while it is loading;
    // one that is already filled stays as it is.
    if (loading->IsActiveSelf()) ShowOnly(failed);
  });
}

void MedalDetailItemList::RequestGetInfo() {
  HOTFIX();
  if (const auto* kept = MedalManager::Instance()->GetDataWithType(medalType, gameTypeAbility)) return InitData(*kept);
  ShowOnly(loading);
  MedalManager::Instance()->RequestMedalListC2S(medalType, gameTypeAbility);
}

void MedalDetailItemList::ChooseAbility(protocol::GameTypeAbility ability, const Ref<Toggle>& tab) {
  HOTFIX(ability, tab);
  // A tab that is being switched off is ignored, and so is the ability already shown. The exchange
  // stores the new ability before RequestGetInfo reads it.
  if (tab->IsOn() && std::exchange(gameTypeAbility, ability) != ability) RequestGetInfo();
}

void MedalDetailItemList::InitData(const protocol::MedalData& list) {
  HOTFIX(list);
  ShowOnly(list.medallist().empty() ? empty : scroll->Host());
  // Earned medals out of all in the list, such as 5/12.
  finishNum->SetText(Format("{0}/{1}", MedalManager::GetObtainMedalNum(list), list.medallist_size()));
  medalItemPar->DestroyChildren();
  for (const protocol::MedalList& medal : list.medallist())
    Instantiate(medalItemPfb, medalItemPar)->Init(medal, medalType);
  scroll->SetVerticalNormalizedPosition(1);
}

void MedalDetailItemList::ShowOnly(const Ref<SceneObject>& state) {
  for (const auto& candidate : {loading, empty, failed, scroll->Host()}) candidate->SetActive(candidate == state);
}

void MedalNode::OpenNode(int center) {
  HOTFIX_STATIC(center);
  if (const auto wall = NodeManager::OpenNode<MedalNode>())
    wall->panelView->SetCenter(wall->pages.at(center)->Host(), false);
}

void MedalNode::Open() {
  HOTFIX();
  Node::Open();
  for (const auto& page : pages) page->RequestGetInfo();
}

void MedalNode::ShowPage(int index) {
  HOTFIX(index);
  // The index test keeps the two handlers from driving each other: when ShowChange turns a tab on,
  // its page is already current and the pager is left alone.
  if (tips.at(index)->IsOn() && panelView->CurrentIndex() != index) panelView->SetCenter(pages.at(index)->Host(), true);
}

void MedalNode::ShowChange() {
  HOTFIX();
  // A negative index from the pager is taken as the first page.
  tips.at(std::max(panelView->CurrentIndex(), 0))->SetIsOn(true);
}
