/*
 * Leads the user through the plan questionnaire, from the first question to the analysis and the
 * guide opened at the end. IntoBtnClick starts AskQuestions, a coroutine that shows one question
 * after another and waits each time for isChange, which Answer sets and ShowQuestion clears. Marks
 * and reading time gather in `results`. After the last question or a confirmed skip, SendRequest
 * shows the next panel, OpenAbilityPanle runs the timed analysis of `results`, and Finish opens
 * the guide and closes the node.
 */
#include "assessment/questionnaire/promotion_plan_node.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/hooks/membership_hooks.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/assets/assets.h"
#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "widgets/kit/theme.h"

namespace {

constexpr double kSecondsOnIntroduction = 2, kSecondsOnAnswer = 0.4, kSecondsToAnalyse = 3, kSecondsOnAnalysis = 1.5;
constexpr float kSecondsBetweenReveals = 0.4f;

}  // namespace

REFLECT(PromotionOptionItem, HotFixBaseInheritMono, answer, option, plate)

void PromotionOptionItem::Init(const std::string& text, const std::string& letter, Callback<> onPress) {
  HOTFIX(text, letter, onPress);
  answer->SetText(text);
  option->SetText(letter);
  option->Host()->SetActive(!letter.empty());
  GetComponent<Button>()->onClick.Add(this, [onPress] { onPress(); });
  // A copy of a hidden template starts hidden, so the item is switched on once it is filled.
  Host()->SetActive(true);
}

void PromotionOptionItem::Mark(bool isRight) {
  HOTFIX(isRight);
  plate->SetColor(isRight ? Theme::kBrand : Theme::kWrong);
  answer->SetColor(Color::White());
  option->SetColor(Color::White());
}

REFLECT(PromotionPlanNode, Node, current, questionPnl, jumpPanel, assessingPanl, endPanel, btnSkip, passage, puzzle,
        sliderItem, sliderContent, optionRoot, splashs, anims, optionItem, title, question, content, puzzleText,
        progressText, timeShow, progress, icon, progressRing, rows, IntoBtnClick, Skip, OpenAbilityPanle, Finish)

void PromotionPlanNode::OpenNode(const protocol::TodayTask& task) {
  HOTFIX_STATIC(task);
  // The task is only kept here; Finish hands it to the guide.
  NodeManager::OpenNode<PromotionPlanNode>()->todayTask = task;
}

void PromotionPlanNode::Init() {
  HOTFIX();
  Node::Init();
  lists = PlanQuestion::Load(CommonConfigManager::GetCacheData("NewQuestionConfig"),
                             UserInfoModel::Instance()->GuideProfession());
}

void PromotionPlanNode::Update() {
  // The clock stands still from an answer until ShowQuestion starts the next question, so SetTime
  // reads the exact moment of the tap.
  if (isChange) return;
  elapsed += Clock::DeltaTime();
  timeShow->SetText(Format("{0:F1}s", elapsed));
}

void PromotionPlanNode::ShowOnly(const Ref<SceneObject>& view) {
  // The old view is hidden before the new one is shown. The order matters when both are the same,
  // as with questionPnl between two questions of a group: the view ends up visible.
  std::exchange(current, view)->SetActive(false);
  view->SetActive(true);
}

void PromotionPlanNode::IntoBtnClick() {
  HOTFIX();
  // The routine is kept so that Skip can stop it.
  asking = StartRoutine(AskQuestions());
}

void PromotionPlanNode::Skip() {
  HOTFIX();
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "你将无法获得个性化的提升方案，你确定要跳过吗？", 0,
                                  {this, [this] {
                                     // Setting isChange stops the clock and makes Answer ignore
                                     // further taps, while isSkeep tells Analyse to leave out the
                                     // rows. The questions are stopped before SendRequest, or the
                                     // routine would go on to show the next one over the new
                                     // panel.
                                     isSkeep = isChange = true;
                                     asking.Stop();
                                     SendRequest();
                                   }});
}

Routine PromotionPlanNode::AskQuestions() {
  HOTFIX_ROUTINE();
  for (const PlanQuestion& next : lists) {
    // Position 1 opens a group, which is introduced for 2 seconds first. Groups count from 1 and
    // splashs from 0, so group 3 uses the entry at 2.
    if (next.position == 1) {
      ShowOnly(splashs.at(next.group - 1));
      co_await WaitRealSeconds(kSecondsOnIntroduction);
    }
    ShowQuestion(next);
    co_await WaitUntil([this] { return isChange; });
    // The pause leaves the marked option in view for a moment. A passage marks nothing, so the
    // next question follows directly.
    if (!next.IsPassage()) co_await WaitRealSeconds(kSecondsOnAnswer);
  }
  SendRequest();
}

