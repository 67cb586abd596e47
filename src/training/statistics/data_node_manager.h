#pragma once

/// The way into the statistics.
class DataNodeManager {
 public:
  static constexpr int kAnalysisTab = 0, kRecordTab = 1;

  static DataNodeManager* Instance();
  void Open(int tab);

  /// The tab that the page was last opened on.
  int tabIndex = kAnalysisTab;
};
