/*
 * Draws the plan tab from two server replies, one with the day's plan and one with the current
 * mode, and starts the next task from them. Selecting the tab asks for both, and settled games,
 * settled readings and multi-modality answers ask again. The plan reply fills todayTask, which is
 * empty until then and which the training button and the mode switch depend on. Opening the mode
 * settings takes a round trip: the tap sets a flag and sends the mode request, and the reply opens
 * the page.
 */
#include "training/plan/promote_panl.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/assessment_hooks.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/tool_hooks.h"
#include "core/media/audio_manager.h"
#include "core/reading/reader_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/home_screen.h"
#include "core/screens/node_manager.h"
#include "core/tips/common_popup_node.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "training/plan/task_scheme_settings_node.h"
#include "training/plan/train_plan_guide.h"
#include "training/plan/training_mode.h"
#include "training/report/task_report_node.h"
#include "widgets/plan/train_progress_group.h"
#include "widgets/time/timer.h"
#include "widgets/time/ui_countdown_timer.h"

using namespace protocol;

// Handlers such as TrainBtnClick and UpTipClick are listed with the fields; the class itself never
// attaches them to a button.
REFLECT(PromotePanl, TabPanel, readAbilityText, addDayText, continueText, joinPeopleNumTxt, joinBtnText, describeTxt,
        modeNameTxt, trainImage1, trainImage2, graphics, taskStrip, ImprovementPlanBtn, planGuide, timeObj, content,
        launcher, mainScrollView, gameid, levelid, trainPlanGuide, m_Btn_GuideReaderBook, groupEntry, upTip,
        activityPopup, vsrtTip, groupEnterTimer, activityFestivalPendant1, activityFestivalPendant2,
        activityFestivalPendant1Icon, ImprovementPlanBtnClick, TrainBtnClick, OpenNode, ShowEyesAndGrowthHelp, PlayGame,
        OnBookGuideClick, OnOpenActivityFestival, OnCloseActivityFestival, CloseGroup, OpenGroupActivities, UpTipClick)

namespace {

constexpr int kDaysBeforeReferralTip = 5, kLoginDaysBeforeModeHint = 2;
constexpr float kNoFigureAlpha = 0.6f;

// A figure counts only if it parses to more than zero: "12.5" is shown as it came at full
// strength, while "0", an empty text or a word becomes "--" at 0.6 alpha.
void ShowFigure(const Ref<Text>& label, const std::string& figure) {
  const bool hasFigure = TryParseDouble(figure).value_or(0) > 0;
  label->SetText(hasFigure ? figure : "--");
  label->SetAlpha(hasFigure ? 1 : kNoFigureAlpha);
}

void RequestPlan() { MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S); }

}  // namespace

Ref<PromotePanl> PromotePanl::Find() { return HomeScreen::Part<PromotePanl>(); }

void PromotePanl::OnCreate() {
  HOTFIX();
  MessageRoutes::ReplyTo(REQUEST_ABILITY_TRAINING_S2C).Add(this, &PromotePanl::RequestAbilityTrainingS2C);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_CURRENT_MODE_S2C,
                                              &PromotePanl::On_REQUEST_USER_CURRENT_MODE_S2C_Received);
  // Without this, a tap whose request failed would leave the flag set, and the next ordinary
  // reply, say after selecting the tab, would open the settings unasked.
  MessageRoutes::ResultOf(REQUEST_USER_CURRENT_MODE_C2S).failed.Add(this, [this] {
    shouldOpenTaskSchemeSettingsNode = false;
  });
  // The figures above the plan change with every game and reading settled, which may all come in one sitting.
  GameHooks::Current().settled.Add(this, [] { RequestPlan(); });
  MessageRoutes::ReplyTo(REQUEST_READER_SETTLE_S2C).Add(this, [](const Msg_S2C&) { RequestPlan(); });
  MessageRoutes::ResultOf(REQUEST_MULTI_MODALITY_TASK_C2S).answered.Add(this, [this](const CommonResult_S2C&) {
    SendRequest();
    RequestPlan();
  });
}

