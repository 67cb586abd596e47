#pragma once

#include <functional>
#include <string>

#include "engine/base/service.h"
#include "net/protocol/protocol.h"

/// What the other features ask of the daily plan and its reports. The training feature fills it in its `Install()`.
struct TrainingHooks {
  static TrainingHooks& Current() { return Service<TrainingHooks>(); }
  /// The settings of the plan's mode, by its node's name.
  static constexpr const char* kPlanModeNode = "TaskSchemeSettingsNode";

  /// Opens a task of the day's plan, in the way its kind asks.
  std::function<void(const protocol::TodayTask& task)> openTask;
  /// Opens the report of the day's plan.
  std::function<void(bool isCloseLastNode)> openReport;
  /// Shows the plan tab's guide, if the plan tab is there.
  std::function<void()> showPlanGuide;
  /// Explains the levels of reading ability, marking the user's own.
  std::function<void(const std::string& readingAbility)> openAbilityLevels;
};
