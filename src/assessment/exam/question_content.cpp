/*
 * Runs one page of exam questions: it builds the question items, keeps the answer sheet, counts
 * down the page's time and hands the sheet over at the end. InitTopicData fills the page while the
 * part is being built and StartPage later starts it, so they must come in that order. An item
 * turns a change of its control into a complete answer entry, which replaces that question's entry
 * on the page's sheet. The submit button, the confirmation and the end of the countdown all lead
 * to ReportAndRefresh, which advances the manager, reports the sheet and asks the exam node for
 * what comes next.
 */
#include "assessment/exam/question_content.h"

#include "assessment/exam/vsrt_authentication_exam_node.h"
#include "assessment/exam/vsrt_authentication_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/controls/ugui_event_listener.h"
#include "core/media/audio_manager.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/animation/sequence_animation.h"
#include "widgets/time/timer.h"
#include "zorl/core/event.h"

REFLECT(ExamItem, HotFixBaseInheritMono, questionNum, questionTitle)
REFLECT(SingleItem, ExamItem, title2Obj, questionTitle2, answerTitle, answerTabs)
REFLECT(MultipleItem, SingleItem)
REFLECT(ShortAnswerItem, ExamItem, answerInput, questionTopic)
REFLECT(ExplainItem, ShortAnswerItem)
REFLECT(TranslateItem, ShortAnswerItem)
REFLECT(SubmitTips, HotFixBaseInheritMono, confirmSubmitBtn, cancelBtn, ConfirmSubmitBtnClick)
REFLECT(QuestionContent, HotFixBaseInheritMono, clearTimeBtn, submitBtn, topTipsTxt, numTxt, hearingContent,
        topicContent, offAudioObj, topicAnim, onAudioAnim, parent, timer, topicCanvasGroup, singleItem, multipleItem,
        shortAnswerItem, explainItem, translateItem, SubmitBtnClick)

using namespace protocol;
using Zorl::CoreModule::Event;

namespace {

// Compared as text with soundId and soundTime, so an empty string does not count as "none".
constexpr const char* kNone = "-1";
/// The questions of the listening part show this long after the recording's end.
constexpr float kSecondsAfterRecording = 2;

Ref<VSRTAuthenticationManager> Manager() { return VSRTAuthenticationManager::Instance(); }

/// A part that is a text id shows its text; any other part shows as it is.
std::string Shown(const std::string& part) { return Tr(part); }

}  // namespace

// The items.

void ExamItem::InitData(int num, const ExampleModel& model, const Ref<QuestionContent>& page) {
  HOTFIX(num, model, page);
  exampleModel = model;
  questionContent = page;
  if (questionNum) questionNum->SetText(Format("Q{0}.", num));
}

// Builds a complete entry, since the page replaces the old one outright instead of merging fields.
// With nullopt the answer field stays unset, which FinishAnswerCount treats like an empty answer:
// the question is open.
void ExamItem::Record(std::optional<std::string> answer) {
  VsrtExamAnswer entry;
  entry.set_questionid(exampleModel.id);
  entry.set_questiontype(static_cast<QuestionType>(exampleModel.optionTypes));
  if (answer) entry.set_answer(*answer);
  if (questionContent) questionContent->RecordVsrtExamAnswer(entry);
}

void SingleItem::InitData(int num, const ExampleModel& model, const Ref<QuestionContent>& page) {
  HOTFIX(num, model, page);
  ExamItem::InitData(num, model, page);
  // The title holds up to two parts: "a;b" puts a in the title and b in the second line, while "a"
  // alone hides the second line. Parts after the second are ignored.
  const std::vector<std::string> titles = Split(model.questionTitleLanguage, ";");
  questionTitle->SetText(titles.empty() ? "" : Shown(titles[0]));
  title2Obj->SetActive(titles.size() >= 2);
  if (titles.size() >= 2) questionTitle2->SetText(Shown(titles[1]));
  const std::vector<std::string> options = Split(model.optionLanguage, ";");
  // Labels are filled only when the counts agree, so that no option ends up beside the wrong
  // letter. On a mismatch the labels keep the prototype's text and the error names the question's
  // id.
  if (options.size() == answerTitle.size()) {
    for (size_t option = 0; option < options.size(); ++option) answerTitle[option]->SetText(options[option]);
  } else {
    LogUtils::LogError(Format("选项数量和配表里的数量不一致！  配表数量：{0}  item数量：{1}  题号id: {2}",
                              options.size(), answerTitle.size(), model.id));
  }
  // The old handler is removed before the new one is added, so a second InitData on the same item
  // does not record each change twice.
  for (const Ref<Toggle>& tab : answerTabs) {
    tab->onValueChanged.RemoveAll(this);
    tab->onValueChanged.Add(this, [this](bool) { OnOptionChanged(); });
  }
}

