/*
 * Connects training to the rest of the program through hooks, so that callers need not include its
 * screens. The static kTraining hands Install to Feature. Install fills the hooks, ties the
 * reminders to the home screen's start and to logging out, and registers two configuration tables
 * as content checks.
 */
#include "core/assets/content_checks.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/training_hooks.h"
#include "core/screens/home_screen.h"
#include "training/plan/promote_panl.h"
#include "training/plan/training_mode.h"
#include "training/reminders/train_remind_manager.h"
#include "training/report/task_report_node.h"
#include "training/statistics/data_statistics_introduce_node.h"
#include "training/statistics/statistics_rules.h"

namespace {

void Install() {
  TrainingHooks& training = TrainingHooks::Current();
  training.openTask = PromotePanl::OpenTask;
  training.openReport = TaskReportNode::OpenReport;
  training.openAbilityLevels = [](const std::string& readingAbility) {
    DataStatisticsIntroduceNode::Open(readingAbility);
  };
  // The plan tab is looked up at the time of the call, and the request is dropped if the tab has
  // not been shown yet.
  training.showPlanGuide = [] {
    if (const Ref<PromotePanl> plan = PromotePanl::Find()) plan->ShowNewGuide();
  };
  HomeScreen::Current().initialised.Add(AppLifetime(), [] { TrainRemindManager::Instance()->Init(); });
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] { TrainRemindManager::Instance()->ClearAll(); });
  ContentChecks::Add("TrainingModeConfig", TrainingMode::All);
  ContentChecks::Add("AbilityEvaluateConfig", GetAbilityEvaluateConfig);
}

const Feature kTraining("training", Install);

}  // namespace
