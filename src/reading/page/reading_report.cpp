#include "reading/page/reading_report.h"

#include <cmath>

#include "core/books/books.h"
#include "core/hooks/library_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "reading/page/page_turner.h"
#include "reading/page/read_read_page_node.h"
#include "reading/page/reading_speed.h"
#include "reading/report/read_page_settle_node.h"

REFLECT(ReadingReport, HotFixBaseInheritMono)

namespace {

/// A free reading that is shorter gets no report.
constexpr double kSecondsWorthAReport = 30;
constexpr int kPagesPerProgressReport = 5;
constexpr double kSecondsBetweenReports = 60;

}  // namespace

Ref<ReadReadPageNode> ReadingReport::Page() const { return GetComponent<ReadReadPageNode>(); }

void ReadingReport::Listen() {
  Signal<const protocol::Msg_S2C&>& settled = MessageRoutes::ReplyTo(protocol::REQUEST_READER_SETTLE_S2C);
  settled.RemoveAll(this);
  settled.Add(this, &ReadingReport::RequestReaderSettleS2C);
}

void ReadingReport::ReadOn() {
  IsExit = false;
  record.mReportTimer = 0;
  record.murationFocus.clear();
}

// Progress

std::string ReadingReport::ProgressText() const {
  const PageTurner& turner = *Page()->turner;
  return ToString(turner.Percent(), "F1");
}

void ReadingReport::CountPage() {
  if (++Index == kPagesPerProgressReport) ReportSoFar();
}

void ReadingReport::Pass(double seconds, bool isPageRead) {
  const double before = record.mTimer;
  record.Pass(seconds, isPageRead);
  if (std::floor(record.mTimer / kSecondsBetweenReports) > std::floor(before / kSecondsBetweenReports)) ReportSoFar();
}

void ReadingReport::ReportSoFar() {
  const Ref<ReadReadPageNode> page = Page();
  if (!page->IsPaced() || IsExit || record.WholeSeconds() == 0) return SendReadGressValue();
  Index = 0;
  KeepPlace();
  MessageProcessor::SendHttpMessage(SettleRequest(record.LongestStretchSoFar()));
}

void ReadingReport::SendReadGressValue() {
  HOTFIX();
  Index = 0;
  KeepPlace();
  protocol::ReportUserReadBookProgress_C2S report;
  report.set_bookid(Page()->bookId);
  report.set_readprogress(ProgressText());
  MessageProcessor::SendHttpMessage(report);
}

/// The place that the book opens at next and the progress that the shelf shows of it are kept together, whenever
/// either is: a catalogue's book has its progress in the report that follows, which the server keeps, and an own file
/// has it on the device. So a reading that ends unseen, the app killed in its middle, leaves them agreeing.
void ReadingReport::KeepPlace() {
  const Ref<ReadReadPageNode> page = Page();
  page->turner->KeepPlace();
  if (page->bookId > Books::kLastImportId) return;
  protocol::BookDetail book;
  book.set_bookid(page->bookId);
  book.set_bookname(page->mCurChooseID);
  Books::SetProgress(book, ParseFloat(ProgressText()));
}

void ReadingReport::HandOverProgress() {
  const Ref<ReadReadPageNode> page = Page();
  // The progress is of the whole book.
  page->turner->Settle();
  page->turner->CutWhole();
  ReaderManager::Instance()->readTime = record.WholeSeconds();
  ThirdPartySdkManager::Instance()->SetCloseSleep();
  LibraryHooks::Current().detailsReadTo(page->speed->SliderValue(), ParseFloat(ProgressText()));
}

// Leaving

void ReadingReport::OnBackEvent() {
  if (Page()->IsPaced() && record.mReportTimer > kSecondsWorthAReport) return OnViewReport();
  if (IsExit || Page()->IsLeaving()) return;
  RequestUpdateBookC2S();
  Page()->CloseNodeScene();
}

void ReadingReport::OnExitEvent() {
  OnViewReport();
  // The mode's own screen, if the reader came that way, shows the books' progress.
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  if (NodeManager::GetNode("ReaderDetailNode")) {
    readers->RequestReaderDetailC2S(readers->readerID, readers->readerType, "");
  }
}

void ReadingReport::OnViewReport() {
  if (IsExit || Page()->IsLeaving()) return;
  const bool isTask = ReaderManager::Instance()->readerType == ReadingType::ReaderTraining;
  IsExit = Page()->IsPaced() && !record.murationFocus.empty() && (isTask || record.mReportTimer > kSecondsWorthAReport);
  record.StartReport();
  RequestUpdateBookC2S();
  if (!IsExit) Page()->CloseNodeScene();
}

void ReadingReport::RequestUpdateBookC2S() {
  HOTFIX();
  HandOverProgress();
  const Ref<ReadReadPageNode> page = Page();
  // Without a settlement, the pages since the last report would be lost to the shelf.
  if (!page->IsPaced() || record.murationFocus.empty()) return SendReadGressValue();
  KeepPlace();
  MessageProcessor::SendHttpMessage(SettleRequest(record.LongestStretch()), IsExit);
}

protocol::RequestReaderSettle_C2S ReadingReport::SettleRequest(int longestStretch) const {
  const Ref<ReadReadPageNode> page = Page();
  protocol::RequestReaderSettle_C2S request;
  request.set_thisaveragespeed(record.AveraageSpeed());
  request.set_thistopspeed(page->speed->TopOfScale());
  request.set_totaltime(record.WholeSeconds());
  request.set_absorbedtime(longestStretch);
  request.set_readprogress(ProgressText());
  request.set_readerid(static_cast<int>(page->readType));
  request.set_bookid(static_cast<int>(page->bookId));
  request.set_entrancetype(static_cast<int>(ReaderManager::Instance()->readerType));
  request.set_bookname(page->bookTitle);
  request.set_bookreadpage(page->turner->CurrentPage());
  request.set_readto(page->turner->FurthestReached());
  // Its size is known once it is cut whole, as it is when a reading ends.
  if (page->bookId <= Books::kLastImportId && page->turner->Pages().IsWhole())
    request.set_bookcharacters(page->turner->Pages().CharacterCount());
  return request;
}

void ReadingReport::RequestReaderSettleS2C(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  if (!IsExit) return;
  const Ref<ReadReadPageNode> page = Page();
  const PageTurner& turner = *page->turner;
  const Ref<ReadPageSettleNode> report = NodeManager::OpenNode<ReadPageSettleNode>();
  report->onFinished = {page, [page] { page->Close(false); }};
  report->onReadOn = {page, [page] { page->ResetReportTimer(); }};
  report->Show({.progress = static_cast<float>(turner.Percent() / 100),
                .totalSeconds = record.WholeSeconds(),
                .longestFocusSeconds = record.LongestStretch(),
                .interruptions = record.mInterruptionsNum,
                .highestSpeed = record.TopSpeed(),
                .averageSpeed = record.AveraageSpeed(),
                .topOfScale = page->speed->TopOfScale()},
               message.requestreadersettle());
}
