/*
 * Runs the daily report from request to closing. `Open` sends for the report, `ShowReport` stores
 * the answer in `report` and fills the page from it, and then asks for the abilities, which
 * `ShowRadar` draws. The loading, failed and loaded objects tell how far this has come, and
 * `loaded` also keeps the page from being filled twice. Sharing builds a link from the stored
 * report and the first advice kept in `Prefs`. `Close` clears the task screens and tells the other
 * parts of the training that the report is done.
 */
#include "training/report/task_report_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/media/audio_manager.h"
#include "core/platform/share_manager.h"
#include "core/reading/reader_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/text_utils.h"
#include "core/user_info_model.h"
#include "engine/base/random.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "training/plan/promote_panl.h"
#include "training/reminders/today_remind_node.h"
#include "training/report/ability_analysis_node.h"
#include "training/report/brain_chart.h"
#include "training/report/report_rules.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "widgets/rankings/rank_info_item.h"

using namespace protocol;

REFLECT(TaskReportNode, Node, loadingState, failedState, loaded, shareBtn, hightScore, analysis, readAbility, addDay,
        runingDay, readTime, inferiorQuestion, trainSuggest, readText, arrowIcon, roundBg, readIcon, readColors,
        weekItems, hightScoreItemPfb, abilityAnalysisItem, advantage, inferior, suggestTrainItem, selfRankInfoItem,
        rankInfoItemPfb, RequestReport, ShareBtnClick, OpenReminder, OpenRanking, GoTrain)

namespace {

constexpr int kLeadersShown = 4, kSuggestions = 2;
constexpr const char* kFirstReportSound = "ReportSound";

std::string UserId() { return UserInfoModel::Instance()->UserId(); }
/// Keeps the first advice that the user was ever given, for the shared page.
std::string InferiorDescribesKey() { return "InferiorDescribes" + UserId(); }

void Roll(const Ref<Text>& label, double figure) {
  TextUtils::NumRollAnimation(label, static_cast<float>(figure), "{0:F0}");
}

// A profession without a case of its own gets the student's list. The result refers into `model`,
// which has to outlive it.
const std::string& AdviceIdsOf(const DailyReportModel& model) {
  switch (UserInfoModel::Instance()->GuideProfession()) {
    case WORKER: return model.dailyInferiorityWork;
    case AGE_12_DOWN: return model.dailyInferiority12;
    default: return model.dailyInferiorityStudent;
  }
}

// Shuffles before cutting, so that "a;b;c" can give any two of the three, in either order. They
// are translated only after the cut, then joined and set into one sentence.
std::string SuggestionOf(const DailyReportModel& model) {
  std::vector<std::string> advice = Split(model.dailyAdvise, ";");
  Random::Shared().Shuffle(advice);
  // The `min` matters when there is less advice than wanted: resizing one text to two would add an
  // empty one to the sentence.
  advice.resize(std::min<size_t>(advice.size(), kSuggestions));
  for (std::string& text : advice) text = Tr(text);
  return Format(Tr("31017000680"), Join(advice, "、"));
}

// `valueOf` can be a getter of the message or `std::identity` for plain values, since
// `std::invoke` takes both. Games 4, 7 and 9 become "4,7,9".
std::string CommaList(const auto& items, const auto& valueOf) {
  std::vector<std::string> texts;
  for (const auto& item : items) texts.push_back(ToString(std::invoke(valueOf, item)));
  return Join(texts, ",");
}

// Puts what the shared page needs into the query. `GameIds`, `AbilitiesTypes` and
// `AbilityDescribe` are made from the same entries in the same order, so the second item of each
// belongs to the second play. Keep them in step when the entries are filtered or sorted.
std::string ShareAddress(const RequestTaskReport_S2C& report) {
  const auto user = UserInfoModel::Instance();
  const std::pair<const char*, std::string> fields[] = {
      {"SerialNumber", user->SerialNumber()},
      {"AddDay", ToString(report.cumulativetraindays())},
      {"RuningDay", ToString(report.seriestraindays())},
      {"ReadTime", ToString(report.readtime())},
      {"GameIds", CommaList(report.abilitydescribe(), &AbilityDescribe::gameid)},
      {"BoolList", CommaList(report.weekrecord(), std::identity())},
      {"AbilitiesTypes", CommaList(report.abilitydescribe(), &AbilityDescribe::ability)},
      {"AbilityDescribe", CommaList(report.abilitydescribe(), &AbilityDescribe::scale)},
      {"PlanType", ToString(user->PlanType())},
      {"GuideProfession", GuideProfession_Name(user->GuideProfession())},
      {"InferiorDescribesIds", Prefs::GetString(InferiorDescribesKey())}};
  std::vector<std::string> query;
  // Only the values are escaped, so that an "&" or "=" inside one can't be taken for the start of
  // another field. The names are fixed words that need none of it.
  for (const auto& [name, value] : fields) query.push_back(Format("{0}={1}", name, UrlEscape(value)));
  const AppSettings& settings = AppSettings::Current();
  // Without a `shareHost` setting the link leads to the game server's own address.
  return settings.Get("shareHost", settings.serverUrl) + "/#/ReadingTrainingSharing?" + Join(query, "&");
}

}  // namespace

