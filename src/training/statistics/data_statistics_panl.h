#pragma once

#include "core/screens/node.h"
#include "training/statistics/statistics_rules.h"

class AbilityAnalysisItem;
class BookCover;
class BrokenLineDiagram;
class PowerLevelContent;
class ProgressItem;
class ReadTimeItem;
class Text;
class Toggle;

/// A book of the row of those read.
class DataBookItem : public HotFixBaseInheritMono {
 public:
  void RefreshView(const protocol::BookDetail& book);

 private:
  Ref<BookCover> cover;
  Ref<Text> nameText;

  REFLECTED(DataBookItem)
};

/// Lets a template open the statistics: `on-click="OpenStatistics(0)"`.
class StatisticsEntrance : public Component {
  void OpenStatistics(int tabIndex);

  REFLECTED(StatisticsEntrance)
};

/// The statistics: where the user's abilities stand, and the record of their training and reading.
class DataStatisticsPanl : public Node {
 public:
  void Init() override;
  void Open() override;

 private:
  void SendRequest();
  void RequestRecordCensusS2C(const protocol::Msg_S2C& msg);
  void RequestReaderCensusS2C(const protocol::Msg_S2C& msg);
  void RefreshView(const protocol::RequestReaderCensus_S2C& census);
  Routine ShowBooks(std::vector<int> ids);
  void ChooseAnalysis(bool isOn);
  void ChooseRecord(bool isOn);
  Routine GrowthEstimate();
  void ShareBtnClick();
  void ShowHelpInfo();

  Ref<Text> readingText, overReadText, readNumText, readTimeText;
  Ref<Toggle> analysisTab, recordTab;
  Ref<AbilityAnalysisItem> abilityAnalysisItem;
  Ref<ProgressItem> progressItem;
  Ref<ReadTimeItem> readTimeItem;
  Ref<BrokenLineDiagram> growthChart;
  Ref<PowerLevelContent> powerLevelContent;
  Ref<SceneObject> dataStatisticsGuideObj, books, emptyData, failedState;
  Ref<DataBookItem> item;
  /// The seconds that `readTimeText` shows, which a shared link carries as they are.
  int64_t readSeconds = 0;
  std::vector<float> forecast;

  REFLECTED(DataStatisticsPanl)
};
