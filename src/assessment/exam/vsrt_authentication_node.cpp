/*
 * Runs the exam's home screen, from the sign-up to the opening of the paper. Opening it asks the
 * server for the home page data; the answer is kept in `data` and decides the dates, the applicant
 * count and whether the sign-up form shows. A free sign-up goes straight to the server, any other
 * through the payment panel and OnPaid; success asks for the home page again, whose new status
 * updates the form. Joining is a separate request, and the paper opens on its success. The answers
 * arrive through the listeners that Init adds.
 */
#include "assessment/exam/vsrt_authentication_node.h"

#include "assessment/exam/exam_home_panels.h"
#include "assessment/exam/exam_result_panels.h"
#include "assessment/exam/vsrt_authentication_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/media/video_play_node.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/server_time_manager.h"
#include "util/app_settings.h"
#include "util/log_utils.h"

REFLECT(ApplyExamUser, HotFixBaseInheritMono, headIcon, nameText, statusText)
REFLECT(VSRTAuthenticationNode, Node, nameInput, timeInfoTxt, toExamBtnTxt, birthTxt, vipUserCountText, bottomTxt,
        birthdayBtn, applyBtn, toExamBtn, resultSearchBtn, seeSmpleBtn, antiFakeBtn, toUpBtn, copyUrlBtn, copyCodeBtn,
        playAudioBtn, inputObj, attentionObj, bottomObj, lookExampleTopicPanl, vipUserContainer, rectContent,
        applicantStrip, signUpPaymentPanl, examInstructionsPanl, getPermissionPanl, antiFakePanl, examResultEnquiryPanl,
        applyExamUser, secondaryWindow)

using namespace protocol;

namespace {

// Also the test for a missing birthday: OnSignUp compares the label with it. Init sets only the
// label's colour, so the label has to start out with exactly this text.
constexpr const char* kUnchosenBirthday = "请选择真实生日";
constexpr Color kUnchosen{0, 0, 0, 50 / 255.f};
constexpr Color kChosen{0, 0, 0, 0.8f};
/// Past this much scrolling, the bar that leads back to the top shows.
constexpr float kBottomBarFrom = 1580;
constexpr int kWholeNickname = 4, kLongestNickname = 15;
constexpr float kApplicantMoveSeconds = 0.6f, kApplicantRestSeconds = 1;
constexpr float kSecondsBeforeHomeCloses = 0.2f;

/// The applicants who scroll by: the strip is a picture of the crowd, not a list of accounts.
const std::vector<std::string> kApplicants = {
    "小书虫",       "晨读的风",           "追光少年", "一页一页", "向日葵",         "安静的猫", "阅读小达人", "星河",
    "爱看书的小满", "橘子汽水",           "风筝",     "蓝鲸",     "字里行间的旅人", "小太阳",   "慢慢来",     "竹林",
    "快乐的鱼",     "清晨五点半的读书人", "青柠",     "书页翻飞",
};

std::string Setting(const char* name, const std::string& path) {
  const AppSettings& settings = AppSettings::Current();
  return settings.Get(name, settings.serverUrl + path);
}

/// What the applicant strip shows of a nickname.
std::string ShownNickname(const std::string& nickName) {
  // Counted in UTF-16 units, since a common Chinese character takes 3 bytes in UTF-8 and a limit
  // in bytes could cut through one. Up to 4 units stay whole; a longer name keeps at most 15 and
  // gains dots, so 20 units become 15 and the dots.
  const std::u16string wide = Utf::ToUtf16(nickName);
  if (wide.size() <= kWholeNickname) return nickName;
  return Utf::ToUtf8(wide.substr(0, std::min<size_t>(wide.size(), kLongestNickname))) + "...";
}

}  // namespace

// The applicant strip.

void ApplyExamUser::Init(const std::string& nickName, Sex sex) {
  HOTFIX(nickName, sex);
  nameText->SetText(ShownNickname(nickName));
  RuntimeTool::LoadHeadbySexOrUrl(sex, "", headIcon);
}

// The upper bound is exclusive, so this gives 0 or 1; it has to grow with `tempStatus`.
void ApplyExamUser::OnStart() { statusText->SetText(tempStatus[static_cast<size_t>(Random::Shared().Range(0, 2))]); }