void SingleItem::OnOptionChanged() {
  HOTFIX();
  // The callback ignores the new value it is given and looks for the first toggle that is on. If
  // none is on, nothing is recorded and the earlier answer stays on the sheet. The answer is the
  // name of the toggle's parent object, so renaming that object changes what is reported.
  const auto chosen = std::ranges::find_if(answerTabs, [](const Ref<Toggle>& tab) { return tab->IsOn(); });
  if (chosen != answerTabs.end()) Record((*chosen)->Host()->Parent()->Name());
}

// Runs when the item is disabled. The toggles are cleared without notifying, because a
// notification would reach OnOptionChanged, and in a multiple choice that would overwrite the
// recorded answer with a shorter or empty one.
void SingleItem::SetDefault() {
  HOTFIX();
  for (const Ref<Toggle>& tab : answerTabs)
    if (tab) tab->SetIsOnWithoutNotify(false);
}

// Dropping empty parts removes what a closing ";" may leave behind, and the comparison ignores
// case: "b;A;" gives "A;b". An empty string stays empty.
std::string MultipleItem::SortAnswer(const std::string& str) {
  std::vector<std::string> parts = Split(str, ";");
  std::erase(parts, "");
  std::ranges::sort(parts, [](const std::string& a, const std::string& b) { return ToLower(a) < ToLower(b); });
  return Join(parts, ";");
}

// Rebuilds the whole answer from all toggles on each change: with A and C on, recordAnswer becomes
// "A;C;" and "A;C" is recorded. With every toggle off, an empty answer is recorded and the
// question counts as open again. recordAnswer has to be emptied afterwards, or the next change
// would append to this one.
void MultipleItem::OnOptionChanged() {
  HOTFIX();
  for (const Ref<Toggle>& tab : answerTabs)
    if (tab->IsOn()) recordAnswer += tab->Host()->Parent()->Name() + ";";
  Record(SortAnswer(recordAnswer));
  recordAnswer.clear();
}

void ShortAnswerItem::OnCreate() {
  answerInput->onEndEdit.Add(this, &ShortAnswerItem::OnEndEdit);
  // Typing brings up the keyboard, whose taking of the focus is no leaving of the exam.
  UGUIEventListener::Get(answerInput->Host())->onDown.Add(this, [] { Manager()->isEidt = true; });
}

void ShortAnswerItem::InitData(int num, const ExampleModel& model, const Ref<QuestionContent>& page) {
  HOTFIX(num, model, page);
  ExamItem::InitData(num, model, page);
  // A short answer's title is shown whole, so a ";" in it is plain text and no text id is looked
  // up. The other two kinds split the title into the instruction and the word or sentence it is
  // about.
  if (model.optionTypes == OptionTypes::ShortAnswer) return questionTitle->SetText(model.questionTitleLanguage);
  const std::vector<std::string> titles = Split(model.questionTitleLanguage, ";");
  questionTitle->SetText(titles.empty() ? "" : Shown(titles[0]));
  if (questionTopic) {
    questionTopic->SetActive(titles.size() >= 2);
    if (titles.size() >= 2) questionTopic->SetText(Shown(titles[1]));
  }
}

void ShortAnswerItem::OnEndEdit(const std::string& text) {
  HOTFIX(text);
  Record(text);
}

// Empties the field without notifying, so the answer already on the sheet is left as it is.
void ShortAnswerItem::OnDisable() {
  if (answerInput) answerInput->SetTextWithoutNotify("");
}

// The confirmation.

