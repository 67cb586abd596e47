/*
 * Shows the results of one reading and leads the reader onward. Show keeps a copy of the summary,
 * fills the texts and charts from it and from the server's reply, and then starts Reveal, which
 * animates the dials from that same copy. In a training, Open also requests the day's task; the
 * reply fills todayTask, which NextOrFinishClick uses to choose between the next task and the
 * day's report. ShareLink reads back what Show has stored in mgrams, MorePercent and tipsText, so
 * Show has to run before sharing.
 */
#include "reading/report/read_page_settle_node.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/constant_utils.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/training_hooks.h"
#include "core/platform/share_manager.h"
#include "core/reading/reader_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/common_popup_node.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/base/log.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/protocol/durations.h"
#include "util/app_settings.h"
#include "util/json_utils.h"
#include "widgets/chart/broken_line_diagram.h"
#include "widgets/chart/broken_line_image.h"
#include "widgets/plan/train_progress_group.h"
#include "widgets/rankings/rank_info_item.h"

using namespace protocol;

REFLECT(ReadPageSettleNode, Node, topDial, averageDial, mSlider, mSliderText, allTimeText, focusTimeText,
        mInterruptText, mHisTorySpeed, tipsText, mMorePlayers, finishText, mBrokenLineDiagram, mBrokenLineDistionm,
        mLineImAgeAni, tips, readingTimeRankContent, rankInfoItemPar, trainContent, historyColumns, mOnTotalDuration,
        mOnDurationFocus, mExpression, revealed, selfRankInfoItem, rankInfoItemPfb, trainProgressGroup,
        NextOrFinishClick, ShareBtnClick, OpenRanking, ExplainPercentage, PickExpression)

namespace {

constexpr int kHistoryLength = 7, kRankingRows = 4;
constexpr float kWipeSeconds = 0.55f, kDialSeconds = 0.51f, kFadeSeconds = 0.25f;
constexpr float kPickedScale = 1.25f;
/// A bar that stands for next to nothing is still seen.
constexpr float kLeastBar = 0.04f;

bool IsTraining() { return ReaderManager::Instance()->readerType == ReadingType::ReaderTraining; }

// Text that is no number counts as 0, and a number is held within 0 and 1, so the result can serve
// directly as an anchor or a percentage.
float Fraction(const std::string& text) { return Clamp01(TryParseDouble(text).value_or(0)); }

// The cast comes before the division, so 30 of 120 gives 0.25 and not 0. A whole of zero gives 0
// instead of a division by zero.
float Share(int part, int whole) { return whole > 0 ? Clamp01(static_cast<float>(part) / whole) : 0; }

}  // namespace

void ReadPageSettleNode::Open() {
  HOTFIX();
  Node::Open();
  trainContent->SetActive(IsTraining());
  readingTimeRankContent->SetActive(ReaderManager::Instance()->readerType == ReadingType::ReaderFree);
  if (!IsTraining()) return;
  // The handler is registered before the request is sent, so the reply cannot arrive unheard.
  MessageRoutes::ReplyTo(REQUEST_ABILITY_TRAINING_S2C).Add(this, &ReadPageSettleNode::RequestAbilityTrainingS2C);
  MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S);
}

void ReadPageSettleNode::Show(const ReadingSummary& reading, const RequestReaderSettle_S2C& reply) {
  HOTFIX(reading, reply);
  summary = reading;
  SetSliderValue(summary.progress);
  SetAllTimer();
  topDial.label->SetText(Format("{0}<size=28>字/分钟</size>", summary.highestSpeed));
  averageDial.label->SetText(Format("{0}<size=28>字/分钟</size>", summary.averageSpeed));
  SetBrokenLineDiagram({reply.historyaveragespeed().begin(), reply.historyaveragespeed().end()});
  SetBrokenLineDiagramDistion(reply);
  SetRanking(reply.rankingrecord());

  // The longest total of the whole history is the common scale of the columns: with totals of 600
  // and 1200 seconds, the bars for total time reach 0.5 and 1.
  int longest = 0;
  for (const HistoryReadTime& earlier : reply.historytimechange()) longest = std::max(longest, earlier.totaltime());
  // The smaller count is the limit, so neither the reply nor the columns are read past their end.
  // Columns without a record are left as they are.
  for (int i = 0; i < std::min<int>(reply.historytimechange_size(), historyColumns.size()); ++i)
    SetCylinderChart(i, longest, reply.historytimechange(i).absorbedtime(), reply.historytimechange(i).totaltime());
  StartRoutine(Reveal());
}

