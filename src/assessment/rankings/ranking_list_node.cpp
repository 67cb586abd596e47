/*
 * Opens the ranking screen and switches on the tab of the requested ranking; if the node manager
 * returns no screen, nothing more happens.
 */
#include "assessment/rankings/ranking_list_node.h"

#include "core/screens/node_manager.h"
#include "widgets/toggles/tab.h"

REFLECT(RankingListNode, Node, readAbilityTab, continueTrainTab, readingTimeTab)

void RankingListNode::OpenRankingNode(RankingTab tab) {
  HOTFIX_STATIC(tab);
  const auto screen = NodeManager::OpenNode<RankingListNode>();
  if (!screen) return;
  switch (tab) {
    case RankingTab::ReadAbility: return screen->readAbilityTab->SetIsOn(true);
    case RankingTab::ContinueTrain: return screen->continueTrainTab->SetIsOn(true);
    case RankingTab::ReadingTime: return screen->readingTimeTab->SetIsOn(true);
  }
}
