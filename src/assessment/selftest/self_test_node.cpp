/*
 * Runs the reading self-test from choosing a theme to reporting the score. Opening the screen asks
 * the server for the tests left and the user's identity, and the reply builds the theme lists.
 * Starting a test requests an article; its reply builds the questions with their explanations and
 * starts the clock. Ending the reading stops the clock and shows the questions, and submitting
 * scores the answers with the seconds counted and sends the report. Replies arrive through message
 * listeners, so the steps share their state through members such as second, contentJson,
 * cureenTest and questionItems.
 */
#include "assessment/selftest/self_test_node.h"

#include "assessment/selftest/self_test_score.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/json_utils.h"
#include "util/log_utils.h"
#include "widgets/chart/broken_line_image.h"

namespace {

constexpr const char* kThemes = "ReadingSelftestConfig";
constexpr const char* kArticles = "ReadingSelfArticleConfig";
constexpr const char* kQuestions = "ReadingSelftestTextIdConfig";
constexpr const char* kBands = "ReadingSelfTestPercentConfig";
constexpr int kNicknameWidth = 13;
constexpr float kSecondsBeforeQuota = 0.3f;
constexpr float kSpentAlpha = 0.5f;

}  // namespace

REFLECT(SelfTestNode, Node, homeFooter, SelectBtn, SelectBtnText, nickname, language, Content, time, NowQuestion,
        nowQuestionRoot, Settings, EnglishTog, EnglishMask, AnswerPanl, article, question, ReslovePanl, questionRoot,
        resolveRoot, ChineseTog, chineseGroup, englishGroup, themePrefab, questionPrefab, resolvePrefab, scroll,
        scrolls, commonAnimations, avatars, ReportPanl, LastTest, ShowLastTest, History, NoHaveHistory, HistoryRoot,
        historyTest, sharePanel, shareCard, thisTestSurpass, lastTestSurpass, historyTestSurpass, historyTestsurpass,
        shareTitle, shareMin, shareSpeed, shareReadtext, ReportHistoryItemPre, thisTest, lastTest, historyReport,
        beyond, shareBeyond, StartTest, EndReading, AskToLeave, Submit, TapEnglish, ReportHistory, ShowReport,
        CloseReport, ShareBtnClick, OpenExam)

void SelfTestNode::Init() {
  HOTFIX();
  Node::Init();
  // The send calls return no reply; each answer comes in through one of these listeners, so a
  // handler has to be registered before its request goes out.
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_SELF_TESTING_S2C, &SelfTestNode::CreateQuestion);
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_SET_SELF_TESTING_CONTENT_S2C,
                                              &SelfTestNode::SetSelfTestContent);
  MessageEventPoolManager::AddMessageListener(this, protocol::REPORT_EVALUATION_SELF_TEST_S2C,
                                              &SelfTestNode::ReportSelf);
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_HISTORY_EVALUATION_S2C,
                                              &SelfTestNode::CreateHistoryItem);
  MessageRoutes::ResultOf(protocol::REPORT_EVALUATION_SELF_TEST_C2S).failed.Add(this, &SelfTestNode::OwnReportFailed);
  SelectBtn->onClick.Add(this, &SelfTestNode::Select);
  for (const Ref<Image>& avatar : avatars) avatar->SetSprite(UserInfoModel::Instance()->simpleUserInfo.headSprite);
}

void SelfTestNode::Open() {
  HOTFIX();
  Node::Open();
  nickname->SetText(MiscUtils::ReduceStringToLength(UserInfoModel::Instance()->NickName(), kNicknameWidth));
  Send();
}

void SelfTestNode::Send() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(protocol::RequestSelfTesting_C2S());
}

void SelfTestNode::CreateQuestion(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  const protocol::RequestSelfTesting_S2C& reply = message.requestselftesting();
  // Every StartTest asks for this reply again, so without the clear the matching rows would pile
  // up and each theme would appear twice.
  userData.clear();
  for (const Json& row : CommonConfigManager::GetCacheData(kThemes))
    if (TryGetInt(row, "User", -1) == reply.useridentity()) userData.push_back(row);
  // MakeThemes reads the first row without a check, so an identity with no rows has to stop here.
  if (userData.empty()) return LogUtils::LogError("表里没有这个身份");

  ShowTestsLeft(reply.evaluationnum());
  MakeThemes(userData);
}

void SelfTestNode::ShowTestsLeft(int count) {
  HOTFIX(count);
  evaluationNum = count;
  SelectBtnText->SetText(Format("本月剩余测试次数：{0}", count));
  if (count == 0) SelectBtn->GetComponent<Graphic>()->SetAlpha(kSpentAlpha);
}