// The label reads the value back from the slider, so the two agree. A progress of 0.734 gives
// 73.4%, while a full 1 drops the decimal and gives 100%.
void ReadPageSettleNode::SetSliderValue(float value) {
  HOTFIX(value);
  mSlider->SetValue(value);
  mSliderText->SetText(ToString(mSlider->GetValue() * 100, mSlider->GetValue() == 1 ? "F0" : "F1") + "%");
}

void ReadPageSettleNode::SetAllTimer() {
  HOTFIX();
  allTimeText->SetText(protocol::DurationText(summary.totalSeconds));
  focusTimeText->SetText(protocol::DurationText(summary.longestFocusSeconds));
  mInterruptText->SetText(ToString(summary.interruptions));
}

// Aligns the speeds to the right in seven places, the latest entry last. Two speeds, 200 and 240,
// become 0, 0, 0, 0, 0, 200, 240; of ten speeds the first three are dropped. ShareLink later sends
// the same padded list.
void ReadPageSettleNode::SetBrokenLineDiagram(const std::vector<int>& mgram) {
  HOTFIX(mgram);
  mgrams.assign(kHistoryLength, 0);
  std::copy_n(mgram.rbegin(), std::min(mgram.size(), mgrams.size()), mgrams.rbegin());
  mBrokenLineDiagram->values.assign(mgrams.begin(), mgrams.end());
  mBrokenLineDiagram->axisYMax = std::ranges::max(mgrams);
  mBrokenLineDiagram->CreateDiagram();
  mHisTorySpeed->SetText(ToString(summary.averageSpeed));
}

void ReadPageSettleNode::SetBrokenLineDiagramDistion(const RequestReaderSettle_S2C& s2C) {
  HOTFIX(s2C);
  std::vector<Vec2>& points = mBrokenLineDistionm->allPoints;
  // The configured points are framed by (0, 0) and (1, 0), so the curve starts and ends on the
  // base line. Assigning the list also discards the points of an earlier call.
  points = {{0, 0}};
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::NormalDistributionZ_Chart))
    points.emplace_back(TryGetFloat(row, "XAxisValue"), TryGetFloat(row, "YAxisValue"));
  points.emplace_back(1, 0);
  mBrokenLineDistionm->width = mBrokenLineDistionm->height = 1;
  mBrokenLineDistionm->MarkDirty();

  // Equal lower and upper anchors pin the tip to one point of its parent: 0.5 and 0.8 put it at
  // half the width and four fifths of the height.
  const Vec2 place(Fraction(s2C.xaxisvalue()), Fraction(s2C.yaxisvalue()));
  tips->SetAnchors(place, place);
  // The raw text is kept for the share link, while the label shows it rounded to a whole
  // percentage.
  MorePercent = s2C.scale();
  tipsText->SetText(Format("{0:P0}", Fraction(MorePercent)));
  mMorePlayers->SetText(Format(Tr("31008000090"), tipsText->GetText()));
}