void SubmitTips::OnCreate() {
  confirmSubmitBtn->onClick.Add(this, &SubmitTips::ConfirmSubmitBtnClick);
  cancelBtn->onClick.Add(this, [this] { Host()->SetActive(false); });
  Event::Subscribe(ID::VSRTExamFinish, this, &SubmitTips::ExamFinishRefresh);
}

void SubmitTips::OpenTip(const Ref<QuestionContent>& page) {
  HOTFIX(page);
  questionContent = page;
  Host()->SetActive(true);
}

// Closes itself before reporting, because ReportAndRefresh may already bring up the next page or
// the end of the exam.
void SubmitTips::ConfirmSubmitBtnClick() {
  HOTFIX();
  Host()->SetActive(false);
  if (questionContent) questionContent->ReportAndRefresh();
}

void SubmitTips::ExamFinishRefresh(bool isFinish) {
  HOTFIX(isFinish);
  isFinishExam = isFinish;
}

// The page.

void QuestionContent::OnCreate() {
  isHearingTest = Manager()->curDimensionEnum == ExamTypeDimension::HearingTest;
  Event::Subscribe(ID::VSRTExamFinish, this, &QuestionContent::ExamFinishRefresh);
  submitBtn->onClick.Add(this, &QuestionContent::SubmitBtnClick);
  // Ends the page's time by hand, through the same EndTimer that a countdown running out calls.
  clearTimeBtn->onClick.Add(this, [this] {
    timer->ResetTimer(false, 0);
    EndTimer();
  });
}

void QuestionContent::InitTopicData(const std::vector<ExampleModel>& exampleModels,
                                    const Ref<VSRTAuthenticationExamNode>& node) {
  HOTFIX(exampleModels, node);
  baseNode = node;
  curExampleModels = exampleModels;
  // Items of an earlier filling are removed first, so calling this again replaces the questions
  // instead of adding to them.
  parent->DestroyChildren();
  for (size_t place = 0; place < curExampleModels.size(); ++place) {
    const ExampleModel& model = curExampleModels[place];
    // The order must match OptionTypes, which counts from 1: Translate is 5 and takes
    // prototypes[4]. A number outside 1 to 5, such as the -1 of a row without one, gets no item.
    // The number shown comes from the place in the list, so a skipped question leaves a gap in the
    // numbering.
    const Ref<ExamItem> prototypes[] = {singleItem, multipleItem, shortAnswerItem, explainItem, translateItem};
    const int kind = static_cast<int>(model.optionTypes);
    if (kind < 1 || kind > std::ssize(prototypes)) continue;
    const Ref<ExamItem> item = Instantiate(prototypes[kind - 1], parent);
    item->SetActive(true);
    item->InitData(static_cast<int>(place) + 1, model, this);
  }
  InitAnswerList();
}

// Gives each question an entry without an answer, in the page's order. The report therefore lists
// open questions too, and RecordVsrtExamAnswer always has an entry to replace. Five new questions
// show "0/5".
void QuestionContent::InitAnswerList() {
  vsrtExamAnswers.clear();
  for (const ExampleModel& model : curExampleModels) {
    VsrtExamAnswer entry;
    entry.set_questionid(model.id);
    entry.set_questiontype(static_cast<QuestionType>(model.optionTypes));
    vsrtExamAnswers.push_back(entry);
  }
  numTxt->SetText(Format("{0}/{1}", FinishAnswerCount(), vsrtExamAnswers.size()));
}

void QuestionContent::StartPage() {
  HOTFIX();
  // ExamSubContentItem may call this several times, and also before InitTopicData has run. An
  // empty page returns without setting isStarted, so the later call can still start it; after
  // that, further calls do not restart the clock or the recording.
  if (isStarted || curExampleModels.empty()) return;
  isStarted = true;
  SetTopTipsTxt();
  timer->endAction = {this, &QuestionContent::EndTimer};
  isHearingTest = Manager()->curDimensionEnum == ExamTypeDimension::HearingTest;
  SetHeringTestStatus();
  // A time that does not parse counts as 0 seconds. The value is kept because RevealQuestions
  // starts the clock with it later and CalculateTime subtracts from it.
  defaultTopicTime = static_cast<float>(TryParseDouble(curExampleModels.front().topicSeriesTimer).value_or(0));
  // In the listening part the time is only displayed here. The clock starts in RevealQuestions, so
  // listening does not use up answering time.
  if (isHearingTest) {
    timer->allLength = defaultTopicTime;
    timer->SetTimeText(ToString(RoundToInt(defaultTopicTime)));
  } else {
    timer->isAutoPlay = true;
    timer->ResetTimer(true, defaultTopicTime);
  }
  onAudioAnim->Host()->SetActive(isHearingTest);
  offAudioObj->SetActive(!isHearingTest);
}

