/*
 * Takes a candidate from sign-up to the start of a paper, and fills the list of questions and
 * answers. The payment step either signs up at once or opens a payment with the price that the
 * server sent. The camera panel asks for permission, reads the list of cameras and then shows the
 * instructions, whose confirm button unlocks after a countdown and joins the exam through the
 * shared node. Replies and permission answers come later than the calls that ask for them, so
 * flags on the panels record what is still awaited.
 */
#include "assessment/exam/exam_home_panels.h"

#include "assessment/exam/vsrt_authentication_manager.h"
#include "assessment/exam/vsrt_authentication_node.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/hooks/account_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/json_utils.h"
#include "util/log_utils.h"
#include "util/platform/native.h"
#include "util/platform/native_permission_tool.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/time/timer.h"
#include "zorl/core/event.h"

REFLECT(SignUpPaymentPanl, HotFixBaseInheritMono, node, examNoticeBtn, applyBtn, moneyTxt, numText, halfPriceObj)
REFLECT(CommonQuestionPanl, HotFixBaseInheritMono, baseNode, cellPrefab, contentPar, boldTextPrefab, normalTextPrefab,
        imagePrefab)
REFLECT(ExamInstructionsPanl, HotFixBaseInheritMono, node, confirmBtn, changeCAEBtn, countdownTimer, chineseAnim,
        tweLanguAnim, canvasGroups)
REFLECT(GetPermissionPanl, HotFixBaseInheritMono, confirmBtn, cancelBtn, examInstructionsPanl, OnPermission)

using namespace protocol;
using Zorl::CoreModule::Event;

namespace {

constexpr float kInstructionsSeconds = 15;
/// The point and alpha tracks of a language label.
constexpr int kComing = 0, kGoing = 1;
// Must match the method's name, here and in the REFLECT list above, because the answer is
// addressed by this string.
constexpr const char* kCameraPermissionAnswer = "OnPermission";

}  // namespace

// The payment step.

void SignUpPaymentPanl::OnCreate() {
  examNoticeBtn->onClick.Add(this, &SignUpPaymentPanl::ShowNotice);
  applyBtn->onClick.Add(this, &SignUpPaymentPanl::ApplyPayBtnClick);
  MessageRoutes::ReplyTo(REQUEST_SKU_LIST_S2C).Add(this, &SignUpPaymentPanl::ShowPrice);
}

// With free sign-ups left, say 2, the price stays hidden and no request is sent; with 0, the price
// is requested and its label shown. The label is filled in later, by `ShowPrice`.
void SignUpPaymentPanl::Open() {
  HOTFIX();
  const int freeLeft = node->Data().lavetimes();
  if (freeLeft <= 0) {
    RequestSkuList_C2S request;
    request.set_platform(PLATFORM_ANDROID);
    request.set_skutype(VSRT_EXAM_APPLY);
    // Set before sending, since `ShowPrice` drops a reply that arrives while this is false.
    isAwaitingPrice = true;
    MessageProcessor::SendHttpMessage(request);
  }
  halfPriceObj->SetActive(freeLeft != 0);
  moneyTxt->SetActive(freeLeft <= 0);
  numText->SetText(Format("您有{0}次免费机会", freeLeft));
  Host()->SetActive(true);
}

void SignUpPaymentPanl::ShowPrice(const Msg_S2C& message) {
  HOTFIX(message);
  // The list answers whoever asked last; this one asked only for the exam's.
  if (!isAwaitingPrice) return;
  // One request accepts one reply. An empty list also uses it up, and `skuRecord` then keeps what
  // it had until the panel is opened again and a new reply comes.
  isAwaitingPrice = false;
  const RequestSkuList_S2C& reply = message.requestskulist();
  if (reply.skurecord().empty()) return LogUtils::LogError("没有速读认证的报名商品");
  skuRecord = reply.skurecord(0);
  moneyTxt->SetText(Format(Tr("81001002850"), skuRecord->price()));
}

