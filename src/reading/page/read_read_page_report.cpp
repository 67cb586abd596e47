/*
 * Carries a reading's results out of the page: progress and settlements to the server, the reading
 * time to `ReaderManager`, the slider's speed and percentage to the library. The exits meet in
 * `RequestUpdateBookC2S`, which hands progress over locally and then sends either a settlement or
 * plain progress. `OnViewReport` decides through `IsExit` whether the page stays open for the
 * reply, and `RequestReaderSettleS2C` opens the report only if that flag is set.
 */
#include "core/assets/multilingual_manager.h"
#include "core/hooks/library_hooks.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/page_sheet.h"
#include "reading/page/read_read_page_node.h"
#include "reading/page/reading_speed.h"
#include "reading/report/read_page_settle_node.h"
#include "util/platform/third_party_sdk_manager.h"

namespace {

/// A free reading that is shorter gets no report.
constexpr double kSecondsWorthAReport = 30;

}  // namespace

// Speed, which `ReadingSpeed` keeps

void ReadReadPageNode::OnSpeedChanged() {
  HOTFIX();
  speed->OnSpeedChanged();
}

void ReadReadPageNode::SetReadTime() {
  HOTFIX();
  speed->SetReadTime();
}

// Progress

std::string ReadReadPageNode::ProgressText() const { return ToString(pages->PercentAt(CurrentPages), "F1"); }

void ReadReadPageNode::SendReadGressValue() {
  HOTFIX();
  // Restarts the count that `TurnPage` keeps, so the next automatic report comes five turns after
  // this one, whatever sent it.
  Index = 0;
  protocol::ReportUserReadBookProgress_C2S report;
  report.set_bookid(bookId);
  report.set_readprogress(ProgressText());
  MessageProcessor::SendHttpMessage(report);
}

void ReadReadPageNode::HandOverProgress() {
  // A slider jump still waiting is carried out first; otherwise `ProgressText` would give the page
  // before the jump.
  if (sliderJump.IsRunning()) SettlePageSlider();
  ReaderManager::Instance()->readTime = record.WholeSeconds();
  ThirdPartySdkManager::Instance()->SetCloseSleep();
  // The percentage goes through its text so that the library gets the same single decimal as the
  // server: 12.34 becomes 12.3.
  LibraryHooks::Current().detailsReadTo(speed->SliderValue(), ParseFloat(ProgressText()));
}

// Leaving

void ReadReadPageNode::OnBackEvent() {
  HOTFIX();
  // Exactly 30 seconds is not enough. A shorter or unpaced reading sends its progress and closes
  // at once.
  if (IsPaced() && record.mReportTimer > kSecondsWorthAReport) return OnViewReport();
  if (IsExit || IsLeaving()) return;
  RequestUpdateBookC2S();
  CloseNodeScene();
}

void ReadReadPageNode::OnExitEvent() {
  HOTFIX();
  OnViewReport();
  // The mode's own screen, if the reader came that way, shows the books' progress.
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  if (NodeManager::GetNode("ReaderDetailNode")) {
    readers->RequestReaderDetailC2S(readers->readerID, readers->readerType, "");
  }
}

void ReadReadPageNode::OnViewReport() {
  HOTFIX();
  if (IsExit || IsLeaving()) return;
  const bool isTask = ReaderManager::Instance()->readerType == ReadingType::ReaderTraining;
  // Must be worked out before `StartReport`, which zeroes `mReportTimer`. With one finished
  // stretch, 45 seconds of free paced reading give true and 20 give false, while a training task
  // gives true at 20. Without a finished stretch it is false.
  IsExit = IsPaced() && !record.murationFocus.empty() && (isTask || record.mReportTimer > kSecondsWorthAReport);
  record.StartReport();
  RequestUpdateBookC2S();
  if (!IsExit) CloseNodeScene();
}

void ReadReadPageNode::RequestUpdateBookC2S() {
  HOTFIX();
  // Comes first because it may turn the page, and both messages below read `CurrentPages`.
  HandOverProgress();
  // Without a settlement, the pages since the last report would be lost to the shelf.
  if (!IsPaced() || record.murationFocus.empty()) return SendReadGressValue();
  protocol::RequestReaderSettle_C2S request;
  request.set_thisaveragespeed(record.AveraageSpeed());
  request.set_thistopspeed(speed->TopOfScale());
  request.set_totaltime(record.WholeSeconds());
  request.set_absorbedtime(record.LongestStretch());
  request.set_readprogress(ProgressText());
  request.set_readerid(static_cast<int>(readType));
  request.set_bookid(static_cast<int>(bookId));
  request.set_entrancetype(static_cast<int>(ReaderManager::Instance()->readerType));
  request.set_bookname(mCurChooseID);
  request.set_bookreadpage(CurrentPages);
  MessageProcessor::SendHttpMessage(request, IsExit);
}

void ReadReadPageNode::RequestReaderSettleS2C(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  // A settlement is also sent when the page closes without a report; its reply stops here.
  if (!IsExit) return;
  const Ref<ReadPageSettleNode> report = NodeManager::OpenNode<ReadPageSettleNode>();
  report->onFinished = {this, [this] { Close(false); }};
  report->onReadOn = {this, &ReadReadPageNode::ResetReportTimer};
  // The report takes a fraction, so 45 percent is passed as 0.45. The record is read when the
  // reply arrives, not as it stood when the request was sent.
  report->Show({.progress = static_cast<float>(pages->PercentAt(CurrentPages) / 100),
                .totalSeconds = record.WholeSeconds(),
                .longestFocusSeconds = record.LongestStretch(),
                .interruptions = record.mInterruptionsNum,
                .highestSpeed = record.TopSpeed(),
                .averageSpeed = record.AveraageSpeed(),
                .topOfScale = speed->TopOfScale()},
               message.requestreadersettle());
}
