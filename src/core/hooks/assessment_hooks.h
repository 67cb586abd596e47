#pragma once

#include <functional>

#include "engine/base/object.h"
#include "engine/base/service.h"
#include "net/protocol/protocol.h"

class SceneObject;

enum class RankingTab { ReadAbility = 1, ContinueTrain, ReadingTime };

/// What the other features ask of the rankings, the medals, the titles and the questionnaire. The assessment feature
/// fills it in its `Install()`.
struct AssessmentHooks {
  static AssessmentHooks& Current() { return Service<AssessmentHooks>(); }
  /// The certification exam's home and the self-test, by their nodes' names.
  static constexpr const char *kExamNode = "VSRTAuthenticationNode", *kSelfTestNode = "SelfTestNode";
  /// The plan that the questionnaire promotes, by its node's name.
  static constexpr const char* kPromotionPlanNode = "PromotionPlanNode";

  /// Opens the rankings on that tab.
  std::function<void(RankingTab tab)> openRankings;
  /// Opens the plan that the questionnaire promotes, for a task of the day.
  std::function<void(const protocol::TodayTask& task)> openPromotionPlan;
  /// Opens the medal wall, centred on that page.
  std::function<void(int center)> openMedals;
  /// Asks the server for the user's medals of that kind.
  std::function<void(protocol::MedalType type)> requestMedals;
  /// Shows a medal of the past in a copy of the medal item.
  std::function<void(const Ref<SceneObject>& item, const protocol::HistoryMedal& medal)> showHistoryMedal;
  /// Shows a title, and the next one, in the title icon under `within`.
  std::function<void(const Ref<SceneObject>& within, int64_t titleId, int64_t nextLevelTitleId)> showTitle;
  /// Opens the certification exam's home with the candidate's result and certificate.
  std::function<void()> openExamResult;
};