void SignUpPaymentPanl::ShowNotice() {
  HOTFIX();
  // The hook may be unset, and then the button does nothing.
  if (const auto& show = AccountHooks::Current().showAgreement) show("81001001760", "81001002740", true);
}

/// Without a free sign-up, the candidate pays first: the sign-up follows the payment (see `VSRTAuthenticationNode`).
void SignUpPaymentPanl::ApplyPayBtnClick() {
  HOTFIX();
  if (node->Data().lavetimes() >= 1) {
    GetComponent<SecondaryWindow>()->Close();
    return node->ReportUserSignUpVsrtExamC2S();
  }
  const auto& openPayment = PayRoutes::Current().openExamPayment;
  // Until a price has arrived there is no product to pay for, so the press ends in a message and
  // `isVSRTPay` stays untouched.
  if (!skuRecord || !openPayment) return Toast("正在获取报名价格，请稍候");
  // Set before the payment opens, so that anything `openPayment` runs straight away already sees
  // it.
  VSRTAuthenticationManager::Instance()->isVSRTPay = true;
  openPayment(skuRecord->skuid(), Tr("81001002990"), skuRecord->price());
}

// Questions and answers.

void CommonQuestionPanl::OnStart() {
  // Clears whatever the list holds first, so that it contains just the rows built below.
  contentPar->DestroyChildren();
  for (const Json& row : baseNode->GetJsonData("VSRTQAConfig")) {
    const Ref<SceneObject> cell = Instantiate(cellPrefab, contentPar);
    cell->SetActive(true);
    // Looks for the container inside this row's own cell, so a text cannot land in another row
    // that has containers of the same names.
    const auto add = [&](const Ref<SceneObject>& prefab, const std::string& container, const std::string& textId) {
      const Ref<SceneObject> text = Instantiate(prefab, cell->FindDescendant(container));
      text->GetComponent<Text>()->SetText(Tr(textId));
      text->SetActive(true);
    };
    add(boldTextPrefab, "qContainer", TryGetString(row, "Q"));
    add(normalTextPrefab, "aContainer", TryGetString(row, "A"));
    if (const std::string picture = TryGetString(row, "Pic"); !picture.empty()) {
      const Ref<SceneObject> image = Instantiate(imagePrefab, cell->FindDescendant("aContainer"));
      image->GetComponent<Image>()->SetSprite(baseNode->GetSpriteByDefaultAB(picture));
      image->SetActive(true);
    }
    // Comes after the picture on purpose: both join "aContainer", so an answer reads as text,
    // picture, further text. A row without "Pic" or "B" skips that part.
    if (const std::string more = TryGetString(row, "B"); !more.empty()) add(normalTextPrefab, "aContainer", more);
  }
}

// The instructions.

void ExamInstructionsPanl::OnStart() {
  changeCAEBtn->onClick.Add(this, &ExamInstructionsPanl::ChangeLanguage);
  confirmBtn->onClick.Add(this, &ExamInstructionsPanl::Confirm);
  // The end of the countdown is what unlocks the confirm button, which starts locked below.
  countdownTimer->endAction = {this, [this] {
                                 confirmBtn->SetInteractable(true);
                                 countdownTimer->SetActive(false);
                               }};
  confirmBtn->SetInteractable(false);
  isStarted = true;
  ShowLanguage();
}

// Puts the lock and the 15-second countdown back while the panel is hidden, so the next showing
// has to wait again. Before `OnStart` has run there is nothing to put back, hence `isStarted`.
void ExamInstructionsPanl::OnDisable() {
  if (!isStarted) return;
  confirmBtn->SetInteractable(false);
  countdownTimer->SetActive(true);
  countdownTimer->ResetTimer(true, kInstructionsSeconds);
  for (const Ref<SceneObject>& group : canvasGroups) group->SetActive(false);
}