void PromotePanl::OnStart() {
  HOTFIX();
  launcher->SetActive(RuntimeTool::IsTestChannel());
  // The hint needs more than two login days, so it appears on the third at the earliest, and not
  // once the user has tapped the button.
  planGuide->SetActive(!NewGuideManager::Instance()->IsFinished(ACTION_NEW_MORE_MODE_GUIDE) &&
                       UserInfoModel::Instance()->simpleUserInfo.simpleUser.totallogindays() >
                           kLoginDaysBeforeModeHint);
  StartPendants();
}

void PromotePanl::OnTabSelected(bool isFirstTime) {
  HOTFIX(isFirstTime);
  SendRequest();
  RequestPlan();
  m_Btn_GuideReaderBook->SetActive(false);
  // In vertical scroll positions 1 is the top and 0 the bottom.
  mainScrollView->SetVerticalNormalizedPosition(1);
}

void PromotePanl::SendRequest() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_USER_CURRENT_MODE_C2S);
}

void PromotePanl::ScrollToGames() {
  HOTFIX();
  mainScrollView->SetVerticalNormalizedPosition(0);
  mainScrollView->ScrollIntoView(content);
}

void PromotePanl::RequestAbilityTrainingS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestAbilityTraining_S2C& plan = msg.requestabilitytraining();
  // Stored before SetText, which dereferences it. In the same way readAbility is set before
  // FillVsrtTip, which reads it.
  todayTask = plan.todaytask();
  SetText(plan.taskday());
  taskStrip->InitProgress(*todayTask);
  ShowFigure(readAbilityText, plan.readabilityvalue());
  readAbility = plan.readabilityvalue();
  FillVsrtTip();
  ShowFigure(addDayText, ToString(plan.cumulativetraindays()));
  ShowFigure(continueText, ToString(plan.seriestraindays()));
  joinPeopleNumTxt->SetText(Format("{0}人已参加", plan.joinnum()));

  const std::string referralKey = ConstantUtils::fissionActiveTip + UserInfoModel::Instance()->UserId();
  // Written at five training days or more, and only while the key is absent, so later replies
  // leave an existing value alone.
  if (plan.cumulativetraindays() >= kDaysBeforeReferralTip && !Prefs::HasKey(referralKey))
    Prefs::SetString(referralKey, "show");
}

// Needs todayTask. A finished task outranks the other captions; otherwise the button speaks of
// training once the beginner's guide is done and the plan has reached day 1, and just of starting
// before that. The plan button is only ever switched on here, never off.
void PromotePanl::SetText(int trainDay) {
  HOTFIX(trainDay);
  const bool isGuideDone = NewGuideManager::Instance()->IsFinishNewGuide(), isUnderWay = isGuideDone && trainDay >= 1;
  timeObj->SetActive(isGuideDone && todayTask->taskfinish());
  if (isUnderWay) ImprovementPlanBtn->SetActive(true);
  joinBtnText->SetText(todayTask->taskfinish() ? "已完成" : isUnderWay ? "开始训练" : "开始");
  describeTxt->SetText(isUnderWay ? "一起完成今天的提升计划吧" : "一起体验阅读提升计划吧");
}

void PromotePanl::On_REQUEST_USER_CURRENT_MODE_S2C_Received(const Msg_S2C& msg) {
  HOTFIX(msg);
  RequestUserCurrentMode_S2C mode = msg.requestusercurrentmode();
  // Replaced in a local copy, so that ShowMode and the settings page both receive MODE_SIX instead
  // of NODE.
  if (mode.patternid() == NODE) mode.set_patternid(MODE_SIX);
  if (shownMode != mode.patternid()) ShowMode(mode.patternid());
  // The flag is cleared before anything else is checked, so one tap cannot open the page twice.
  // Without a plan the tap is dropped, as CanChangeMode dereferences todayTask.
  if (!std::exchange(shouldOpenTaskSchemeSettingsNode, false) || !todayTask) return;
  if (!CanChangeMode()) return Toast("完成今日任务才能切换模式");
  TaskSchemeSettingsNode::OpenTrainingModeNode(mode);
}

