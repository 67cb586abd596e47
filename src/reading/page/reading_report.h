#pragma once

#include "reading/page/reading_record.h"
#include "util/hot_fix.h"

class ReadReadPageNode;
namespace protocol {
class Msg_S2C;
class RequestReaderSettle_C2S;
}  // namespace protocol

/// The reading page's record and what is told of it: the progress that the server and the book's page are given,
/// and the settlement that leads to the report. It lies beside `ReadReadPageNode`, on the same object.
class ReadingReport : public HotFixBaseInheritMono {
 public:
  /// Hears of the settlement, for as long as the page is open.
  void Listen();
  ReadingRecord& Record() { return record; }
  /// Whether the report has been asked for, or is showing.
  bool IsReporting() const { return IsExit; }
  /// The settlement failed, so the reader reads on.
  /// The report on its way failed: its seconds count toward the next.
  void Cancel() {
    IsExit = false;
    record.ReportFailed();
  }

  /// Tells the server of the reading so far every few pages.
  void CountPage();
  /// The reading goes on for so many seconds; every minute of it is told too, so that a page held long is.
  void Pass(double seconds, bool isPageRead);
  /// Tells the server of the reading so far, as a settle that asks for no report, or of the progress alone where a
  /// reading is not settled: an app that is killed then loses only what followed.
  void ReportSoFar();
  std::string ProgressText() const;
  void SendReadGressValue();
  void OnBackEvent();
  void OnExitEvent();
  void OnViewReport();
  /// Reads on after the report, with a record that starts afresh.
  void ReadOn();

 private:
  Ref<ReadReadPageNode> Page() const;
  void KeepPlace();
  void HandOverProgress();
  void RequestUpdateBookC2S();
  protocol::RequestReaderSettle_C2S SettleRequest(int longestStretch) const;
  void RequestReaderSettleS2C(const protocol::Msg_S2C& message);

  ReadingRecord record;
  /// Pages shown since the progress was last reported.
  int Index = 0;
  /// The report is asked for or showing.
  bool IsExit = false;

  REFLECTED(ReadingReport)
};
