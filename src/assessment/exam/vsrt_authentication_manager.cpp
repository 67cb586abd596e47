/*
 * Keeps the position in a running exam paper and delivers its answers to the server. Init loads
 * the question bank and resets the position; CalculateNextType then steps through a part's
 * articles and on to the next part, drawing a random text series and topic series on the way, and
 * QuestionsOf turns position and draws into a list. Queries filter the bank afresh by question set
 * and language. Answer pages go through a separate queue with one request under way at a time.
 * Loss of focus is timed too, and too long an absence raises an event.
 */
#include "assessment/exam/vsrt_authentication_manager.h"

#include <set>

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/constants/id.h"
#include "core/ui_utils.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/log_utils.h"
#include "zorl/core/event.h"

using Zorl::CoreModule::Event;

REFLECT(VSRTAuthenticationManager, HotFixBaseInheritMono, Init, RebackDefault, CalculateNextType)

namespace {

/// The seconds that a candidate may spend outside the app.
constexpr double kMaxLockTime = 5;

/// How long a lost page of answers waits before it is sent again.
constexpr float kSecondsBeforeResending = 3;

/// Series are numbered from 1, without gaps.
int DrawSeries(size_t count) { return Random::Shared().Range(1, static_cast<int>(count) + 1); }

}  // namespace

Ref<VSRTAuthenticationManager> VSRTAuthenticationManager::Instance() {
  return SceneSingleton<VSRTAuthenticationManager>();
}

std::string VSRTAuthenticationManager::GetLanguageTypeName(protocol::VsrtExamLanguage vsrtExamLanguage,
                                                           bool isTransChinese) {
  if (vsrtExamLanguage == protocol::CHINESE) return Tr(isTransChinese ? "81001002760" : "81001002800");
  return vsrtExamLanguage == protocol::ENGLISH ? Tr("81001002770") : "";
}

void VSRTAuthenticationManager::OnCreate() {
  Event::Subscribe(ID::ApplicationFocusChanged, this, &VSRTAuthenticationManager::OnApplicationFocus);
  MessageRoutes::ResultOf(protocol::REPORT_USER_JOIN_VSRT_EXAM_C2S).succeeded.Add(this, [this](const auto& result) {
    // An id that can't be read as a number becomes 0, so the previous sitting's id doesn't stay in
    // place.
    serverUseId = TryParseLong(result.params()).value_or(0);
  });
  ResultRoute& reports = MessageRoutes::ResultOf(protocol::REPORT_USER_VSRT_EXAM_ANSWER_C2S);
  reports.succeeded.Add(this, [this](const auto&) { OnReportAnswered(); });
  // A refused page is logged and then dropped as if accepted; kept at the front, it would hold up
  // the pages behind it.
  reports.refused.Add(this, [this](const auto& result) {
    LogUtils::LogError(Format("答题记录被拒绝：{0}", protocol::ErrorCode_Name(result.errorcode())));
    OnReportAnswered();
  });
  reports.failed.Add(this, &VSRTAuthenticationManager::OnReportFailed);
}

void VSRTAuthenticationManager::ReportAnswers(const protocol::ReportUserVsrtExamAnswer_C2S& report) {
  HOTFIX(report);
  unsentReports.push_back(report);
  // During the wait after a loss nothing is under way, so a new page triggers a send at once. What
  // goes out is still the lost page at the front, not the new one.
  if (!isReportOnItsWay) SendNextReport();
}

void VSRTAuthenticationManager::SendNextReport() {
  // This also lets the resend timer fire late: if a new page has already restarted the queue, the
  // timer's call does nothing.
  if (isReportOnItsWay || unsentReports.empty()) return;
  // Set before the call, so that a failure reported from inside it is still recognised by
  // OnReportFailed. The page stays at the front until it is answered.
  isReportOnItsWay = true;
  MessageProcessor::SendHttpMessage(unsentReports.front(), false, 0.5f);
}