void TaskReportNode::OpenReport(bool isCloseLastNode) {
  HOTFIX_STATIC(isCloseLastNode);
  if (NewGuideManager::Instance()->IsFinishNewGuide()) {
    NodeManager::OpenNode<TaskReportNode>(true, isCloseLastNode);
  } else {
    NodeManager::OpenNode<AbilityAnalysisNode>(true, isCloseLastNode);
  }
}

// Sends nothing itself, but ties the answers to their handlers for the requests that `Open` and
// `RequestReport` make. The failure handler belongs to the report's request alone; a failed
// request for the abilities does not come here.
void TaskReportNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_TASK_REPORT_S2C, &TaskReportNode::ShowReport);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_TASK_OBTAIN_ABILITY_S2C, &TaskReportNode::ShowRadar);
  MessageRoutes::ResultOf(REQUEST_TASK_REPORT_C2S).failed.Add(this, [this] {
    loadingState->SetActive(false);
    failedState->SetActive(true);
  });
  AccountHooks::Current().musicGuideStatus.Add(this, &TaskReportNode::PlaySoundStatus);
  ReadDate();
}

void TaskReportNode::Open() {
  HOTFIX();
  Node::Open();
  RuntimeTool::SendMessageRequestUserAction(ACTION_REPORT_MUSIC_GUIDE);
  RequestReport();
}

// Used for the first request and for another try after a failure. The loading sign appears only
// while there is no report on the page, so a loaded page is never covered by it.
void TaskReportNode::RequestReport() {
  HOTFIX();
  failedState->SetActive(false);
  loadingState->SetActive(!loaded->IsActiveSelf());
  MessageProcessor::SendHttpMessage(REQUEST_TASK_REPORT_C2S);
}

void TaskReportNode::PlaySoundStatus(bool isFinish) {
  HOTFIX(isFinish);
  AudioManager::Instance()->PlayTempSound(isFinish ? "ReportFinishSound" : kFirstReportSound);
}

// Picks one reader for the day and dresses the page in its name, icon and colour. The pick is
// stored for each user, so opening the report again on the same day shows the same reader.
void TaskReportNode::ReadDate() {
  HOTFIX();
  const std::string indexKey = UserId() + "TaskReportID";
  const int modes = static_cast<int>(readColors.size());
  // `IsChangeDay` has to come first, because it also stores today. Were the key looked up first, a
  // user without one would skip that call, and the next opening would pick anew on the same day.
  if (IsChangeDay(UserId() + "TaskReport") || !Prefs::HasKey(indexKey))
    Prefs::SetInt(indexKey, Random::Shared().Range(0, modes));
  // A stored index can be too high if there are fewer colours now: 5 with three colours becomes 2.
  const int index = std::clamp(Prefs::GetInt(indexKey), 0, modes - 1);
  // The label's own text is the template, and its placeholder is gone once this has run, so this
  // must be done once for each label. Readers are counted from 1 and colours from 0, hence the
  // `index + 1`.
  readText->SetText(Format(readText->GetText(), ReaderManager::GetReaderName(index + 1) + "阅读器"));
  readIcon->SetSprite(ReaderManager::GetReaderIcon(index + 1));
  roundBg->SetColor(readColors[index]);
}

void TaskReportNode::ShowReport(const Msg_S2C& msg) {
  HOTFIX(msg);
  // A further answer is dropped whole. The lists below are built by adding instances, so filling
  // the page again would show every row twice.
  if (loaded->IsActiveSelf()) return;
  report = msg.requesttaskreport();
  loadingState->SetActive(false);
  loaded->SetActive(true);
  // The share link is built from `report`, which is stored by now.
  shareBtn->SetActive(true);
  // The radar has a message of its own, and its answer arrives later in `ShowRadar`; nothing below
  // waits for it.
  MessageProcessor::SendHttpMessage(REQUEST_USER_TASK_OBTAIN_ABILITY_C2S);

  // The arrow compares with earlier figures, so both keys carry the user's id to keep accounts on
  // one device apart.
  SaveStatus("TaskReportAbilityNum" + UserId(), report.readabilityvalue(), "LastTaskReportAbilityNum" + UserId(),
             arrowIcon);
  // A figure that is no number rolls to 0.
  Roll(readAbility, TryParseDouble(report.readabilityvalue()).value_or(0));
  Roll(addDay, report.cumulativetraindays());
  Roll(runingDay, report.seriestraindays());
  Roll(readTime, report.readtime());
  InitRankingList(report.rankingrecord());
  TottleTrainingResult();
  TrainNewHightScore();
  InitAnalysise();
}