// The home.

void VSRTAuthenticationNode::OpenResult() {
  HOTFIX_STATIC();
  if (const auto node = NodeManager::OpenNode<VSRTAuthenticationNode>()) node->ShowResult();
}

void VSRTAuthenticationNode::Init() {
  HOTFIX();
  Node::Init();
  birthTxt->SetColor(kUnchosen);
  birthdayBtn->onClick.Add(this, &VSRTAuthenticationNode::OpenBirthday);
  applyBtn->onClick.Add(this, &VSRTAuthenticationNode::OnSignUp);
  toExamBtn->onClick.Add(this, &VSRTAuthenticationNode::ToExamBtnClick);
  toUpBtn->onClick.Add(this, [this] { rectContent->SetVerticalNormalizedPosition(1); });
  antiFakeBtn->onClick.Add(this, &VSRTAuthenticationNode::ShowLookUp);
  resultSearchBtn->onClick.Add(this, &VSRTAuthenticationNode::ShowResult);
  seeSmpleBtn->onClick.Add(this, [this] { lookExampleTopicPanl->SetActive(true); });
  playAudioBtn->onClick.Add(this, &VSRTAuthenticationNode::PlayIntroduction);
  copyUrlBtn->onClick.Add(this, [this] { CopyTxt(Setting("examMaterialsUrl", "/store/media/exam/")); });
  copyCodeBtn->onClick.Add(this, [this] { CopyTxt(Tr("81001002960")); });
  rectContent->onValueChanged.Add(this, [this](Vec2) { OnScrolled(); });
  secondaryWindow->action = {this, [this] { SetStatuBarStyle(StatuBarFontStyle::Black); }};
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_VSRT_HOME_PAGE_S2C,
                                              &VSRTAuthenticationNode::ShowHomePage);
  MessageRoutes::ResultOf(REPORT_USER_SIGN_UP_VSRT_EXAM_C2S).succeeded.Add(this, [this](const auto&) {
    SignUpSuccess();
  });
  MessageRoutes::ResultOf(REPORT_USER_JOIN_VSRT_EXAM_C2S).succeeded.Add(this, [this](const auto&) { OpenPaper(); });
  // Without this a failed join would leave JoinExam blocked, and the candidate couldn't try again.
  MessageRoutes::ResultOf(REPORT_USER_JOIN_VSRT_EXAM_C2S).failed.Add(this, [this] { isJoining = false; });
  PayRoutes::Current().paid.Add(this, &VSRTAuthenticationNode::OnPaid);
}

void VSRTAuthenticationNode::Open() {
  HOTFIX();
  Node::Open();
  isRespondDeviceKeyboard = true;
  SendHomePageMessage();
}

void VSRTAuthenticationNode::PhysicClose() {
  HOTFIX();
  // From the one that lies highest.
  const Ref<SceneObject> panels[] = {
      antiFakePanl->Host(),          examResultEnquiryPanl->Host()->FindDescendant("examHistoryPanl"),
      examResultEnquiryPanl->Host(), examInstructionsPanl,
      getPermissionPanl->Host(),     signUpPaymentPanl->Host(),
      lookExampleTopicPanl};
  // One press deals with one panel at most, and the home closes only when none is active. The
  // history panel lies inside the result panel, so it has to be tested before it.
  for (const Ref<SceneObject>& panel : panels) {
    if (!panel || !panel->IsActive()) continue;
    // A secondary window answers the key itself.
    if (!panel->GetComponent<SecondaryWindow>()) panel->SetActive(false);
    return;
  }
  Node::PhysicClose();
}

void VSRTAuthenticationNode::SendHomePageMessage() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_USER_VSRT_HOME_PAGE_C2S);
}

void VSRTAuthenticationNode::ShowHomePage(const Msg_S2C& message) {
  HOTFIX(message);
  data = message.requestuservsrthomepage();
  // Until this is set, IsExamingTime answers no, since `data` holds no dates yet.
  hasData = true;
  FillApplicants();
  const auto day = [](int64_t stamp) { return DateTime::FromUnixMilliseconds(stamp).ToString("MM月dd日"); };
  timeInfoTxt->SetText(Format("{0} - {1}", day(data.examstarttime()), day(data.examendtime())));
  ShowStatus();
}

