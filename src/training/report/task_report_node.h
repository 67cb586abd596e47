#pragma once

#include "core/screens/node.h"
#include "training/report/report_cells.h"

class AnalysisBrainItem;
class RankInfoItem;

/// The report that closes a day of training.
class TaskReportNode : public Node {
 public:
  /// The way to the report when the day's tasks are done: a user's first one comes after the ability analysis.
  static void OpenReport(bool isCloseLastNode = false);

  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

 private:
  void RequestReport();
  void ShowReport(const protocol::Msg_S2C& msg);
  void ShowRadar(const protocol::Msg_S2C& msg);
  void PlaySoundStatus(bool isFinish);
  void ReadDate();
  void InitRankingList(const protocol::RankingRecord& ranking);
  void TottleTrainingResult();
  void TrainNewHightScore();
  void InitAnalysise();
  void ShareBtnClick();
  void OpenReminder();
  void OpenRanking();
  void GoTrain();

  Ref<SceneObject> loadingState, failedState, loaded, shareBtn, hightScore, analysis;
  Ref<Text> readAbility, addDay, runingDay, readTime, inferiorQuestion, trainSuggest, readText;
  Ref<Image> arrowIcon, roundBg, readIcon;
  std::vector<Color> readColors;
  std::vector<Ref<WeekSingleItem>> weekItems;
  Ref<HightScoreItem> hightScoreItemPfb;
  Ref<AnalysisBrainItem> abilityAnalysisItem;
  AbilityLine advantage, inferior;
  Ref<SuggestTrainItem> suggestTrainItem;
  Ref<RankInfoItem> selfRankInfoItem, rankInfoItemPfb;

  protocol::RequestTaskReport_S2C report;

  REFLECTED(TaskReportNode)
};
