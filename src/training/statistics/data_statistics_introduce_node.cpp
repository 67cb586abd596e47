/*
 * Marks the level that a value falls into and explains the scale page by page. The static `Open`
 * parses the value and hands it to the band of levels, while `ShowChange` reacts to paging.
 */
#include "training/statistics/data_statistics_introduce_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "training/statistics/statistics_rules.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(PowerLevelContent, HotFixBaseInheritMono, valueTxts, allLvTabs, describe)
REFLECT(DataStatisticsIntroduceNode, Node, tips, powerLevelContent, ShowChange)

void PowerLevelContent::InitData(float curValue) {
  HOTFIX(curValue);
  const auto levels = GetAbilityEvaluateConfig();
  const auto level = LevelOf(levels, curValue);
  if (level) describe->SetText(Tr(levels[*level].languageId));
  for (size_t i = 0; i < levels.size(); ++i) {
    // Without a level no index matches, so all tabs go off and the description keeps its text.
    allLvTabs.at(i)->SetIsOn(i == level);
    // Three levels fill four labels: the first minimum, then each maximum. A level's maximum thus
    // also serves as the next one's lower bound.
    if (i == 0) valueTxts.at(0)->SetText(ToString(levels[i].minimum));
    valueTxts.at(i + 1)->SetText(ToString(levels[i].maximum));
  }
}

void DataStatisticsIntroduceNode::Open(const std::string& curValue) {
  if (const auto node = NodeManager::OpenNode<DataStatisticsIntroduceNode>())
    node->powerLevelContent->InitData(static_cast<float>(TryParseDouble(curValue).value_or(0)));
}

void DataStatisticsIntroduceNode::ShowChange(const Ref<SceneObject>& page) {
  HOTFIX(page);
  for (const auto& animation : page->GetComponentsInChildren<CommonAnimationNew>()) animation->PlayAll();
  // Pages and `tips` must be in the same order.
  tips.at(page->SiblingIndex())->SetIsOn(true);
}
