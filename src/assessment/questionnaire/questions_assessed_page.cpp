#include <optional>

#include "core/campaigns/double11_or_12_activity_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/constants/constant_utils.h"
#include "core/feature.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/page.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/base/random.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"

namespace {

/// Long enough to see the choice marked before its step leaves.
constexpr float kSecondsToSeeChoice = 0.2f;
constexpr float kSecondsOnEndPanel = 2;
constexpr int kFirstStudentNumber = 1'000'000, kStudentNumberLimit = 1'300'000;

// The age options that lead to a step of their own.
constexpr int kChildAge = 0, kYoungAdultAge = 3;

protocol::GuideProfession ProfessionOf(int ageIndex, bool works) {
  switch (ageIndex) {
    case kChildAge: return protocol::AGE_12_DOWN;
    case 1: return protocol::AGE_13_TO_15;
    case 2: return protocol::STUDENT;
    case kYoungAdultAge: return works ? protocol::WORKER : protocol::STUDENT_AGE_19_TO_25;
    default: return protocol::WORKER;
  }
}

}  // namespace

/// The questionnaire's welcome: its greetings one after another, and then the start button.
class QuestionStartPanel : public HotFixBaseInheritMono {
  static constexpr double kPause = 1, kSecondsAGreeting = 4;

  void OnStart() override { StartRoutine(Anim()); }

  Routine Anim() {
    HOTFIX_ROUTINE();
    co_await WaitSeconds(kPause);
    for (const Ref<SceneObject>& greeting : anims) {
      greeting->SetActive(true);
      if (greeting == anims.back()) break;
      co_await WaitSeconds(kSecondsAGreeting);
      greeting->SetActive(false);
    }
    co_await WaitSeconds(kPause);
    btnStart->SetActive(true);
  }

  std::vector<Ref<SceneObject>> anims;
  Ref<SceneObject> btnStart;

  REFLECTED(QuestionStartPanel)
};

REFLECT(QuestionStartPanel, HotFixBaseInheritMono, anims, btnStart)

/// Asks a new user for sex, age, grade or occupation, and hobbies; then sends the answers and opens the home screen.
class QuestionsAssessedPage : public Page {
  /// The questions on the road that the age answer takes: a child's grade or a young adult's work comes between the
  /// age and the hobbies. Until the age is known, the longer road.
  int QuestionCount() const { return !ageIndex || *ageIndex == kChildAge || *ageIndex == kYoungAdultAge ? 4 : 3; }

  void BegignStep() {
    HOTFIX();
    progressObj->SetActive(true);
    ShowStep(sexObj, 1);
  }

  /// Back to the question before, to answer it again: its answer and the one of the question left are forgotten.
  void StepBack() {
    HOTFIX();
    leaving.Stop();
    if (path.size() < 2) return;
    Forget(path.back().first);
    path.pop_back();
    Forget(path.back().first);
    Show(path.back().first, path.back().second);
  }

  void SelectSex(protocol::Sex chosen) {
    HOTFIX(chosen);
    answers.set_sex(chosen);
    for (const Ref<SceneObject>& boy : boyPictures) boy->SetActive(chosen == protocol::SEX_MALE);
    for (const Ref<SceneObject>& girl : girlPictures) girl->SetActive(chosen == protocol::SEX_FEMALE);
    ShowStep(ageObj, 2);
  }

  void SelectAge(int index, const std::string& ageType) {
    HOTFIX(index, ageType);
    ageIndex = index;
    answers.set_useragesection(ageType);
    ShowStep(index == kChildAge ? levelObj : index == kYoungAdultAge ? workOrStudayObj : hobbyObj, 3);
  }

  void SelectLevel(protocol::GradeEnum level) {
    HOTFIX(level);
    answers.set_gradeenum(level);
    ShowStep(hobbyObj, 4);
  }

  void SelectJob(bool isWork) {
    HOTFIX(isWork);
    works = isWork;
    ShowStep(hobbyObj, 4);
  }