void SelfTestNode::MakeThemes(const std::vector<Json>& rows) {
  HOTFIX(rows);
  nowQuestionRoot->DestroyChildren();
  chineseGroup->Host()->DestroyChildren();
  englishGroup->Host()->DestroyChildren();
  chineseItems.clear();
  englishItems.clear();
  for (const Json& row : rows) {
    // Language 0 is Chinese and any other value English, including a row without the field, which
    // reads as -1.
    const bool isEnglish = TryGetInt(row, "Language", -1) != 0;
    const Ref<ToggleGroup>& group = isEnglish ? englishGroup : chineseGroup;
    std::vector<Ref<ThemeItem>>& items = isEnglish ? englishItems : chineseItems;
    const Ref<ThemeItem> item = Instantiate(themePrefab, group->Host());
    item->Init(TryGetString(row, "SubjectLanguage"), group);
    // The list is still empty only for the first theme of a language, so that one starts selected.
    // This has to run before the push_back below.
    item->toggle->SetIsOn(items.empty());
    item->index = TryGetInt(row, "SubjectMatter", -1);
    item->jsonData = row;
    items.push_back(item);
  }
  EnglishTog->SetActive(!englishItems.empty());
  EnglishMask->SetActive(englishItems.empty());
  int step = 0;
  // The guide lines come from the first row alone. Its GuideLanguage is a comma-separated list of
  // text ids, and each id becomes a line numbered from 1.
  for (const std::string& id : Split(TryGetString(rows.front(), "GuideLanguage"), ",")) {
    const Ref<SceneObject> line = Instantiate(NowQuestion, nowQuestionRoot);
    line->FindDescendant("step")->GetComponent<Text>()->SetText(ToString(++step));
    line->FindDescendant("text")->GetComponent<Text>()->SetText(Tr(id));
    line->SetActive(true);
  }
}

void SelfTestNode::TapEnglish() {
  HOTFIX();
  Toast("71004000070");
}

void SelfTestNode::Select() {
  HOTFIX();
  if (evaluationNum == 0) return Toast("本月测评机会已用完");
  Settings->SetActive(true);
}

void SelfTestNode::StartTest() {
  HOTFIX();
  // Without English themes the test is Chinese, whatever the toggle says.
  const bool isChinese = ChineseTog->IsOn() || englishItems.empty();
  language->SetText(isChinese ? "中文" : "英文");
  const std::vector<Ref<ThemeItem>>& items = isChinese ? chineseItems : englishItems;
  const auto chosen = std::ranges::find_if(items, [](const Ref<ThemeItem>& item) { return item->toggle->IsOn(); });
  if (chosen == items.end()) return LogUtils::LogError("没有选中的主题");
  // Kept on the node because the delayed Send below leads to MakeThemes, which destroys the theme
  // items while the test goes on. SubmitAnswer needs both values later.
  themeText = (*chosen)->Name();
  cureenTest = (*chosen)->jsonData;

  protocol::RequestSetSelfTestingContent_C2S request;
  request.set_theme((*chosen)->index);
  request.set_language(isChinese ? 0 : 1);
  MessageProcessor::SendHttpMessage(request);

  CloseReport();
  article->SetActive(true);
  question->SetActive(false);
  // The number of tests left is asked for again a moment after the test was requested, and the
  // settings stay open until then.
  UIUtils::DelayExecuteAction(this, kSecondsBeforeQuota, [this] {
    Settings->SetActive(false);
    Send();
  });
  Reset();
}

void SelfTestNode::SetSelfTestContent(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  const int articleId = ParseInt(message.requestsetselftestingcontent().articleid());
  const Json row =
      MiscUtils::MathJsonByIndex(CommonConfigManager::GetCacheData(kArticles), ToString(articleId), "ArticleId");
  if (row.is_null()) return LogUtils::LogError(Format("没有这篇文章：{0}", articleId));
  // Stored only once the article is found; SubmitAnswer refuses to score while this is null.
  contentJson = row;
  Content->SetText(Tr(TryGetString(row, "TestLanguage")));

  questionRoot->DestroyChildren();
  resolveRoot->DestroyChildren();
  questionItems.clear();
  // Counts only this article's questions, so titles start at the first one wherever its row stands
  // in the table. The question and its explanation share the number.
  int index = 0;
  for (const Json& asked : CommonConfigManager::GetCacheData(kQuestions)) {
    if (TryGetInt(asked, "TestId") != articleId) continue;
    const Ref<QuestionItem> item = Instantiate(questionPrefab, questionRoot);
    const Ref<ResolveItem> answer = Instantiate(resolvePrefab, resolveRoot);
    item->Init(asked, index);
    answer->Init(asked, index);
    // Select forwards each choice through this link, and SubmitAnswer follows it without a null
    // check, so every question needs its explanation.
    item->resolve = answer;
    item->Host()->SetActive(true);
    answer->Host()->SetActive(true);
    questionItems.push_back(item);
    ++index;
  }
  AnswerPanl->SetActive(true);
  homeFooter->SetActive(false);
  // A count still running from an earlier article would go on adding to the same second, and the
  // time would rise twice as fast.
  enumerator.Stop();
  enumerator = StartRoutine(CountSeconds());
}