void QuestionContent::SetTopTipsTxt() {
  HOTFIX();
  const ExamTypeDimension part = Manager()->curDimensionEnum;
  topTipsTxt->SetText(Tr(part == ExamTypeDimension::TextComprehension ? "81001002910"
                         : part == ExamTypeDimension::HearingTest     ? "81001002930"
                                                                      : "81001002920"));
}

// Reads the first question for the whole page, so the questions of a page share one recording. It
// needs at least one question, which StartPage has checked.
void QuestionContent::SetHeringTestStatus() {
  HOTFIX();
  topicCanvasGroup->SetAlpha(isHearingTest ? 0 : 1);
  hearingContent->SetActive(isHearingTest);
  topicContent->SetActive(!isHearingTest);
  const ExampleModel& first = curExampleModels.front();
  if (!isHearingTest) {
    if (first.soundId != kNone) NativeMusicTools::StopMusic(false);
    return;
  }
  // Submitting is blocked while the recording runs, until RevealQuestions allows it again. A
  // soundTime of "63" waits 63 + 2 = 65 seconds; one that does not parse waits only the 2.
  if (first.soundTime != kNone) {
    submitBtn->SetInteractable(false);
    const float wait = static_cast<float>(TryParseDouble(first.soundTime).value_or(0)) + kSecondsAfterRecording;
    UIUtils::DelayExecuteAction(this, wait, [this] { RevealQuestions(); });
  } else {
    LogUtils::LogError(
        Format("听力测试—该题目没有音频时长 请检查配表soundTime + {0}  id：{1}", first.soundTime, first.id));
  }
  if (first.soundId == kNone) return LogUtils::LogError(Format("没找到对应的音频id: {0}", first.soundId));
  const std::string path = MiscUtils::CheckAudio(MusicUrl(), first.soundId + ".mp3");
  AudioManager::Instance()->PlayMusicInBackground(path, false, "CommonResources");
}

// Turns the listening page into an ordinary one: the questions become visible and can be
// submitted, the speaker animation gives way to its still image, the recording is stopped, and
// only now does the page's countdown begin.
void QuestionContent::RevealQuestions() {
  HOTFIX();
  submitBtn->SetInteractable(true);
  topicContent->SetActive(true);
  topicCanvasGroup->SetAlpha(1);
  topicAnim->isAutoPlay = true;
  topicAnim->PlayAll();
  onAudioAnim->Stop();
  onAudioAnim->Host()->SetActive(false);
  offAudioObj->SetActive(true);
  NativeMusicTools::StopMusic(false);
  timer->isAutoPlay = true;
  timer->ResetTimer(true, defaultTopicTime);
}