void PromotionPlanNode::ShowQuestion(const PlanQuestion& shown) {
  HOTFIX(shown);
  sliderContent->DestroyChildren();
  for (int number = 1; number <= shown.groupSize; ++number) {
    const Ref<SceneObject> bullet = Instantiate(sliderItem, sliderContent);
    // At position 2 of 5, the first two bullets get the brand colour and the other three the track
    // colour.
    bullet->GetComponent<Surface>()->SetColor(number <= shown.position ? Theme::kBrand : Theme::kTrack);
    bullet->SetActive(true);
  }
  progressText->SetText(Format("<color=#4D4D4D>{0}</color>/{1}", shown.position, shown.groupSize));

  title->SetText(Tr(shown.title));
  question->SetText(Tr(shown.question));
  content->SetText(Tr(shown.body));
  puzzleText->SetText(Tr(shown.body));
  // The body was put into both texts above, and at most one of them is shown: passage for a timed
  // text, puzzle for a question with a body, neither if the body is empty.
  passage->SetActive(shown.IsPassage() && !shown.body.empty());
  puzzle->SetActive(!shown.IsPassage() && !shown.body.empty());
  icon->Host()->SetActive(!shown.icon.empty());
  if (!shown.icon.empty()) icon->SetSprite(Service<Assets>().LoadSprite(shown.icon));

  optionRoot->DestroyChildren();
  for (int index = 0; index < std::ssize(shown.options); ++index) {
    const Ref<PromotionOptionItem> item = Instantiate(optionItem, optionRoot);
    // Index 0 becomes "A" and index 2 becomes "C"; the other forms pass an empty letter, which
    // hides the label.
    const std::string letter = shown.form == PlanQuestion::Form::Lettered ? std::string(1, 'A' + index) : "";
    // The index and the item are captured by value because they end with this turn of the loop.
    // The question is captured by reference into `lists`, so that list must not change while its
    // options can be tapped.
    item->Init(Tr(shown.options[index]), letter, {this, [=, this, &shown] { Answer(shown, index, item); }});
  }
  ShowOnly(questionPnl);
  elapsed = 0;
  // Cleared last, when the options are in place, as this lets the clock run and a tap count. It
  // also has to happen before AskQuestions waits again, or the previous answer would end that wait
  // at once.
  isChange = false;
}

void PromotionPlanNode::Answer(const PlanQuestion& asked, int index, const Ref<PromotionOptionItem>& item) {
  HOTFIX(asked, index, item);
  // Only the first tap on a question counts; the exchange returns true for later ones.
  if (std::exchange(isChange, true)) return;
  if (asked.IsPassage()) return SetTime(asked);
  // The correct answer counts from 0, like the index of the options.
  const bool isRight = index == asked.correctAnswer;
  // A habit is not a mistake.
  item->Mark(isRight || asked.group == PlanAnswers::kHabits);
  // The true result is counted for habits as well, although the option is marked as right, because
  // the rating in the analysis rests on it.
  results.SetAnswer(asked.group, isRight);
}

void PromotionPlanNode::SetTime(const PlanQuestion& read) {
  HOTFIX(read);
  results.textNum = read.wordNumber;
  // The speed is worked out from the exact time, while the report carries whole seconds: 42.9 is
  // sent as 42.
  results.time = elapsed;
  protocol::ReportUserFirstTaskPageStopTime_C2S report;
  report.set_stoptime(static_cast<int>(elapsed));
  MessageProcessor::SendHttpMessage(report);
}

void PromotionPlanNode::SendRequest() {
  HOTFIX();
  btnSkip->SetActive(false);
  ShowOnly(jumpPanel);
  float delay = 0;
  for (const Ref<SceneObject>& line : anims) {
    // The lines appear one by one, at 0, 0.4, 0.8 seconds and so on. Each action holds its own
    // copy of the line, as it runs after the loop has ended.
    UIUtils::DelayExecuteAction(this, delay, [line] { line->SetActive(true); });
    delay += kSecondsBetweenReveals;
  }
}

void PromotionPlanNode::OpenAbilityPanle() {
  HOTFIX();
  ShowOnly(assessingPanl);
  StartRoutine(Analyse());
}

Routine PromotionPlanNode::Analyse() {
  HOTFIX_ROUTINE();
  const std::vector<std::string> values = results.Analysis();
  // The row at which the ticks start. After a skip it is 4, past the four values, so with four
  // rows none is ticked. There must be at least as many rows as values, since both are read with
  // the same index.
  const size_t first = isSkeep ? values.size() : 0;
  for (size_t i = 0; i < values.size(); ++i) {
    rows[i].row->SetActive(!isSkeep);
    rows[i].value->SetText(values[i]);
  }

  // The values are already known, and these 3 seconds only pace the display. The turn in which
  // done reaches 1 still runs to its end, so 100 and the last tick are drawn before the loop
  // stops.
  for (double spent = 0, done = 0; done < 1; spent += Clock::DeltaTime()) {
    done = std::min(spent / kSecondsToAnalyse, 1.0);
    progress->SetText(Format("{0:F0}", done * 100));
    progressRing->SetFillAmount(done);
    // Halfway through, with four rows and no skip, 0.5 * 4 gives two ticks.
    const size_t revealed = first + static_cast<size_t>(done * (rows.size() - first));
    for (size_t i = first; i < revealed; ++i) rows[i].tick->SetActive(true);
    co_await NextFrame();
  }
  co_await WaitRealSeconds(kSecondsOnAnalysis);
  endPanel->SetActive(true);
}

void PromotionPlanNode::Finish() {
  HOTFIX();
  if (IsLeaving()) return;
  MembershipHooks::Current().openSplashPayGuide(todayTask);
  // The guide is opened first and this node closes 0.4 seconds later, so the two overlap for that
  // time.
  UIUtils::DelayExecuteAction(this, kSecondsBetweenReveals, [this] { Close(false); });
}