void VSRTAuthenticationManager::OnReportAnswered() {
  if (!isReportOnItsWay || unsentReports.empty()) return;
  // Has to be cleared before SendNextReport, whose guard would otherwise stop the queue.
  isReportOnItsWay = false;
  unsentReports.pop_front();
  SendNextReport();
}

void VSRTAuthenticationManager::OnReportFailed() {
  // A refusal has already moved on; what is left was lost on the way, or never left for want of a network.
  if (!isReportOnItsWay) return;
  isReportOnItsWay = false;
  UIUtils::DelayExecuteAction(this, kSecondsBeforeResending, [this] { SendNextReport(); });
}

void VSRTAuthenticationManager::Init() {
  HOTFIX();
  curExampleEnum = EternalGameObject::Instance()->exampleTypeEnum;
  openCutToNum = 0;
  // The bank has to be loaded before RebackDefault, which counts series in it for its draws. Those
  // counts also filter by `curExampleEnum`, so that is set first.
  AnalyseJson();
  RebackDefault();
}

void VSRTAuthenticationManager::AnalyseJson() {
  HOTFIX();
  const Json& table = CommonConfigManager::GetCacheData(ConfigConstantUtils::VSRTSubjectConfig);
  if (table.is_null()) return LogUtils::LogError("VSRTSubjectConfig解析为空！！！");
  subLibrarysDic = ExampleModel::ReadBank(table);
}

void VSRTAuthenticationManager::RebackDefault() {
  HOTFIX();
  isExaming = false;
  curLanguageEnum = LanguageEnum::Chinese;
  curDimensionEnum = ExamTypeDimension::TextComprehension;
  curArticlesEnum = ExamArticlesType::XianDaiHanYuSanWen;
  articleIndex = 0;
  // The draws read the language, part and article set above. The text series comes first because
  // the number of topic series depends on it, and it is then saved for the words part.
  SetExamSEriesTxtTypeEnum();
  SetExamTopicSeriesTypeEnum(false);
  saveUseSeriesTxtEnum = curSeriesTxtEnum;
}

void VSRTAuthenticationManager::CalculateNextType() {
  HOTFIX();
  auto articles = GetArticleType(curDimensionEnum);
  // An article that isn't found counts as past the end, so the paper goes on to the next part.
  // With 3 articles, the one at place 1 gives 2; the one at place 2 gives 3, which is out of range
  // and becomes 0.
  const auto next = std::ranges::find(articles, curArticlesEnum, &VSRTArticleDate::article) - articles.begin() + 1;
  articleIndex = next < std::ssize(articles) ? static_cast<int>(next) : 0;
  if (articleIndex == 0) {
    const int nextPart = static_cast<int>(curDimensionEnum) + 1;
    // Compares a part's number with a count of parts, which relies on parts being numbered from 1
    // without gaps: with 4 parts in the bank, the step to 5 ends the paper.
    if (nextPart > GetExamTypeDimensionWithLanguage()) return Event::Invoke(ID::VSRTExamFinish, true);
    curDimensionEnum = ExamTypeDimension{nextPart};
    openCutToNum = 0;
    articles = GetArticleType(curDimensionEnum);
  }
  if (!articles.empty()) curArticlesEnum = articles[articleIndex].article;

  // KonwladgeTestExampleModelList reads this part under the None series, so no draw is needed.
  if (curDimensionEnum == ExamTypeDimension::KnowledgeSynthesisTest) return;
  const bool keepsText = curDimensionEnum == ExamTypeDimension::WordsToUnderstand;
  if (!keepsText) SetExamSEriesTxtTypeEnum();
  SetExamTopicSeriesTypeEnum(keepsText);
}

void VSRTAuthenticationManager::SetExamSEriesTxtTypeEnum() {
  HOTFIX();
  curSeriesTxtEnum = ExamSeriesTxtType{DrawSeries(CurrentArticle().Dc.size())};
}

