// The self-test's report, the list of earlier tests and the share picture.

#include <utility>

#include "assessment/selftest/self_test_node.h"
#include "assessment/selftest/self_test_score.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/hooks/game_hooks.h"
#include "core/platform/share_manager.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "util/json_utils.h"
#include "util/log_utils.h"
#include "widgets/chart/broken_line_image.h"

namespace {

// How long the test's pages stay up beneath the report, in seconds, before ShowReport hides them.
constexpr float kSecondsBeforeHidingTest = 0.5f;
// The part before the underscore that marks a recommendation as a game; FillReport takes every
// other kind for a reader.
constexpr const char* kGameKind = "1";
/// The page's colour round the share picture's card, so that its rounded corners lie on it.
constexpr float kSharePictureMargin = 40;

/// The bell curve of the reading report, closed along its baseline.
std::vector<Vec2> BellCurve() {
  // The added ends (0, 0) and (1, 0) lie on the baseline, so the table only has to give the points
  // between them. PlaceMarker hands one and the same list to the drawing and to CurveAnchor, which
  // keeps the marker on the drawn line.
  std::vector<Vec2> points = {{0, 0}};
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::NormalDistributionZ_Chart))
    points.emplace_back(TryGetFloat(row, "XAxisValue"), TryGetFloat(row, "YAxisValue"));
  points.emplace_back(1, 0);
  return points;
}

/// The share of readers surpassed: the first number of a report's position.
double Surpassed(const std::string& position) { return ParseDouble(Split(position, ",").front()); }

}  // namespace

// Own and earlier reports arrive as the same message, so isSelf decides where a reply goes. An
// earlier report fills the history view alone; the reader's own fills the result page, is kept for
// sharing and ends the wait that SendOwnReport began.
void SelfTestNode::ReportSelf(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  const protocol::ReportEvaluationSelfTest_S2C& report = message.reportevaluationselftest();
  const double share = Surpassed(report.position());
  // The cast drops the fraction: a position of "0.756,0.8,0.9" gives a share of 0.756, shown as
  // 75.
  const int percent = static_cast<int>(share * 100);
  if (!isSelf) {
    FillReport(historyReport, report.evaluationinfo(), report);
    historyTestSurpass->SetText(Format("{0} %", percent));
    historyTestsurpass->SetText(Format("恭喜，你已经超越{0}%用户了！", percent));
    historyTest->SetActive(true);
    return;
  }
  // Reached only for the reader's own report, so looking at an earlier test does not change what
  // the share picture shows.
  shownReport = report;
  // The test just reported is one of this month's.
  ShowTestsLeft(std::max(0, evaluationNum - 1));
  FillReport(thisTest, report.evaluationinfo(), report);
  thisTestSurpass->SetText(Format("{0}%", percent));
  PlaceMarker(beyond, share);

  LastTest->SetActive(false);
  ShowLastTest->SetActive(report.has_lastevaluationinfo());
  if (report.has_lastevaluationinfo()) {
    // Only the four texts differ from the current test's view. The recommendations belong to the
    // report as a whole, so both views list the same ones.
    FillReport(lastTest, report.lastevaluationinfo(), report);
    // The previous test's own standing, which the server keeps with it.
    const std::string& last = report.lastevaluationinfo().surpasspercent();
    // A standing that is no number counts as 0 and shows as "0%".
    lastTestSurpass->SetText(Format("{0}%", static_cast<int>(TryParseDouble(last).value_or(0) * 100)));
  }
  isSelf = false;
  // Must be empty before ShowReport runs, which would otherwise go back to waiting and send the
  // same answers again.
  ownReport.reset();
  if (std::exchange(isReportAwaited, false)) ShowReport();
}

void SelfTestNode::SendOwnReport() {
  HOTFIX();
  // isSelf also marks a submission on its way, so asking for the report again meanwhile does not
  // send the answers twice.
  if (!ownReport || isSelf) return;
  isSelf = true;
  MessageProcessor::SendHttpMessage(*ownReport);
}

/// No report to wait for, so an earlier one asked for later is not taken as this one; the answers stay for another try.
void SelfTestNode::OwnReportFailed() {
  HOTFIX();
  // With isSelf unset no submission is under way, and the failure raises no tip.
  if (!isSelf) return;
  isSelf = false;
  isReportAwaited = false;
  // Agreeing sends the kept answers again but leaves isReportAwaited false, so the report then
  // opens only after another call of ShowReport.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "测评报告没有提交成功，你的答案还在。要再提交一次吗？", 0,
                                  {this, [this] { SendOwnReport(); }});
}

void SelfTestNode::FillReport(const ReportView& view, const protocol::EvaluationInfo& info,
                              const protocol::ReportEvaluationSelfTest_S2C& report) {
  HOTFIX(view, info, report);
  view.title->SetText(info.currentjoint());
  view.time->SetText(info.usedtime());
  view.speed->SetText(info.speed());
  view.right->SetText(info.readmake());
  // Slots beyond the recommendations are hidden: with two ids and four slots, k = 2 and k = 3 go
  // dark. They are switched on again when a later report fills them, as the views are reused.
  for (size_t k = 0; k < view.icons.size() && k < view.names.size(); ++k) {
    const bool has = std::ssize(report.gameid()) > static_cast<int>(k);
    view.icons[k]->Host()->SetActive(has);
    view.names[k]->Host()->SetActive(has);
    if (!has) continue;
    // "1_12" splits into kind "1" and id 12, a game; "2_5" means reader 5. An id that is absent or
    // no number becomes 0.
    const std::vector<std::string> parts = Split(report.gameid(static_cast<int>(k)), "_");
    const int id = parts.size() < 2 ? 0 : TryParseInt(parts[1]).value_or(0);
    if (parts.front() == kGameKind) {
      view.icons[k]->SetSprite(GameHooks::Current().gameIcon(id));
      view.names[k]->SetText(GameHooks::Current().gameName(id));
    } else {
      view.icons[k]->SetSprite(ReaderManager::GetReaderIcon(id));
      view.names[k]->SetText(ReaderManager::GetReaderName(id) + "阅读器");
    }
  }
}

