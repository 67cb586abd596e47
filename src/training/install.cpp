#include "core/assets/content_checks.h"
#include "core/feature.h"
#include "home/main_node.h"
#include "training/plan/training_mode.h"
#include "training/reminders/train_remind_manager.h"
#include "training/statistics/statistics_rules.h"
#include "util/runtime_tool.h"

namespace {

void Install() {
  MainNode::Initialised().Add(AppLifetime(), [] { TrainRemindManager::Instance()->Init(); });
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] { TrainRemindManager::Instance()->ClearAll(); });
  ContentChecks::Add("TrainingModeConfig", TrainingMode::All);
  ContentChecks::Add("AbilityEvaluateConfig", GetAbilityEvaluateConfig);
}

const Feature kTraining("training", Install);

}  // namespace