void VSRTAuthenticationManager::SetExamTopicSeriesTypeEnum(bool isUnNeedRandom) {
  HOTFIX(isUnNeedRandom);
  const ExamSeriesTxtType text = isUnNeedRandom ? saveUseSeriesTxtEnum : curSeriesTxtEnum;
  // CurrentArticle returns a copy, so looking up a missing text series adds an empty entry to that
  // copy and not to the bank.
  curTopicSeriesEnum = ExamTopicSeriesType{DrawSeries(CurrentArticle().Dc[text].size())};
}

std::vector<VSRTArticleDate> VSRTAuthenticationManager::GetArticleType(ExamTypeDimension dimension) const {
  std::vector<VSRTArticleDate> articles;
  for (const ExampleModel& question : subLibrarysDic) {
    if (!IsInUse(question) || question.examTypeDimension != dimension) continue;
    auto article = std::ranges::find(articles, question.examArticlesType, &VSRTArticleDate::article);
    if (article == articles.end()) article = articles.insert(article, {question.examArticlesType, {}});
    article->Dc[question.examSeriesTxtType][question.examTopicSeriesType].push_back(question);
  }
  return articles;
}

int VSRTAuthenticationManager::GetDimensionCount() const {
  return static_cast<int>(GetArticleType(curDimensionEnum).size());
}

int VSRTAuthenticationManager::GetExamTypeDimensionWithLanguage() const {
  std::set<ExamTypeDimension> parts;
  for (const ExampleModel& question : subLibrarysDic) {
    if (IsInUse(question)) parts.insert(question.examTypeDimension);
  }
  return static_cast<int>(parts.size());
}

std::vector<ExampleModel> VSRTAuthenticationManager::KonwladgeTestExampleModelList() const {
  for (VSRTArticleDate& entry : GetArticleType(ExamTypeDimension::KnowledgeSynthesisTest)) {
    if (entry.article == ExamArticlesType::None) return entry.Dc[ExamSeriesTxtType::None][ExamTopicSeriesType::None];
  }
  return {};
}

std::vector<ExampleModel> VSRTAuthenticationManager::QuestionsOf(ExamTypeDimension dimension,
                                                                 ExamArticlesType article) const {
  // Has to match the choice in SetExamTopicSeriesTypeEnum, or a topic series would be drawn for
  // one text and looked up under another. If the paper began with text 2 and the current article
  // drew 3, the words part reads 2.
  const ExamSeriesTxtType series =
      dimension == ExamTypeDimension::WordsToUnderstand ? saveUseSeriesTxtEnum : curSeriesTxtEnum;
  std::vector<ExampleModel> questions;
  for (const ExampleModel& question : subLibrarysDic) {
    if (IsInUse(question) && question.examSeriesTxtType == series &&
        question.examTopicSeriesType == curTopicSeriesEnum && question.examTypeDimension == dimension &&
        question.examArticlesType == article)
      questions.push_back(question);
  }
  return questions;
}

bool VSRTAuthenticationManager::IsInUse(const ExampleModel& question) const {
  return question.exampleType == curExampleEnum && question.languageEnum == curLanguageEnum;
}

VSRTArticleDate VSRTAuthenticationManager::CurrentArticle() const {
  for (const VSRTArticleDate& entry : GetArticleType(curDimensionEnum)) {
    if (entry.article == curArticlesEnum) return entry;
  }
  return {};
}

void VSRTAuthenticationManager::OnApplicationFocus(bool hasFocus) {
  HOTFIX(hasFocus);
  if (!hasFocus) {
    loseFocusTime = Clock::RealTime();
    return;
  }
  // Exactly 5 seconds still passes. Without a recorded loss of focus there is nothing to measure,
  // and no event is raised.
  const bool stayedAway = loseFocusTime && Clock::RealTime() - *loseFocusTime > kMaxLockTime;
  if (stayedAway && !isEidt) Event::Invoke(ID::VSRTExamStatusUpdate, true);
  loseFocusTime.reset();
  // The typing mark excuses one absence, however long, and is used up by the return.
  isEidt = false;
}
