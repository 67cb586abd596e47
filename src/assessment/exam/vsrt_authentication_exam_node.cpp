/*
 * Leads the candidate through the paper: a part's introduction, then its pages, each with an
 * article first where there is one. The manager holds the current part, article and progress; the
 * code here reads that state and shows what matches it. InitRefreshTopic picks the part, the part
 * picks the container of the current article, and the container starts either the article's clock
 * or the question page. When a page is done it reports through the exam node and calls MoveOn,
 * which begins the same path again. The end of the exam arrives as an event.
 */
#include "assessment/exam/vsrt_authentication_exam_node.h"

#include "assessment/exam/question_content.h"
#include "assessment/exam/vsrt_authentication_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "util/log_utils.h"
#include "widgets/time/timer.h"
#include "zorl/core/event.h"

REFLECT(CutToListeningTest, HotFixBaseInheritMono, intoBtn, timer, discribe, title, icons)
REFLECT(BilateralArticleContent, HotFixBaseInheritMono, clearTimeBtn, articleText, lineLeft, lineRight, scroll, timer)
REFLECT(ExamSubContentItem, HotFixBaseInheritMono, bilateralArticleContent, questionContent)
REFLECT(ExamContentItem, HotFixBaseInheritMono, examTypeDimension, examTypeDimensionTitle, progressPfb, progressParent,
        contentParent, examSubContentItemPfb)
REFLECT(VSRTAuthenticationExamNode, Node, cutToListeningTest, submitTips, examContentItems, finishExamTips,
        finishExamConfirmBtn)

using namespace protocol;
using Zorl::CoreModule::Event;

namespace {

/// The questions come this long after an article's time is up.
constexpr float kSecondsAfterArticle = 0.5f;
// A cap, not a required number: a shorter list is used whole, a longer one loses its tail.
constexpr size_t kMostKnowledgeQuestions = 25;

// The id is translated for the description, while the name is shown as the title just as it
// stands.
struct PartLook {
  const char* textId;
  const char* name;
};
/// By part, from 1.
constexpr PartLook kParts[] = {
    {"81001003100", "语篇理解"}, {"81001003110", "字词理解"}, {"81001003120", "听力测试"}, {"81001003130", "综合知识"}};

Ref<VSRTAuthenticationManager> Manager() { return VSRTAuthenticationManager::Instance(); }

}  // namespace

// The introduction.

void CutToListeningTest::OnCreate() {
  // The button and the end of the countdown lead to the same method, so waiting has the same
  // effect as clicking.
  intoBtn->onClick.Add(this, &CutToListeningTest::IntoBtnClick);
  timer->endAction = {this, [this] { IntoBtnClick(); }};
}

void CutToListeningTest::OPenCutToListeningPanl() {
  HOTFIX();
  const int part = static_cast<int>(Manager()->curDimensionEnum);
  // Parts count from 1 and the tables from 0: part 3 takes kParts[2] and lights icons[2] alone. A
  // number outside the table leaves the previous texts and icons, but the panel still opens and
  // counts down.
  if (part >= 1 && part <= std::ssize(kParts)) {
    const PartLook& look = kParts[part - 1];
    discribe->SetText(Tr(look.textId));
    title->SetText(look.name);
    for (int shown = 0; shown < std::ssize(icons); ++shown)
      icons[static_cast<size_t>(shown)]->SetActive(shown == part - 1);
  }
  // The panel is made active before its countdown starts, because IntoBtnClick ignores a call that
  // comes while the panel is inactive.
  Host()->SetActive(true);
  timer->ResetTimer(true);
}

void CutToListeningTest::IntoBtnClick() {
  HOTFIX();
  // A click and the end of the countdown can both arrive. The first one hides the panel, so the
  // second returns here and does not refresh the topic again.
  if (!Host()->IsActiveSelf()) return;
  timer->CloseTimer();
  GetComponentInParent<VSRTAuthenticationExamNode>()->InitRefreshTopic();
  Host()->SetActive(false);
}

// The article.

void BilateralArticleContent::OnCreate() {
  clearTimeBtn->onClick.Add(this, [this] {
    timer->ResetTimer(false, 0);
    EndTimer();
  });
  timer->endAction = {this, &BilateralArticleContent::EndTimer};
}