// Old rows are removed first, so a repeated call does not pile them up. Each row's number is its
// position in the list, counted from 1, so the list has to arrive in the order of the ranks.
void ReadPageSettleNode::SetRanking(const RankingRecord& record) {
  HOTFIX(record);
  selfRankInfoItem->InitSelfData(record.yourselfnum(), record.youselfrank(), RANKING_READ_TIME);
  rankInfoItemPar->DestroyChildren();
  for (int i = 0; i < std::min(record.rankinglist_size(), kRankingRows); ++i)
    Instantiate(rankInfoItemPfb, rankInfoItemPar)->Init(record.rankinglist(i), i + 1, RANKING_READ_TIME);
}

// Here allTime is the longest total in the history, not this column's own; CurentTime is the
// column's total and Duration its absorbed part. Both bar lists need an entry for each column that
// is drawn, or at() throws.
void ReadPageSettleNode::SetCylinderChart(int index, int allTime, int Duration, int CurentTime) {
  HOTFIX(index, allTime, Duration, CurentTime);
  const auto raise = [allTime](const Ref<SceneObject>& bar, int seconds) {
    bar->SetActive(true);
    // The upper anchor sets the height as a share of the parent: 300 of 1200 seconds reaches 0.25,
    // and 0 seconds still gets 0.04.
    bar->SetAnchorMax({bar->AnchorMax().x, std::max(Share(seconds, allTime), kLeastBar)});
  };
  raise(mOnTotalDuration.at(index), CurentTime);
  raise(mOnDurationFocus.at(index), Duration);
}

// The wipe is awaited before anything else moves. The dials are not awaited, so they turn while
// the cards begin to fade in, and each card waits for the one before it.
Routine ReadPageSettleNode::Reveal() {
  HOTFIX_ROUTINE();
  co_await Tween::Fill(mLineImAgeAni, 0, kWipeSeconds);
  TurnDial(topDial, summary.highestSpeed);
  TurnDial(averageDial, summary.averageSpeed);
  for (const Ref<SceneObject>& card : revealed) co_await Tween::Fade(card, 1, kFadeSeconds);
}

void ReadPageSettleNode::TurnDial(const Dial& dial, int speed) {
  // A dial is the upper half of a ring, and its needle points left at rest.
  const float share = Share(speed, summary.topOfScale);
  // For a speed of 300 on a scale to 1200 the share is 0.25, so the arc fills 0.125 of its ring
  // and the needle stands at 45 degrees. A speed at or above the top gives 0.5 and -90.
  Tween::Fill(dial.arc, share / 2, kDialSeconds);
  Tween::Rotate(dial.needle, 90 - 180 * share, kDialSeconds);
}

// Until this reply comes, todayTask stays empty and the button merely closes the page.
void ReadPageSettleNode::RequestAbilityTrainingS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  todayTask = msg.requestabilitytraining().todaytask();
  trainProgressGroup->InitProgress(*todayTask, true);
  finishText->SetText(todayTask->taskfinish() ? "查看今日报告" : "下一项训练");
}

void ReadPageSettleNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // The page goes first, so that the screen which slides back in is the one below it.
  const bool isFirst = std::exchange(IsOncePlay, false);
  if (isFirst && isActiveClose) onFinished();
  // Copied to a local because the call follows Node::Close, after which the members should no
  // longer be relied on.
  const Callback<> readOn = onReadOn;
  Node::Close(isActiveClose);
  if (isFirst && !isActiveClose) readOn();
}

void ReadPageSettleNode::NextOrFinishClick() {
  HOTFIX();
  if (IsLeaving()) return;
  // Taken before Close for use after it, when the node may be on its way out.
  const std::optional<TodayTask> next = todayTask;
  Close(true);
  // Outside a training, a detail page that is still open gets its data requested again, so that it
  // can take in the reading just finished.
  if (!IsTraining() && NodeManager::GetNode("ReaderDetailNode")) {
    const auto readers = ReaderManager::Instance();
    readers->RequestReaderDetailC2S(readers->readerID, ReadingType::ReaderFree);
  }
  if (!next) return;
  // The detail page is closed only when the day is done or a game comes next; for other tasks it
  // stays.
  if (next->taskfinish() || next->tasktype() == GAME_TYPE) {
    NodeManager::CloseNode("ReaderDetailNode", false);
  } else {
    // Stores 1 the first time and 2 from then on, since the key exists after the first write.
    Prefs::SetInt("IsOnceFinish", Prefs::HasKey("IsOnceFinish") ? 2 : 1);
  }
  if (next->taskfinish()) {
    TrainingHooks::Current().openReport(false);
  } else {
    TrainingHooks::Current().openTask(*next);
  }
}