// Never ends by itself; EndReading, LeaveTest or the next article stops it. Only whole waits
// count, so a stop after 2.9 seconds leaves 2.
Routine SelfTestNode::CountSeconds() {
  HOTFIX_ROUTINE();
  second = 0;
  time->SetText("0S");
  while (true) {
    co_await WaitSeconds(1);
    ++second;
    time->SetText(Format("{0}S", second));
  }
}

void SelfTestNode::EndReading() {
  HOTFIX();
  // Stopping the routine leaves second as it is, and that value is the reading time SubmitAnswer
  // scores. Time spent on the questions is not counted.
  enumerator.Stop();
  time->SetText("");
  article->SetActive(false);
  ReflushSlider(0);
  question->SetActive(true);
}

void SelfTestNode::AskToLeave() {
  HOTFIX();
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "要放弃这次测评吗？", 0, {this, [this] { LeaveTest(); }});
}

// Giving up sends no report; it only stops the clock and brings the footer back.
void SelfTestNode::LeaveTest() {
  HOTFIX();
  enumerator.Stop();
  AnswerPanl->SetActive(false);
  homeFooter->SetActive(true);
}

void SelfTestNode::Submit() {
  HOTFIX();
  const auto unanswered =
      std::ranges::find_if(questionItems, [](const Ref<QuestionItem>& item) { return item->Selectindex == -1; });
  // An empty question list also ends up here, and SubmitAnswer turns it away.
  if (unanswered == questionItems.end()) return SubmitAnswer();
  // Turns the first unanswered question into a scroll position that falls from 1 at the first
  // question. The third of eight gives 1 - 2/8 = 0.75. The cast keeps the division from being cut
  // to a whole number.
  const float place = 1 - static_cast<float>(unanswered - questionItems.begin()) / std::ssize(questionItems);
  // Confirming submits with gaps, which count as wrong; declining scrolls to the first unanswered
  // question.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "您还有题目没有做完确认提交么", 0,
                                  {this, [this] { SubmitAnswer(); }},
                                  {this, [this, place] { scroll->SetVerticalNormalizedPosition(place); }});
}

void SelfTestNode::SubmitAnswer() {
  HOTFIX();
  if (contentJson.is_null() || questionItems.empty()) return LogUtils::LogError("没有可以提交的题目");
  ReslovePanl->SetActive(true);
  // The answers are the test's end: the history and the next test are the reader's again.
  homeFooter->SetActive(true);
  ReflushSlider(1);
  const int correct = static_cast<int>(
      std::ranges::count_if(questionItems, [](const Ref<QuestionItem>& item) { return item->resolve->CheckResult(); }));
  // A reader who finishes before the first tick has 0 seconds, which is raised to 1 so that the
  // score never works with a zero time.
  second = std::max(second, 1);
  const SelfTestScore result = ScoreSelfTest({.articleLength = TryGetInt(contentJson, "ArticleLength"),
                                              .seconds = second,
                                              .correct = correct,
                                              .questions = static_cast<int>(questionItems.size()),
                                              .speedMax = TryGetInt(cureenTest, "SpeedMax", -1),
                                              .weight = TryGetString(cureenTest, "Weight")},
                                             CommonConfigManager::GetCacheData(kBands));

  // Uses the label StartTest wrote and the theme's shown name, so a Chinese test reports 中文, a
  // hyphen and that name.
  const std::string joint = language->GetText() + "-" + themeText;

  // Replaces the report of an earlier test with an empty one. Both references point into
  // ownReport, so filling them fills the stored message, and it has to be complete before
  // SendOwnReport is called.
  protocol::ReportEvaluationSelfTest_C2S& report = ownReport.emplace();
  protocol::EvaluationInfo& info = *report.mutable_evaluationinfo();
  info.set_currentjoint(joint);
  info.set_usedtime(result.usedTime);
  info.set_speed(result.speedText);
  info.set_readmake(result.readMake);
  report.set_position(result.position);
  isReportAwaited = false;
  SendOwnReport();
}

// Lights every step up to index and switches off the later ones: 0 leaves one lit, 1 leaves two.
// EndReading passes 0 and SubmitAnswer 1, while Reset turns them all off for a new test.
void SelfTestNode::ReflushSlider(int index) {
  HOTFIX(index);
  for (int step = 0; step < std::ssize(commonAnimations); ++step)
    commonAnimations[static_cast<size_t>(step)]->SetActive(step <= index);
}

void SelfTestNode::Reset() {
  HOTFIX();
  for (const Ref<ScrollView>& view : scrolls) view->SetNormalizedPosition({0, 1});
  for (const Ref<SceneObject>& step : commonAnimations) step->SetActive(false);
}