void BilateralArticleContent::InitArticle(const std::string& article, float time,
                                          const Ref<ExamSubContentItem>& container) {
  HOTFIX(article, time, container);
  examSubContentItem = container;
  // Cleared before the clock starts, so that a view used again can end again; left set, it would
  // make EndTimer return at once and the questions would never follow.
  isEnding = false;
  articleText->SetText(article);
  // 1 is the top of the text, so a new article does not open where the last one was left.
  scroll->SetVerticalNormalizedPosition(1);
  timer->isAutoPlay = true;
  timer->ResetTimer(true, time);
}

// Fills both lines by the share of time gone: with 60 seconds in all and 45 left, 1 - 45 / 60
// gives 0.25. A length of 0 shows full lines and avoids dividing by zero.
void BilateralArticleContent::Update() {
  const float share = timer->allLength > 0 ? 1 - timer->currentTime / timer->allLength : 1;
  lineLeft->SetFillAmount(share);
  lineRight->SetFillAmount(share);
}

void BilateralArticleContent::EndTimer() {
  HOTFIX();
  // The clear button and the timer can both end the article. Only the first call counts, so the
  // switch to the questions is scheduled once.
  if (isEnding) return;
  isEnding = true;
  timer->CloseTimer();
  UIUtils::DelayExecuteAction(this, kSecondsAfterArticle, [this] {
    Host()->SetActive(false);
    if (examSubContentItem) examSubContentItem->ShowOrNotArticleContent(false);
  });
}

// An article of a part.

void ExamSubContentItem::InitList(const std::vector<ExampleModel>& exampleModels, ExamTypeDimension dimension) {
  HOTFIX(exampleModels, dimension);
  if (exampleModels.empty()) return LogUtils::LogError("试卷的这一篇没有题目");
  // The first question stands for the whole group: its article text, reading time and article type
  // are used, so all questions passed in should belong to one article.
  curExampleModel = exampleModels.front();
  examTypeDimension = dimension;
  examArticlesType = curExampleModel.examArticlesType;
  // Must come before InitTopicData. It may call StartPage, which does nothing while the page has
  // no questions; in the other order the page's clock could start while the part is still being
  // built.
  InitShowHide();
  questionContent->InitTopicData(exampleModels, GetComponentInParent<VSRTAuthenticationExamNode>());
}

void ExamSubContentItem::InitShowHide() {
  HOTFIX();
  hasArticle = false;
  // Only the text part shows an article. The other parts go straight to their questions, even if a
  // row carries article text.
  if (examTypeDimension != ExamTypeDimension::TextComprehension) return ShowOrNotArticleContent(false);
  if (curExampleModel.articleLanguage.empty()) {
    // The questions then stand alone.
    LogUtils::LogError(Format("语篇理解 获取到的文章是空的！！！  id:{0}", curExampleModel.id));
    return ShowOrNotArticleContent(false);
  }
  hasArticle = true;
  ShowOrNotArticleContent(true);
}

// Exactly one of the two views is active. The page starts only when the questions are shown and
// the container itself is active, so a hidden container does not use up its time.
void ExamSubContentItem::ShowOrNotArticleContent(bool isShowArticle) {
  HOTFIX(isShowArticle);
  bilateralArticleContent->SetActive(isShowArticle);
  questionContent->SetActive(!isShowArticle);
  if (!isShowArticle && Host()->IsActive()) questionContent->StartPage();
}

/// Each time the container shows: the article's time, or the page's.
void ExamSubContentItem::GetInitTime() {
  HOTFIX();
  // Without an article this call is what starts the question page, through StartPage.
  if (!hasArticle) return ShowOrNotArticleContent(false);
  // The question page's clock is not touched here. It starts when the article's EndTimer switches
  // the views. A reading time that does not parse counts as 0.
  bilateralArticleContent->InitArticle(
      curExampleModel.articleLanguage,
      static_cast<float>(TryParseDouble(curExampleModel.articleLanguageTimer).value_or(0)), this);
  ShowOrNotArticleContent(true);
}

// A part.

