#pragma once

#include "core/hooks/assessment_hooks.h"
#include "core/screens/node.h"

class Tab;

/// The three rankings of all users, a tab each.
class RankingListNode : public Node {
 public:
  /// Opens the screen on that tab.
  static void OpenRankingNode(RankingTab tab);

 private:
  Ref<Tab> readAbilityTab, continueTrainTab, readingTimeTab;

  REFLECTED(RankingListNode)
};