// Replaces everything from "[" to the next "]", brackets included, with the first question's
// soundId: "[id].mp3" becomes "12.mp3" for the id "12". An address without such a pair gives an
// empty string.
std::string QuestionContent::MusicUrl() const {
  const AppSettings& settings = AppSettings::Current();
  std::string address = settings.Get("examAudioUrl", settings.serverUrl + "/store/media/exam/[id].mp3");
  const size_t open = address.find('['), close = address.find(']', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return "";
  return address.replace(open, close - open + 1, curExampleModels.front().soundId);
}

// Matches by question id, so an answer to a question that is not on this page changes nothing. The
// counter is recomputed rather than raised, because an answer can be changed or emptied again.
void QuestionContent::RecordVsrtExamAnswer(const VsrtExamAnswer& answer) {
  HOTFIX(answer);
  for (VsrtExamAnswer& entry : vsrtExamAnswers)
    if (entry.questionid() == answer.questionid()) entry = answer;
  numTxt->SetText(Format("{0}/{1}", FinishAnswerCount(), vsrtExamAnswers.size()));
}

int QuestionContent::FinishAnswerCount() const {
  return static_cast<int>(std::ranges::count_if(
      vsrtExamAnswers, [](const VsrtExamAnswer& entry) { return entry.has_answer() && !entry.answer().empty(); }));
}

bool QuestionContent::IsUnFinishAnswer() const { return FinishAnswerCount() < std::ssize(vsrtExamAnswers); }

void QuestionContent::SubmitBtnClick() {
  HOTFIX();
  // Once time is up, the page goes without any question to the candidate. A current time of 0
  // counts only together with IsBegin, so a clock that has not begun does not pass for one that
  // has run out.
  if (count > 0 || (timer->IsBegin() && timer->currentTime <= 0)) return ReportAndRefresh();
  // Open questions bring up the confirmation. A complete page of the last part is reported at
  // once, since the message below announces a next part.
  if (IsUnFinishAnswer()) return baseNode->submitTips->OpenTip(this);
  if (Manager()->curDimensionEnum == ExamTypeDimension::KnowledgeSynthesisTest) return ReportAndRefresh();
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "已完成当前页面答题，即将进入下一部分。", 0,
                                  {this, [this] { ReportAndRefresh(); }}, {}, "我再想想", "确认提交");
}

void QuestionContent::EndTimer() {
  HOTFIX();
  // With a length of 0, CalculateTime takes nothing as left and reports the page's full time. This
  // comes before the guard, so it holds on repeated calls too.
  timer->allLength = 0;
  if (count > 0 || isFinishExam) return;
  // Marks the time as over: a second call opens no second alert, and SubmitBtnClick reports
  // directly from now on.
  count = 1;
  const bool isLastPart = Manager()->curDimensionEnum == ExamTypeDimension::KnowledgeSynthesisTest;
  TipManager::Instance()->OpenTip(
      TipType::AlertTip, isLastPart ? "答题时间已结束。已完成本次考试全部内容！" : "答题时间已结束，即将进入下一部分。",
      0, {this, [this] {
            // The confirmation may still be open from before the time ran out, and would otherwise
            // stay over the next page.
            if (baseNode) baseNode->submitTips->SetActive(false);
            ReportAndRefresh();
          }});
}

/// Moves the paper on first, so that the report of the last page already knows that it is the last.
void QuestionContent::ReportAndRefresh() {
  HOTFIX();
  if (isFinishExam || !baseNode) return;
  // The time is taken before the manager moves on, because a finished exam makes ExamFinishRefresh
  // close the timer. isFinishExam changes only in that handler, so it has to run during
  // CalculateNextType for the report to be marked as the last.
  const std::string usedTime = CalculateTime();
  Manager()->CalculateNextType();
  baseNode->ReportUserVsrtExamAnswerC2S(vsrtExamAnswers, usedTime, isFinishExam);
  // After the last page nothing follows, and the exam node's finish panel takes over. Otherwise
  // this page is hidden before the node shows the next one.
  if (isFinishExam) return;
  Host()->SetActive(false);
  baseNode->MoveOn();
}

std::string QuestionContent::CalculateTime() const {
  // With 300 seconds for the page and 120 left, the result is 180. Both limits keep it from going
  // above the page's time or below 0.
  const double left = timer->allLength > 0 ? std::max(0.f, timer->currentTime) : 0;
  return ToString(std::max(0.0, defaultTopicTime - left));
}

void QuestionContent::ExamFinishRefresh(bool isFinish) {
  HOTFIX(isFinish);
  isFinishExam = isFinish;
  if (!isFinish) return;
  timer->CloseTimer();
  NativeMusicTools::StopMusic(false);
}

void QuestionContent::OnDisable() {
  // Stops a recording when its page is hidden midway. The isStarted check matters because
  // containers are switched on and off while a part is built, and a page that was never shown must
  // not stop the sound.
  if (isStarted && !curExampleModels.empty() && curExampleModels.front().soundId != kNone)
    NativeMusicTools::StopMusic(false);
}
