/*
 * Fills the assessment hooks with functions from the ranking, plan, medal and exam screens, so
 * that callers need only the hooks to open them. It also ties two managers to app events: one is
 * initialised from the starting hook, the other from the signed-in hook, which then asks for three
 * medal lists.
 */
#include "assessment/exam/vsrt_authentication_manager.h"
#include "assessment/exam/vsrt_authentication_node.h"
#include "assessment/medals/medal_item.h"
#include "assessment/medals/medal_manager.h"
#include "assessment/medals/medal_node.h"
#include "assessment/questionnaire/promotion_plan_node.h"
#include "assessment/rankings/ranking_list_node.h"
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/assessment_hooks.h"
#include "core/screens/feature_slot.h"

namespace {

void Install() {
  AssessmentHooks& assessment = AssessmentHooks::Current();
  assessment.openRankings = RankingListNode::OpenRankingNode;
  assessment.openPromotionPlan = PromotionPlanNode::OpenNode;
  assessment.openMedals = MedalNode::OpenNode;
  assessment.requestMedals = [](protocol::MedalType type) { MedalManager::Instance()->RequestMedalListC2S(type); };
  assessment.showHistoryMedal = [](const Ref<SceneObject>& item, const protocol::HistoryMedal& medal) {
    item->GetComponent<MedalItem>()->InitHistoryMedal(medal);
  };
  // The badge may sit on a child that is hidden at the moment, so inactive objects are searched
  // too; a medal item, in contrast, must be on the given object itself.
  assessment.showTitle = [](const Ref<SceneObject>& within, int64_t titleId, int64_t nextLevelTitleId) {
    within->GetComponentInChildren<TitleIconItem>(Search::IncludeInactive)->InitData(titleId, nextLevelTitleId);
  };
  assessment.openExamResult = VSRTAuthenticationNode::OpenResult;
  FeatureSlot::Add("plan-tab.vsrt-tip", "UIResources/Exam/VsrtTip");
  RootHooks::Current().starting.Add(AppLifetime(), [] { VSRTAuthenticationManager::Instance()->Init(); });
  AccountHooks::Current().signedIn.Add(AppLifetime(), [] {
    const Ref<MedalManager> medals = MedalManager::Instance();
    // Init adds the listener that stores the replies and empties the lists, so it runs before the
    // requests that fill them again.
    medals->Init();
    medals->RequestMedalListC2S(protocol::MEDAL_TRAIN, protocol::READ_TYPE_VISION);
    medals->RequestMedalListC2S(protocol::MEDAL_GROW_UP);
    medals->RequestMedalListC2S(protocol::MEDAL_READER);
  });
}

const Feature kAssessment("assessment", Install);

}  // namespace
