/*
 * Shows the user's statistics on two tabs, from two answers that arrive independently.
 * `DataNodeManager` remembers the tab and opens the page, which selects that tab and lets its two
 * chart items send the requests. The record census feeds the radar, the progress chart, the
 * forecast and the level band; the reader census feeds the reading figures and the list of books.
 * Charts are drawn when their tab is chosen, from data that was stored before. Sharing and help
 * reuse the figures on the page.
 */
#include "training/statistics/data_statistics_panl.h"

#include "core/assets/multilingual_manager.h"
#include "core/books/book_cover.h"
#include "core/books/books.h"
#include "core/books/bookshelf.h"
#include "core/constants/constant_utils.h"
#include "core/platform/share_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "net/protocol/durations.h"
#include "training/report/brain_chart.h"
#include "training/statistics/data_node_manager.h"
#include "training/statistics/data_statistics_introduce_node.h"
#include "training/statistics/period_charts.h"
#include "util/app_settings.h"
#include "widgets/chart/broken_line_diagram.h"

using namespace protocol;

REFLECT(DataBookItem, HotFixBaseInheritMono, cover, nameText)
REFLECT(StatisticsEntrance, Component, OpenStatistics)
REFLECT(DataStatisticsPanl, Node, readingText, overReadText, readNumText, readTimeText, analysisTab, recordTab,
        abilityAnalysisItem, progressItem, readTimeItem, growthChart, powerLevelContent, dataStatisticsGuideObj, books,
        emptyData, failedState, item, SendRequest, ChooseAnalysis, ChooseRecord, ShareBtnClick, ShowHelpInfo)

namespace {

/// That of the units beside the other figures.
constexpr int kUnitSize = 30;

}  // namespace

DataNodeManager* DataNodeManager::Instance() { return &Service<DataNodeManager>(); }

void DataNodeManager::Open(int tab) {
  // Set before the page opens, because its `Open` reads the tab from here.
  tabIndex = tab;
  NodeManager::OpenNode<DataStatisticsPanl>();
}

// Any number but `kRecordTab` opens the page on the analysis tab.
void StatisticsEntrance::OpenStatistics(int tabIndex) { DataNodeManager::Instance()->Open(tabIndex); }

void DataBookItem::RefreshView(const BookDetail& book) {
  HOTFIX(book);
  cover->Show(book);
  nameText->SetText(Books::Title(book));
}

void DataStatisticsPanl::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_RECORD_CENSUS_S2C,
                                              &DataStatisticsPanl::RequestRecordCensusS2C);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_READER_CENSUS_S2C,
                                              &DataStatisticsPanl::RequestReaderCensusS2C);
  // Either request can fail, and both raise the same notice. Trying again through `SendRequest`
  // hides it and sends both.
  for (const ProtoId request : {REQUEST_RECORD_CENSUS_C2S, REQUEST_READER_CENSUS_C2S})
    MessageRoutes::ResultOf(request).failed.Add(this, [this] { failedState->SetActive(true); });
}

void DataStatisticsPanl::Open() {
  HOTFIX();
  Node::Open();
  (DataNodeManager::Instance()->tabIndex == DataNodeManager::kRecordTab ? recordTab : analysisTab)->SetIsOn(true);
  SendRequest();
}

void DataStatisticsPanl::SendRequest() {
  HOTFIX();
  failedState->SetActive(false);
  progressItem->SendRequest();
  readTimeItem->SendRequest();
}

void DataStatisticsPanl::RequestRecordCensusS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestRecordCensus_S2C& census = msg.requestrecordcensus();
  // Comes before the level band is filled below, which reads the score back from `totalScore`.
  abilityAnalysisItem->InitAbilityInfo(census.censusability(), ToString(census.abilitytotal()));
  progressItem->RefreshProgressData(census);
  // Has to be stored before `ChooseAnalysis`, whose routine draws the line from it.
  forecast = ParseSeries(census.forecastvalue());
  // Redraws the growth chart only if its tab is showing. On the other tab the forecast just waits
  // until the user switches over.
  ChooseAnalysis(analysisTab->IsOn());
  // A score that is no number leaves the band as it was, rather than marking a level for 0.
  if (const auto score = TryParseDouble(abilityAnalysisItem->totalScore))
    powerLevelContent->InitData(static_cast<float>(*score));
}