void SelfTestNode::PlaceMarker(const CurveView& view, double share) {
  HOTFIX(view, share);
  std::vector<Vec2> points = BellCurve();
  view.curve->allPoints = points;
  view.curve->width = view.curve->height = 1;
  view.curve->MarkDirty();
  const Vec2 place = CurveAnchor(points, share);
  view.tips->SetActive(true);
  // Equal anchors with a zero offset pin the marker to a fraction of its parent's area, so its
  // place scales with the parent and needs no pixel sizes.
  view.tips->SetAnchors(place, place);
  view.tips->SetAnchoredPosition({0, 0});
  view.tipsText->SetText(Format("{0:P0}", share));
  // Takes the text just set on the marker, so the sentence and the marker show the same rounded
  // figure.
  view.encouragement->SetText(Format(Tr("71004007040"), view.tipsText->GetText()));
}

void SelfTestNode::ShowReport() {
  HOTFIX();
  // Until the server has kept the report there is none to show: it comes when it does.
  if (ownReport) {
    // ReportSelf takes this flag back and calls ShowReport again when the reply is in. If the
    // submission is already on its way, SendOwnReport returns at once and only the flag is new.
    isReportAwaited = true;
    return SendOwnReport();
  }
  ReportPanl->SetActive(true);
  homeFooter->SetActive(true);
  UIUtils::DelayExecuteAction(this, kSecondsBeforeHidingTest, [this] {
    AnswerPanl->SetActive(false);
    ReslovePanl->SetActive(false);
  });
}

void SelfTestNode::CloseReport() {
  HOTFIX();
  for (const Ref<SceneObject>& page : {ReportPanl, AnswerPanl, ReslovePanl}) page->SetActive(false);
}

void SelfTestNode::ReportHistory() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(protocol::RequestHistoryEvaluation_C2S());
}

void SelfTestNode::CreateHistoryItem(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  const auto& entries = message.requesthistoryevaluation().historyevaluationbean();
  NoHaveHistory->SetActive(entries.empty());
  const std::vector<Ref<SceneObject>> rows = HistoryRoot->Children();
  // Index 0 is skipped, so the root's first child survives each refresh. The rows were copied into
  // a list of their own, so destroying them does not disturb the loop.
  for (size_t i = 1; i < rows.size(); ++i) rows[i]->Destroy();
  for (const protocol::HistoryEvaluationBean& entry : entries) {
    const Ref<ReportHistoryItem> row = Instantiate(ReportHistoryItemPre, HistoryRoot);
    row->node = this;
    row->Init(entry);
  }
  History->SetActive(true);
}

// Leaves isSelf alone: it is false when no submission is under way, and ReportSelf then puts the
// reply in the history view. Only reportid carries a value; the reading's texts go out empty.
void SelfTestNode::Report(int report) {
  HOTFIX(report);
  protocol::ReportEvaluationSelfTest_C2S request;
  protocol::EvaluationInfo& info = *request.mutable_evaluationinfo();
  info.set_currentjoint("");
  info.set_usedtime("");
  info.set_speed("");
  info.set_readmake("");
  request.set_position("");
  request.set_reportid(report);
  MessageProcessor::SendHttpMessage(request);
}

void SelfTestNode::FillSharePicture(const protocol::ReportEvaluationSelfTest_S2C& report) {
  HOTFIX(report);
  const protocol::EvaluationInfo& info = report.evaluationinfo();
  shareTitle->SetText(info.currentjoint());
  shareMin->SetText(info.usedtime());
  shareSpeed->SetText(info.speed());
  shareReadtext->SetText(info.readmake());
  PlaceMarker(shareBeyond, Surpassed(report.position()));
}

void SelfTestNode::OpenExam() {
  HOTFIX();
  NodeManager::OpenNode("VSRTAuthenticationNode");
}

void SelfTestNode::ShareBtnClick() {
  HOTFIX();
  if (!shownReport) return;
  // The panel has to be active before Share starts, since the card is laid out during the frame
  // that Share waits for.
  sharePanel->SetActive(true);
  FillSharePicture(*shownReport);
  StartRoutine(Share());
}

Routine SelfTestNode::Share() {
  HOTFIX_ROUTINE();
  // A frame to lay the card out once it shows, which the capture then takes at the frame's end.
  co_await NextFrame();
  UIUtils::PrintScreenLocal(shareCard,
                            {this,
                             [this](const Picture& picture) {
                               // Hidden only once the picture is in hand; any earlier and the card
                               // would be gone before the capture.
                               sharePanel->SetActive(false);
                               ShareManager::Instance()->OpenSharePanelForImage("", Texture::Create(picture));
                             }},
                            Vec2(kSharePictureMargin));
}