void TaskReportNode::ShowRadar(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestUserTaskObtainAbility_S2C& census = msg.requestusertaskobtainability();
  abilityAnalysisItem->InitAbilityInfo(census.censusability(), census.abilitytotal());
}

void TaskReportNode::InitRankingList(const RankingRecord& ranking) {
  HOTFIX(ranking);
  selfRankInfoItem->InitSelfData(ranking.yourselfnum(), ranking.youselfrank(), RANKING_CONTINUOUS_TRAIN);
  // Ten leaders give four rows and two give two. The place shown is the position in the list, from
  // 1, so the list must arrive in order.
  for (int i = 0; i < std::min(ranking.rankinglist_size(), kLeadersShown); ++i)
    Instantiate(rankInfoItemPfb)->Init(ranking.rankinglist(i), i + 1, RANKING_CONTINUOUS_TRAIN);
}

void TaskReportNode::TottleTrainingResult() {
  HOTFIX();
  // Stops at the shorter of the record and the cells, so further cells stay as they were laid out.
  for (int i = 0; i < std::min<int>(report.weekrecord_size(), weekItems.size()); ++i) {
    // The first day has none before it in the record and so never gets a band.
    weekItems[i]->InitData(report.weekrecord(i), i > 0 && report.weekrecord(i - 1));
    // Shows only what follows the last dash: "3-14" becomes "14". The dates may be fewer than the
    // days, and a cell without one keeps its text.
    if (i < report.weekdays_size()) weekItems[i]->SetDayTxt(Split(report.weekdays(i), "-").back());
  }
}

void TaskReportNode::TrainNewHightScore() {
  HOTFIX();
  auto models = NewGuideManager::Instance()->DailyReportDic();
  hightScore->SetActive(!report.abilitydescribe().empty());
  for (const AbilityDescribe& entry : report.abilitydescribe())
    Instantiate(hightScoreItemPfb)->InitData(entry, Tr(models[entry.ability()].gameName));
}

// Without any play the whole section is hidden and the rest is skipped. With plays of just one
// ability, the best play is also the weakest, so both lines name the same ability.
void TaskReportNode::InitAnalysise() {
  HOTFIX();
  const auto found = FindBestAndWeakest({report.abilitydescribe().begin(), report.abilitydescribe().end()});
  analysis->SetActive(found.has_value());
  if (!found) return;
  auto models = NewGuideManager::Instance()->DailyReportDic();
  // Both are references into the local `models`, which must stay in scope while they are used.
  const DailyReportModel &best = models[found->best.ability()], &weakest = models[found->weakest.ability()];
  advantage.Show(Tr(best.gameName), best.id);
  inferior.Show(Tr(weakest.gameName), weakest.id);

  // Picked once and then used twice, so that the advice stored on the first report is the one the
  // user reads there. Later reports show new picks but leave the stored one alone.
  const std::string adviceId = PickTextId(AdviceIdsOf(weakest));
  if (!Prefs::HasKey(InferiorDescribesKey())) Prefs::SetString(InferiorDescribesKey(), adviceId);
  inferiorQuestion->SetText(Tr(adviceId));
  trainSuggest->SetText(SuggestionOf(weakest));
  suggestTrainItem->InitData(found->weakest.gameid());
}

void TaskReportNode::ShareBtnClick() {
  HOTFIX();
  const std::string address = ShareAddress(report);
  if (RuntimeTool::IsTestChannel()) LogUtils::Log("url:" + address);
  ShareManager::Instance()->OpenSharePanelForUrl(ConstantUtils::ShareTaskReport, Tr("31030000060"), address,
                                                 Tr("31030000070"));
}

void TaskReportNode::OpenReminder() {
  HOTFIX();
  NodeManager::OpenNode<TodayRemindNode>();
}

void TaskReportNode::OpenRanking() {
  HOTFIX();
  AssessmentHooks::Current().openRankings(RankingTab::ContinueTrain);
}

// The tab is selected before its panel is looked up, and the scrolling is left out if there is no
// panel. `Close` comes last and looks the panel up again for the guide.
void TaskReportNode::GoTrain() {
  HOTFIX();
  HomeScreen::SelectTab(HomeScreen::kPlanTab);
  if (const auto planTab = PromotePanl::Find()) planTab->ScrollToGames();
  Close();
}

// The screens left open underneath go first, then the report itself, and only then are the
// messages sent and the plan's guide shown.
void TaskReportNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  CloseTaskScreens();
  Node::Close(isActiveClose);
  // Otherwise the sound that `PlaySoundStatus` starts for an unfinished guide could play on after
  // the page is gone.
  AudioManager::Instance()->StopTargetTempSound(kFirstReportSound);
  RuntimeTool::SendMessageUserAction(ACTION_REPORT_MUSIC_GUIDE);
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_NOVICE_GUIDE);
  MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S);
  MembershipHooks::Current().dailyReportClosed();
  if (const auto planTab = PromotePanl::Find()) planTab->ShowNewGuide();
}