void DataStatisticsPanl::RequestReaderCensusS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  readTimeItem->InitData(msg.requestreadercensus().censusreadchange());
  RefreshView(msg.requestreadercensus());
}

void DataStatisticsPanl::RefreshView(const RequestReaderCensus_S2C& census) {
  HOTFIX(census);
  readingText->SetText(ToString(census.readingbookcount()));
  overReadText->SetText(ToString(census.finishreadbookcount()));
  readNumText->SetText(ToString(census.accumulativereaddays()));
  // Kept as a number for the share link, since the label holds only the formatted duration.
  readSeconds = census.totalreadtime();
  readTimeText->SetText(protocol::DurationText(readSeconds, kUnitSize));
  emptyData->SetActive(census.bookids().empty());
  // The ids are copied into a list that the routine owns, so it does not depend on the message.
  StartRoutine(ShowBooks({census.bookids().begin(), census.bookids().end()}));
}

/// An own file is shown as this device has it, and not at all when it is not here.
Routine DataStatisticsPanl::ShowBooks(std::vector<int> ids) {
  HOTFIX_ROUTINE(ids);
  Books::List read;
  // These entries carry nothing but an id; the details shown come from what the shelf returns for
  // them.
  for (const int id : ids) read.emplace_back().set_bookid(id);
  const Ref<Bookshelf> shelf = Bookshelf::Instance();
  // Takes away the cells of an earlier answer, which would otherwise stay in front of the new
  // ones.
  books->DestroyChildren();
  for (const BookDetail& book : read) {
    if (const auto here = shelf->OnThisDevice(book)) Instantiate(item, books)->RefreshView(*here);
  }
}

// Acts only on being switched on, so the tab that is being left draws nothing.
void DataStatisticsPanl::ChooseAnalysis(bool isOn) {
  HOTFIX(isOn);
  if (isOn) StartRoutine(GrowthEstimate());
}

void DataStatisticsPanl::ChooseRecord(bool isOn) {
  HOTFIX(isOn);
  if (isOn) progressItem->Draw();
}

// Draws first and shows the tips a frame later, as a routine that can wait in between. Reading
// `listLine` straight after drawing would miss the new points.
Routine DataStatisticsPanl::GrowthEstimate() {
  HOTFIX_ROUTINE();
  DrawLine(*growthChart, forecast);
  // The chart makes its points at the end of this frame.
  co_await NextFrame();
  for (const auto& point : growthChart->listLine) point->ShowTip();
}

// `Status` is the tab that the page was opened on, counted from 1: 1 for the analysis and 2 for
// the record. The counts are read back from the labels, so the link says what the user sees, even
// before an answer has come.
void DataStatisticsPanl::ShareBtnClick() {
  HOTFIX();
  const AppSettings& settings = AppSettings::Current();
  // The figures that the screen shows go with the link: the page behind it knows nothing of the account.
  const std::string address = Format(
      "{0}/#/SegmentSharing?SerialNumber={1}&Status={2}&Reading={3}&Finished={4}&Days={5}&ReadSeconds={6}&Score={7}",
      settings.Get("shareHost", settings.serverUrl), UrlEscape(UserInfoModel::Instance()->SerialNumber()),
      DataNodeManager::Instance()->tabIndex + 1, UrlEscape(readingText->GetText()), UrlEscape(overReadText->GetText()),
      UrlEscape(readNumText->GetText()), readSeconds, UrlEscape(abilityAnalysisItem->totalScore));
  ShareManager::Instance()->OpenSharePanelForUrl(ConstantUtils::ShareDataStatistics, Tr("31030000060"), address,
                                                 Tr("31030000070"));
}

// Hands over the score as text, and the explaining page parses it. The guide object is put away
// once help has been asked for.
void DataStatisticsPanl::ShowHelpInfo() {
  HOTFIX();
  DataStatisticsIntroduceNode::Open(abilityAnalysisItem->totalScore);
  dataStatisticsGuideObj->SetActive(false);
}