void VSRTAuthenticationNode::ShowStatus() {
  HOTFIX();
  const VsrtExamStatus status = data.vsrtexamstatus();
  // Every status but STRAIGHTWAY_SIGN_UP hides the form; among those, CONTINUE_EXAM differs only
  // in the button text.
  inputObj->SetActive(status == STRAIGHTWAY_SIGN_UP);
  attentionObj->SetActive(status != STRAIGHTWAY_SIGN_UP);
  if (status == STRAIGHTWAY_SIGN_UP) return bottomTxt->SetText(Tr("81001000090"));
  const std::string text = Tr(status == CONTINUE_EXAM ? "81001002830" : "81001001820");
  toExamBtnTxt->SetText(text);
  bottomTxt->SetText(text);
}

void VSRTAuthenticationNode::FillApplicants() {
  HOTFIX();
  vipUserCountText->SetText(ToString(data.applyvsrtexamnum()));
  // The home page arrives again after a sign-up. The count above is refreshed each time, but a
  // second pass from here would add 20 more cells and start a second scroll routine.
  if (vipUserContainer->ChildCount() > 0) return;
  for (size_t place = 0; place < kApplicants.size(); ++place) {
    const Ref<ApplyExamUser> cell = Instantiate(applyExamUser, vipUserContainer);
    cell->Init(kApplicants[place], place % 2 == 0 ? SEX_FEMALE : SEX_MALE);
    cell->SetActive(true);
  }
  strip = StartRoutine(ScrollApplicants());
}

// Moves from cell to cell, resting after each step, and jumps back to the start after the last.
// Positions run from 0 to 1, so 20 cells make 19 steps of about 0.053; at 0.6 seconds of movement
// and 1 of rest, a round takes about 30 seconds.
Routine VSRTAuthenticationNode::ScrollApplicants() {
  HOTFIX_ROUTINE();
  const int count = vipUserContainer->ChildCount();
  if (count <= 1) co_return;
  while (true) {
    for (int index = 0; index + 1 < count; ++index) {
      const float from = static_cast<float>(index) / (count - 1), to = static_cast<float>(index + 1) / (count - 1);
      for (float moved = 0; moved < 1;) {
        co_await NextFrame();
        // Capped at 1, so a slow frame ends the step at `to` rather than past it: from 0.9, a
        // frame of 0.3 seconds would otherwise reach 1.4.
        moved = std::min(1.f, moved + Clock::DeltaTime() / kApplicantMoveSeconds);
        applicantStrip->SetHorizontalNormalizedPosition(from + (to - from) * moved);
      }
      co_await WaitSeconds(kApplicantRestSeconds);
    }
    co_await NextFrame();
    applicantStrip->SetHorizontalNormalizedPosition(0);
  }
}

void VSRTAuthenticationNode::OpenBirthday() {
  HOTFIX();
  if (const auto& pick = AccountHooks::Current().pickBirthday)
    pick(0, {this, [this](DateTime date) { SetBirthday(date.Year(), date.Month(), date.Day()); }});
}

void VSRTAuthenticationNode::SetBirthday(int year, int month, int day) {
  HOTFIX(year, month, day);
  // No zeros are added, so year 2001, month 3 and day 5 give 2001-3-5, and the sign-up sends this
  // text as it stands.
  birthTxt->SetText(Format("{0}-{1}-{2}", year, month, day));
  birthTxt->SetColor(kChosen);
}

void VSRTAuthenticationNode::OnSignUp() {
  HOTFIX();
  if (nameInput->GetText().empty() || birthTxt->GetText() == kUnchosenBirthday) return Toast("81001001680");
  // A free sign-up carries the default order id of 0. Any other status opens the payment panel,
  // and the request waits for OnPaid.
  if (data.vsrtexamisfreestatus() == ALWAYS_FREE) return ReportUserSignUpVsrtExamC2S();
  signUpPaymentPanl->Open();
}