void ExamContentItem::Build() {
  HOTFIX();
  // A part that was built before keeps its containers, and with them the answers on their sheets,
  // and only looks up the current article again.
  if (isBuilt) return RefreshExamModel();
  isBuilt = true;
  // The marks must exist before InitDatas, which ends in RefreshExamModel and lights them there.
  InitProgress();
  InitDatas();
}

void ExamContentItem::InitProgress() {
  HOTFIX();
  progressParent->DestroyChildren();
  toggles.clear();
  for (int article = 0; article < Manager()->GetDimensionCount(); ++article) {
    const Ref<SceneObject> dot = Instantiate(progressPfb, progressParent);
    dot->SetActive(true);
    toggles.push_back(dot);
  }
}

void ExamContentItem::InitDatas() {
  HOTFIX();
  contentParent->DestroyChildren();
  examSubContentItems.clear();
  // A group without questions gets no container. The others are filled while active and then
  // hidden, and RefreshExamModel shows the one that is due.
  const auto add = [&](const std::vector<ExampleModel>& questions) {
    if (questions.empty()) return;
    const Ref<ExamSubContentItem> container = Instantiate(examSubContentItemPfb, contentParent);
    container->SetActive(true);
    container->InitList(questions, examTypeDimension);
    container->SetActive(false);
    examSubContentItems.push_back(container);
  };
  // The knowledge part is a single page of at most 25 questions: 30 in the list leave the first
  // 25. The other parts get a container for each article that has questions, in the manager's
  // order.
  if (examTypeDimension == ExamTypeDimension::KnowledgeSynthesisTest) {
    std::vector<ExampleModel> questions = Manager()->KonwladgeTestExampleModelList();
    if (questions.size() > kMostKnowledgeQuestions) questions.resize(kMostKnowledgeQuestions);
    add(questions);
  } else {
    for (const VSRTArticleDate& article : Manager()->GetArticleType(examTypeDimension))
      add(GetExampleModelDatas(article.article));
  }
  RefreshExamModel();
}

std::vector<ExampleModel> ExamContentItem::GetExampleModelDatas(ExamArticlesType article) const {
  return Manager()->QuestionsOf(examTypeDimension, article);
}

void ExamContentItem::RefreshExamModel() {
  HOTFIX();
  RefreshProgress();
  const Ref<VSRTAuthenticationManager> manager = Manager();
  curExamSubContentItems = nullptr;
  for (const Ref<ExamSubContentItem>& container : examSubContentItems) {
    // The knowledge part's page is not tied to an article, so its container always matches.
    // Elsewhere the article type decides, and if two containers have the same type only the first
    // is shown.
    const bool isCurrent = examTypeDimension == ExamTypeDimension::KnowledgeSynthesisTest ||
                           container->examArticlesType == manager->curArticlesEnum;
    container->SetActive(isCurrent && !curExamSubContentItems);
    if (isCurrent && !curExamSubContentItems) curExamSubContentItems = container;
  }
  // Comes after the loop, when the chosen container is already active; StartPage would not be
  // reached in an inactive one.
  if (curExamSubContentItems)
    curExamSubContentItems->GetInitTime();
  else
    LogUtils::LogError("试卷没有这一篇的题目");
}

// Marks up to and including the current article are lit: at index 1 the first two are on. The
// mark's prefab must contain an object named "on".
void ExamContentItem::RefreshProgress() {
  const int index = Manager()->articleIndex;
  for (int dot = 0; dot < std::ssize(toggles); ++dot)
    toggles[static_cast<size_t>(dot)]->FindDescendant("on")->SetActive(dot <= index);
}

// The paper.

void VSRTAuthenticationExamNode::OnCreate() {
  Node::OnCreate();
  Event::Subscribe(ID::VSRTExamStatusUpdate, this, &VSRTAuthenticationExamNode::UpdateExamStatus);
  Event::Subscribe(ID::VSRTExamFinish, this, &VSRTAuthenticationExamNode::ExamFinishRefresh);
}