void ExamInstructionsPanl::ChangeLanguage() {
  HOTFIX();
  ++defaultNum;
  ShowLanguage();
}

void ExamInstructionsPanl::ShowLanguage() {
  HOTFIX();
  // The parity of the press count picks the language: 1 at the start gives Chinese, 2 after one
  // press English, 3 Chinese again.
  curLanguage = defaultNum % 2 == 1 ? CHINESE : ENGLISH;
  const auto [coming, going] =
      curLanguage == CHINESE ? std::pair(chineseAnim, tweLanguAnim) : std::pair(tweLanguAnim, chineseAnim);
  // After the first press, for example, `tweLanguAnim` plays track 0 and `chineseAnim` track 1,
  // for both position and alpha.
  for (const int track : {kComing, kGoing}) {
    const Ref<CommonAnimationNew>& label = track == kComing ? coming : going;
    label->PlayPoint(track);
    label->PlayAlpha(track);
  }
  for (const Ref<SceneObject>& group : canvasGroups) group->SetActive(true);
}

/// The paper is always in Chinese: the switch only changes what this panel shows.
void ExamInstructionsPanl::Confirm() {
  HOTFIX();
  VSRTAuthenticationManager::Instance()->curLanguageEnum = LanguageEnum::Chinese;
  node->JoinExam();
}

// The camera.

void GetPermissionPanl::OnCreate() {
  confirmBtn->onClick.Add(this, &GetPermissionPanl::Confirm);
  cancelBtn->onClick.Add(this, [this] { Host()->SetActive(false); });
  Event::Subscribe(ID::ApplicationFocusChanged, this, &GetPermissionPanl::OnFocus);
}

void GetPermissionPanl::Confirm() {
  HOTFIX();
  // Stays true from this press until `HandOver` succeeds, so a return to the app can finish the
  // step even after a refusal.
  isLeavl = true;
  // The answer finds this panel by its path from the scene's root.
  std::string path = Host()->Name();
  // Stops below the topmost object, whose own name is left out: a panel under Root, Canvas and
  // Home gives "Canvas/Home/Panel", where "Panel" is its name.
  for (Ref<SceneObject> above = Host()->Parent(); above && above->Parent(); above = above->Parent())
    path = above->Name() + "/" + path;
  // When the request returns false, the refusal is delivered here directly, so the press still
  // gets its message.
  if (!NativePermissionTool::Instance()->RequestPermission(PermissionCode::CAMERA, path, kCameraPermissionAnswer))
    OnPermission("False");
}

void GetPermissionPanl::OnPermission(const std::string& granted) {
  HOTFIX(granted);
  if (granted != "True") return Toast("请在系统设置里允许使用摄像头");
  ReadCameras();
  HandOver();
}

void GetPermissionPanl::ReadCameras() {
  devices = Split(Native::Call<std::string>(NativeClass::kAvatar, "CameraDevices"), ",");
  // Drops empty entries, so that an empty `devices` really means no camera: "a,,b" leaves two
  // names, and an empty reply leaves none.
  std::erase(devices, "");
}

// Both the permission's answer and the regained focus can lead here for one press; the first to
// succeed clears `isLeavl`, and the other then returns at once. Without a camera the flag stays
// set, so a later focus tries again.
void GetPermissionPanl::HandOver() {
  if (!isLeavl) return;
  if (devices.empty()) return Toast("没有找到摄像头");
  isLeavl = false;
  Host()->SetActive(false);
  examInstructionsPanl->SetActive(true);
}

/// The permission may have been granted in the system's settings meanwhile.
void GetPermissionPanl::OnFocus(bool hasFocus) {
  // The cancel button hides the panel without clearing `isLeavl`, so the check for an active panel
  // is what stops a cancelled request from moving on.
  if (!hasFocus || !isLeavl || !Host()->IsActive()) return;
  ReadCameras();
  HandOver();
}