void VSRTAuthenticationNode::ReportUserSignUpVsrtExamC2S(int64_t orderId) {
  HOTFIX(orderId);
  ReportUserSignUpVsrtExam_C2S request;
  // Read at the time of sending: for a paid sign-up that is after the payment, so the name and
  // birthday are those the fields hold then.
  request.set_realname(nameInput->GetText());
  request.set_birthday(birthTxt->GetText());
  request.set_orderid(orderId);
  MessageProcessor::SendHttpMessage(request);
}

/// The exam's sign-up is sent only once its payment has been confirmed, with what the payment bought.
void VSRTAuthenticationNode::OnPaid(const RequestPayResult_S2C& result) {
  HOTFIX(result);
  const Ref<VSRTAuthenticationManager> manager = VSRTAuthenticationManager::Instance();
  // Needs the mark of an exam payment under way, so that a purchase made without it sends no
  // sign-up.
  if (!manager->isVSRTPay || !result.has_alertfinishbuysku()) return;
  const auto credit = TryParseLong(result.alertfinishbuysku().param1());
  // Sending 0 instead would look like a free sign-up, so a credit that can't be read sends
  // nothing.
  if (!credit) return LogUtils::LogError("报名的支付没有带回报名凭证");
  ReportUserSignUpVsrtExamC2S(*credit);
}

void VSRTAuthenticationNode::SignUpSuccess() {
  HOTFIX();
  SendHomePageMessage();
  isRespondDeviceKeyboard = true;
  signUpPaymentPanl->SetActive(false);
  // Left set, it would let a later purchase through the check in OnPaid, which could send another
  // sign-up.
  VSRTAuthenticationManager::Instance()->isVSRTPay = false;
  Toast("报名成功");
}

bool VSRTAuthenticationNode::IsExamingTime() const {
  // Server time, so the window doesn't hang on the device's own clock; both of its ends belong to
  // it.
  const int64_t now = Manager::ServerTimeManager::Instance()->NowMilliseconds();
  return hasData && now >= data.examstarttime() && now <= data.examendtime();
}

void VSRTAuthenticationNode::ToExamBtnClick() {
  HOTFIX();
  if (!IsExamingTime()) return Toast("当前未到考试时间！");
  getPermissionPanl->SetActive(true);
}

void VSRTAuthenticationNode::JoinExam() {
  HOTFIX();
  // Set until the server answers, so repeated calls send one request. OpenPaper and the failure
  // handler in Init release it.
  if (isJoining) return;
  isJoining = true;
  ReportUserJoinVsrtExam_C2S request;
  request.set_vsrtexamlanguage(CHINESE);
  MessageProcessor::SendHttpMessage(request);
}

/// Only once the server has given the sitting's id, so that no page is reported under another.
void VSRTAuthenticationNode::OpenPaper() {
  HOTFIX();
  // An answer that this home isn't waiting for opens no paper, and a repeated one opens no second.
  if (!isJoining) return;
  isJoining = false;
  examInstructionsPanl->SetActive(false);
  NodeManager::OpenNode("VSRTAuthenticationExamNode");
  UIUtils::DelayExecuteAction(this, kSecondsBeforeHomeCloses, [this] { Close(false); });
}

void VSRTAuthenticationNode::ShowLookUp() {
  HOTFIX();
  SetStatuBarStyle(StatuBarFontStyle::Light);
  antiFakePanl->SetActive(true);
}

void VSRTAuthenticationNode::ShowResult() {
  HOTFIX();
  examResultEnquiryPanl->SetActive(true);
}

void VSRTAuthenticationNode::PlayIntroduction() {
  HOTFIX();
  VideoPlayNode::FullScreenPlayVideo(Setting("examIntroductionVideoUrl", "/store/media/exam/introduction.mp4"), 0, {});
}

void VSRTAuthenticationNode::CopyTxt(const std::string& text) {
  HOTFIX(text);
  if (text.empty()) return;
  // The toast confirms the copy, so it shows only if the clipboard call reports success.
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(text)) Toast("31033000050");
}

void VSRTAuthenticationNode::OnScrolled() {
  // Same as a distance of at least 1580 in either direction: 1600 and -1600 show the bar, 1500
  // hides it.
  bottomObj->SetActive(-rectContent->Content()->LocalPosition().y >= kBottomBarFrom ||
                       rectContent->Content()->LocalPosition().y >= kBottomBarFrom);
}