void PromotePanl::ShowMode(CustomMode mode) {
  HOTFIX(mode);
  const std::vector<TrainingMode> modes = TrainingMode::All();
  const auto look = std::ranges::find(modes, mode, &TrainingMode::type);
  // An unknown mode returns before shownMode changes: the old look stays, and the next reply tries
  // again.
  if (look == modes.end()) return;
  // The exchange yields the previous mode, which is empty the first time, so the sound accompanies
  // a change and not the first display.
  if (std::exchange(shownMode, mode)) AudioManager::Instance()->PlayTempSound("Sound201");
  modeNameTxt->SetText(look->title);
  trainImage1->SetSprite(look->pictureTop);
  trainImage2->SetSprite(look->pictureBack);
  trainImage2->SetNativeSize();
  for (const auto& surface : graphics) surface->SetGradient({look->mainColor1, look->mainColor2});
}

// The mode may change before the second task or after the last: task number "1" allows it, "2"
// does not until the day is finished, and text that is not a number counts as not the first.
bool PromotePanl::CanChangeMode() const { return todayTask->taskfinish() || TryParseInt(todayTask->tasknumber()) == 1; }

void PromotePanl::ImprovementPlanBtnClick() {
  HOTFIX();
  planGuide->SetActive(false);
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_NEW_MORE_MODE_GUIDE);
  shouldOpenTaskSchemeSettingsNode = true;
  SendRequest();
}

void PromotePanl::TrainBtnClick() {
  HOTFIX();
  // A tap before the first plan only asks for it; the user taps again once it has come.
  if (!todayTask) return RequestPlan();
  if (!todayTask->taskfinish()) return TrainClick();
  TaskReportNode::OpenReport();
}

void PromotePanl::TrainClick() {
  HOTFIX();
  if (!todayTask) return;
  // The question step comes before any task: until it is finished, the assessment takes over and
  // neither the breathing question nor the task opens.
  if (!NewGuideManager::Instance()->IsFinished(ACTION_TASK_QA_IS_FINISH))
    return AssessmentHooks::Current().openPromotionPlan(*todayTask);
  const ToolHooks& tools = ToolHooks::Current();
  // Reads todayTask when it runs, not when it is made, so a plan that arrives during the breathing
  // drill is the one that opens.
  const Callback<> openTask = {this, [this] {
                                 if (todayTask) OpenTask(*todayTask);
                               }};
  // A true result means that the hook has taken charge and openTask is its to call. Later tasks,
  // or a hook that is unset or declines, go straight to the task.
  if (todayTask->tasknumber() == "1" && tools.beforeFirstTask && tools.beforeFirstTask(openTask)) return;
  OpenTask(*todayTask);
}

void PromotePanl::OpenTask(const TodayTask& task) {
  HOTFIX_STATIC(task);
  if (task.tasktype() == GAME_TYPE) return GameHooks::Current().openGame(task.taskid(), GAME_MODE_TASK, {});
  // The count is passed on one lower and as text: a taskcount of 3 becomes "2".
  ReaderManager::Instance()->RequestReaderDetailC2S(task.taskid(), ReadingType::ReaderTraining,
                                                    ToString(task.taskcount() - 1));
}

void PromotePanl::OpenNode(const std::string& nodeName) {
  HOTFIX(nodeName);
  NodeManager::OpenNode(nodeName);
}

void PromotePanl::ShowEyesAndGrowthHelp() {
  HOTFIX();
  CommonPopupNode::OpenCommonPopupNode(CommonPopupType::EyesAndGrowth,
                                       {Tr("900730022"), Tr("900730023"), Tr("900730024")});
}

void PromotePanl::PlayGame() {
  HOTFIX();
  const std::optional<int> game = TryParseInt(gameid->GetText());
  // An unreadable level falls back to 1, but an unreadable game number ends in the toast without
  // playForTest being called.
  if (!game || !GameHooks::Current().playForTest(*game, TryParseInt(levelid->GetText()).value_or(1)))
    Toast("没有这个游戏");
}