// The times must split into three parts, or at() throws. Two keys differ from what they suggest:
// MaxAverageSpeedLarge is the highest of the seven charted averages, and MaxHightSpeedLarge is the
// top of the scale, not a speed that was reached.
std::string ReadPageSettleNode::ShareLink() const {
  std::vector<std::string> speeds, query;
  for (const int speed : mgrams) speeds.push_back(ToString(speed));
  // The link carries the times as a clock's hours, minutes and seconds.
  const auto total = Split(UIUtils::GetTimeStrToHMS(summary.totalSeconds), ":");
  const auto focus = Split(UIUtils::GetTimeStrToHMS(summary.longestFocusSeconds), ":");
  const std::pair<std::string, std::string> values[] = {{"SerialNumber", UserInfoModel::Instance()->SerialNumber()},
                                                        {"AverageSpeeds", Join(speeds, ",")},
                                                        {"CurAverageSpeed", ToString(summary.averageSpeed)},
                                                        {"MaxAverageSpeedLarge", ToString(std::ranges::max(mgrams))},
                                                        {"CurHightSpeed", ToString(summary.highestSpeed)},
                                                        {"MaxHightSpeedLarge", ToString(summary.topOfScale)},
                                                        {"Hours", total.at(0)},
                                                        {"Minute", total.at(1)},
                                                        {"Seconds", total.at(2)},
                                                        {"FocusHours", focus.at(0)},
                                                        {"FocusMinute", focus.at(1)},
                                                        {"FocusSeconds", focus.at(2)},
                                                        {"Interrupt", ToString(summary.interruptions)},
                                                        {"MorePercent", MorePercent},
                                                        {"MorePercentTipsText", tipsText->GetText()}};
  // Values are escaped because some hold commas or a percent sign, which have a meaning of their
  // own in a link.
  for (const auto& [key, value] : values) query.push_back(key + "=" + UrlEscape(value));
  const AppSettings& settings = AppSettings::Current();
  // Without a shareHost setting the server's own address is used. The query follows the #, so it
  // belongs to the fragment, which a browser does not send to the host.
  return settings.Get("shareHost", settings.serverUrl) + "/#/SettlementSharing?" + Join(query, "&");
}

void ReadPageSettleNode::ShareBtnClick() {
  HOTFIX();
  if (RuntimeTool::IsTestChannel()) EngineLog::Error("阅读结算分享链接：" + ShareLink());
  ShareManager::Instance()->OpenSharePanelForUrl(ConstantUtils::ShareDataStatistics, Tr("31030000060"), ShareLink(),
                                                 Tr("31030000070"));
}

void ReadPageSettleNode::OpenRanking() {
  HOTFIX();
  AssessmentHooks::Current().openRankings(RankingTab::ReadingTime);
}

void ReadPageSettleNode::ExplainPercentage() {
  HOTFIX();
  CommonPopupNode::OpenCommonPopupNode(CommonPopupType::OverrunPercentage_Reading_Speed);
}

// Every expression gets a new tween, so the one picked before shrinks back as the new one grows.
// The choice is not stored.
void ReadPageSettleNode::PickExpression(int index) {
  HOTFIX(index);
  for (int i = 0; i < std::ssize(mExpression); ++i)
    Tween::Scale(mExpression[i], i == index ? kPickedScale : 1, kFadeSeconds).Ease(Ease::OutBack);
}
