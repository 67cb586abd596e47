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
#include "reading/report/read_page_settle_node.h"
#include "util/platform/third_party_sdk_manager.h"

namespace {

constexpr int kSpeedStep = ReaderManager::kSpeedStep;
/// A free reading that is shorter gets no report.
constexpr double kSecondsWorthAReport = 30;

std::string Stressed(int figure) { return Format("<color=#3cb560><size=36>{0}</size></color>", figure); }

std::string TimeToRead(double minutes) {
  if (minutes > 60) return Stressed(CeilToInt(minutes / 60)) + "小时内读完";
  return Stressed(std::max(1, RoundToInt(minutes))) + "分钟内读完";
}

}  // namespace

// Speed

void ReadReadPageNode::InitSpeed(int slideValue) {
  const int id = static_cast<int>(readType);
  MinResidenceTime = ReaderManager::GetReaderMinResidence(id);
  MaxResidenceTime = ReaderManager::GetReaderMaxResidence(id);
  const int slowest = std::max(1, ReaderManager::GetMinSpeed(id) / kSpeedStep);
  const int fastest = std::max(slowest, ReaderManager::GetMaxSpeed(id) / kSpeedStep);
  for (const auto& slider : {SpeedMoveSlder, mSpeedSlow, mSpeedProgress}) slider->SetRange(slowest, fastest);
  mSpeedSlow->SetValue(ReaderManager::GetRecommendedSpeed(id) / kSpeedStep);
  mSpeedProgress->SetValueWithoutNotify(slideValue);
  OnSpeedChanged();
  OnSpeedChosen();
}

int ReadReadPageNode::Speed() const { return static_cast<int>(mSpeedProgress->GetValue()) * kSpeedStep; }

int ReadReadPageNode::TopOfScale() const { return static_cast<int>(mSpeedProgress->MaxValue()) * kSpeedStep; }

void ReadReadPageNode::OnSpeedChanged() {
  HOTFIX();
  if (!pages) return;
  ReaderManager::StoreSpeed(readType, mSpeedProgress->GetValue());
  mExplainText->SetText(Format(Tr("31008000190"), Speed()));
  SpeedMoveSlder->SetValue(mSpeedProgress->GetValue());
  slideNumTxt->SetText(ToString(Speed()));
  for (const auto& page : {sheet, BgLine})
    page->SetHead(mCurChooseID, IsPaced() ? Format("<b>{0}</b> 字/分钟", Speed()) : "");
  engine->SetCharsPerSecond(SecondsPerCharacter());
  SetReadTime();
}

void ReadReadPageNode::SetReadTime() {
  HOTFIX();
  const double unread = pages->CharacterCount() * (1 - static_cast<double>(CurrentPages) / pages->PageCount());
  mSpeedDisplay->SetText(Format("速度{0}字分钟 | 预计{1}", Stressed(Speed()), TimeToRead(unread / Speed())));
  engine->TurPageSpeed = Lerp(MaxResidenceTime, MinResidenceTime, mSpeedProgress->NormalizedValue());
}

// Progress

std::string ReadReadPageNode::ProgressText() const { return ToString(pages->PercentAt(CurrentPages), "F1"); }

void ReadReadPageNode::SendReadGressValue() {
  HOTFIX();
  Index = 0;
  protocol::ReportUserReadBookProgress_C2S report;
  report.set_bookid(bookId);
  report.set_readprogress(ProgressText());
  MessageProcessor::SendHttpMessage(report);
}

void ReadReadPageNode::HandOverProgress() {
  if (sliderJump.IsRunning()) SettlePageSlider();
  ReaderManager::Instance()->readTime = record.WholeSeconds();
  ThirdPartySdkManager::Instance()->SetCloseSleep();
  LibraryHooks::Current().detailsReadTo(mSpeedProgress->GetValue(), ParseFloat(ProgressText()));
}

// Leaving

void ReadReadPageNode::OnBackEvent() {
  HOTFIX();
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
  IsExit = IsPaced() && !record.murationFocus.empty() && (isTask || record.mReportTimer > kSecondsWorthAReport);
  record.mReportTimer = 0;
  RequestUpdateBookC2S();
  if (!IsExit) CloseNodeScene();
}

void ReadReadPageNode::RequestUpdateBookC2S() {
  HOTFIX();
  HandOverProgress();
  // Without a settlement, the pages since the last report would be lost to the shelf.
  if (!IsPaced() || record.murationFocus.empty()) return SendReadGressValue();
  protocol::RequestReaderSettle_C2S request;
  request.set_thisaveragespeed(record.AveraageSpeed());
  request.set_thistopspeed(TopOfScale());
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
  if (!IsExit) return;
  const Ref<ReadPageSettleNode> report = NodeManager::OpenNode<ReadPageSettleNode>();
  report->onFinished = {this, [this] { Close(false); }};
  report->onReadOn = {this, &ReadReadPageNode::ResetReportTimer};
  report->Show({.progress = static_cast<float>(pages->PercentAt(CurrentPages) / 100),
                .totalSeconds = record.WholeSeconds(),
                .longestFocusSeconds = record.LongestStretch(),
                .interruptions = record.mInterruptionsNum,
                .highestSpeed = record.TopSpeed(),
                .averageSpeed = record.AveraageSpeed(),
                .topOfScale = TopOfScale()},
               message.requestreadersettle());
}