  /// A second choice made before the step has left replaces the first. The bar fills as far as the question shown, of
  /// those on the road taken.
  void ShowStep(const Ref<SceneObject>& next, int index) {
    leaving.Stop();
    leaving = UIUtils::DelayExecuteAction(this, kSecondsToSeeChoice, [this, next, index] {
      path.emplace_back(next, index);
      Show(next, index);
    });
  }

  void Show(const Ref<SceneObject>& next, int index) {
    std::exchange(step, next)->SetActive(false);
    next->SetActive(true);
    progress->SetFillAmount(static_cast<float>(index) / QuestionCount());
    btnBack->SetActive(path.size() > 1);
  }

  void Forget(const Ref<SceneObject>& asked) {
    for (const Ref<Toggle>& option : asked->GetComponentsInChildren<Toggle>(Search::IncludeInactive))
      option->SetIsOnWithoutNotify(false);
    if (asked == sexObj) answers.clear_sex();
    if (asked == ageObj) {
      ageIndex.reset();
      answers.clear_useragesection();
    }
    if (asked == levelObj) answers.clear_gradeenum();
    if (asked == workOrStudayObj) works = false;
  }

  void EndStep() {
    HOTFIX();
    if (std::ranges::none_of(hobbies, [](const Ref<Toggle>& hobby) { return hobby->IsOn(); }))
      return Toast("至少选择一项,可多选");
    step->SetActive(false);
    progressObj->SetActive(false);
    btnBack->SetActive(false);
    endPanel->SetActive(true);
    const int number = Random::Shared().Range(kFirstStudentNumber, kStudentNumberLimit);
    desText->SetText(Format("你是第<color=#31AE56>{0:00,000,00}</color>位学员", number));
    UIUtils::DelayExecuteAction(this, kSecondsOnEndPanel, [this] { EnterGame(); });
  }

  void EnterGame() {
    HOTFIX();
    Prefs::SetInt(ConstantUtils::GuideTrainTarget + UserInfoModel::Instance()->UserId(), HomeScreen::kPlanTab);
    RequestResetUserInfo();
    RuntimeTool::SendMessageUserAction(protocol::ACTION_LOGIN_GUIDE_EVALUATION);
    // The home screen's festival tip needs the running festival; a flash sale may open by itself first.
    Double11Or12ActivityManager::Instance()->RequestActivityState(
        {AppLifetime(), [] {
           const auto openHome = [] { HomeScreen::OpenMainPage(HomeScreen::kPlanTab); };
           if (!SecKillActivityManager::Instance()->GetIsPush()) return openHome();
           SecKillActivityManager::Instance()->OpenNode(true, {AppLifetime(), openHome});
         }});
  }

  void RequestResetUserInfo() {
    HOTFIX();
    answers.set_guideprofession(ProfessionOf(ageIndex.value_or(kChildAge), works));
    answers.set_targettype(HomeScreen::kPlanTab);
    protocol::RequestResetUserInfo_C2S request;
    *request.mutable_simpleinfo() = answers;
    MessageProcessor::SendHttpMessage(request);
  }

  /// The panel that is showing.
  Ref<SceneObject> step;
  Ref<SceneObject> sexObj, ageObj, levelObj, workOrStudayObj, hobbyObj, endPanel, progressObj;
  /// The questions shown, each with its place on the bar, the one showing last.
  std::vector<std::pair<Ref<SceneObject>, int>> path;
  std::vector<Ref<SceneObject>> boyPictures, girlPictures;
  std::vector<Ref<Toggle>> hobbies;
  Ref<Image> progress;
  Ref<Text> desText;
  protocol::SimpleUserInfo answers;
  std::optional<int> ageIndex;
  bool works = false;
  Routine leaving;

  REFLECTED(QuestionsAssessedPage)
};

REFLECT(QuestionsAssessedPage, Page, step, sexObj, ageObj, levelObj, workOrStudayObj, hobbyObj, endPanel, progressObj,
        boyPictures, girlPictures, hobbies, progress, desText, BegignStep, StepBack, SelectSex, SelectAge, SelectLevel,
        SelectJob, EndStep)