void VSRTAuthenticationExamNode::Open() {
  HOTFIX();
  Node::Open();
  const Ref<VSRTAuthenticationManager> manager = Manager();
  manager->isExaming = true;
  // Removed before it is added, so that opening the node again does not run BackHome several times
  // for one click.
  finishExamConfirmBtn->onClick.RemoveAll(this);
  finishExamConfirmBtn->onClick.Add(this, &VSRTAuthenticationExamNode::BackHome);
  // Below 1 means the introduction of the current part is still due. The panel then calls
  // InitRefreshTopic itself; otherwise the paper goes on directly.
  if (manager->openCutToNum < 1) {
    cutToListeningTest->OPenCutToListeningPanl();
    ++manager->openCutToNum;
  } else {
    InitRefreshTopic();
  }
}

Ref<ExamContentItem> VSRTAuthenticationExamNode::GetExamContent(ExamTypeDimension type) const {
  const auto found = std::ranges::find(examContentItems, type, &ExamContentItem::examTypeDimension);
  return found == examContentItems.end() ? nullptr : *found;
}

void VSRTAuthenticationExamNode::InitRefreshTopic() {
  HOTFIX();
  const Ref<ExamContentItem> target = GetExamContent(Manager()->curDimensionEnum);
  if (!target) return LogUtils::LogError("试卷没有这一部分");
  // Within the same part only the article changes, so nothing is rebuilt.
  if (currExamContentItem == target) return target->RefreshExamModel();
  // The target has to be active before Build, which ends by starting its current container. All
  // other parts are switched off, so one part shows at a time.
  for (const Ref<ExamContentItem>& part : examContentItems) part->SetActive(part == target);
  currExamContentItem = target;
  target->Build();
}

void VSRTAuthenticationExamNode::MoveOn() {
  HOTFIX();
  const Ref<VSRTAuthenticationManager> manager = Manager();
  if (manager->openCutToNum < 1) {
    // The finished part is hidden so that it does not show behind the introduction. It is not
    // reset here, because InitRefreshTopic chooses the new part once the introduction ends.
    if (currExamContentItem) currExamContentItem->SetActive(false);
    cutToListeningTest->OPenCutToListeningPanl();
    ++manager->openCutToNum;
    return;
  }
  InitRefreshTopic();
}

void VSRTAuthenticationExamNode::ReportUserVsrtExamAnswerC2S(const std::vector<VsrtExamAnswer>& answer,
                                                             const std::string& userAnswerTime, bool isLast) {
  HOTFIX(answer, userAnswerTime, isLast);
  const Ref<VSRTAuthenticationManager> manager = Manager();
  ReportUserVsrtExamAnswer_C2S report;
  report.set_examid(manager->serverUseId);
  for (const VsrtExamAnswer& entry : answer) *report.add_vsrtexamanswer() = entry;
  report.set_examtime(userAnswerTime);
  // Only the last report carries the finish mark. isExaming is cleared before the report goes out,
  // so the manager no longer counts the exam as running.
  if (isLast) {
    manager->isExaming = false;
    report.set_isfinish(true);
  }
  manager->ReportAnswers(report);
}

// A false value only hides the finish panel. A true one also closes the confirmation, which
// belongs to a page that can no longer be submitted.
void VSRTAuthenticationExamNode::ExamFinishRefresh(bool isFinish) {
  HOTFIX(isFinish);
  finishExamTips->SetActive(isFinish);
  if (isFinish) submitTips->SetActive(false);
}

void VSRTAuthenticationExamNode::BackHome() {
  HOTFIX();
  finishExamTips->SetActive(false);
  if (const Ref<Node> home =
          NodeManager::OpenNode("VSRTAuthenticationNode", NodeManager::DefaultNodeDirectoryPath, true, true))
    home->isRespondDeviceKeyboard = true;
  Manager()->RebackDefault();
}

/// The candidate stayed away too long: the paper ends, and what its open page held is not sent.
void VSRTAuthenticationExamNode::UpdateExamStatus(bool isChange) {
  HOTFIX(isChange);
  // Only true ends the paper; a false value is ignored.
  if (!isChange) return;
  NodeManager::OpenNode("VSRTAuthenticationNode", NodeManager::DefaultNodeDirectoryPath, true, true);
  Manager()->RebackDefault();
  Toast("离开考试超过5秒，本次考试已结束");
}

/// The back key does not leave a running paper.
void VSRTAuthenticationExamNode::PhysicClose() {
  HOTFIX();
  Toast("考试进行中，请完成本部分后再离开");
}
