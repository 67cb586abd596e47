/*
 * Binds a phone, QQ or WeChat to the account, with PhoneCodeForm as the shared input for number
 * and code. Both nodes listen to the same result routes, so each request sent through Send notes
 * its flow in the shared run state, and OnSuccess passes a success only to the node of that flow.
 * A bound phone is replaced in two steps, first proving the old number and then binding the new
 * one. QQ and WeChat can be bound at once if the account has no phone, else after a code check.
 */
#include "account/settings/binding.h"

#include "core/assets/multilingual_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "util/json_utils.h"

REFLECT(PhoneCodeForm, HotFixBaseInheritMono, inputPhone, inputVerificationCode, btnGetVerCode, clearPhoneBtn,
        countdownTimer, btnBind, RefreshButtons, ClearPhone)
REFLECT(BindPhoneNode, Node, form, inputConten, btnReBind, btnSkip, bindTextMark, inputPhoneTitle, BtnRetBindClick,
        SendVerCode, BtnBindClick)
REFLECT(BindWQNode, Node, form, verifyPhoneObj, directBindObj, QQBtn, wechatBtn, QQBtnBind, wechatBtnBind,
        SendVerCodeClick, RequestCheckPhoneCode, BindWechat, BindQQ)

using namespace protocol;

namespace {

constexpr int kResendSeconds = 60;
constexpr size_t kPhoneDigits = 11;

// Hides the fourth to seventh digit: 12345678901 becomes 123****8901. A number of another length
// is returned unchanged.
std::string Masked(std::string phone) { return phone.size() == kPhoneDigits ? phone.replace(3, 4, "****") : phone; }

/// Runs `action` when a request that `flow` made succeeds, and speaks up when it is lost.
void OnSuccess(ProtoId request, CheckPhoneCodeType flow, const Callback<>& action) {
  ResultRoute& result = MessageRoutes::ResultOf(request);
  result.lost.Add(action.GetOwner(), [](const auto&) { Toast("网络不给力，请稍后重试"); });
  // Captures by copy, since the handler outlives this call.
  result.succeeded.Add(action.GetOwner(), [=](const auto&) {
    // Compared when the reply arrives, not when the handler is added, so the flow of the latest
    // Send decides who reacts.
    if (UserInfoModel::Run().checkPhoneCodeType == flow) action();
  });
}

void Send(const google::protobuf::Message& request, CheckPhoneCodeType flow) {
  // Noted before sending, so that the reply finds the right flow. A check or bind request that
  // bypassed this function would be judged by the flow of an earlier one.
  UserInfoModel::Run().checkPhoneCodeType = flow;
  MessageProcessor::SendHttpMessage(request);
}

}  // namespace

const std::string& PhoneCodeForm::Phone() const { return inputPhone->GetText(); }
const std::string& PhoneCodeForm::Code() const { return inputVerificationCode->GetText(); }

void PhoneCodeForm::OnCreate() {
  // Brings the button back at once when the code could not be sent, instead of after the full
  // countdown.
  MessageRoutes::ResultOf(REQUEST_PHONE_CODE_C2S).failed.Add(this, [this] { ShowCountdown(false); });
  RefreshButtons();
}

void PhoneCodeForm::Reset(const std::string& buttonLabel) {
  HOTFIX(buttonLabel);
  ClearPhone();
  inputVerificationCode->SetText("");
  // Searches inactive children too, because InitTitle may have hidden the inputs just before.
  btnBind->GetComponentInChildren<Text>(Search::IncludeInactive)->SetText(Tr(buttonLabel));
  ShowCountdown(false);
}

void PhoneCodeForm::SendCode() {
  HOTFIX();
  // Starts before the server has answered, which prevents a second tap in the meantime; the
  // failure handler from OnCreate undoes it.
  ShowCountdown(true);
  RuntimeTool::RequestPhoneCodeC2S(Phone());
}

void PhoneCodeForm::RequestCheckPhoneCode(CheckPhoneCodeType flow) {
  HOTFIX(flow);
  RequestCheckPhoneCode_C2S request;
  request.set_phone(Phone());
  request.set_code(Code());
  Send(request, flow);
}

void PhoneCodeForm::ShowCountdown(bool isCounting) {
  // Button and timer take turns, so a code cannot be requested while the countdown runs.
  btnGetVerCode->SetActive(!isCounting);
  countdownTimer->SetActive(isCounting);
  // The routine runs on the timer object, which is therefore activated first.
  if (isCounting) countdownTimer->StartRoutine(CountDown());
}

Routine PhoneCodeForm::CountDown() {
  // Shows 60 down to 1, one number per second, and then gives the button back without showing 0.
  for (int left = kResendSeconds; left > 0; --left) {
    countdownTimer->SetText(Format("{0}秒后重发", left));
    co_await WaitRealSeconds(1);
  }
  ShowCountdown(false);
}

void PhoneCodeForm::RefreshButtons() {
  clearPhoneBtn->SetActive(!Phone().empty());
  // Checks only that both fields are filled. The length of the number is tested when a code is
  // requested.
  btnBind->SetInteractable(!Phone().empty() && !Code().empty());
}

void PhoneCodeForm::ClearPhone() { inputPhone->SetText(""); }

void BindPhoneNode::Open(bool isSkip) {
  HOTFIX_STATIC(isSkip);
  const auto node = NodeManager::OpenNode<BindPhoneNode>();
  // Exactly one of the two buttons is shown: a caller that passes true offers skipping, while
  // AccountSecurityNode passes false and gets the close button.
  node->btnSkip->SetActive(isSkip);
  node->btnClose->SetActive(!isSkip);
}

void BindPhoneNode::Init() {
  HOTFIX();
  Node::Init();
  constexpr auto kFlow = CheckPhoneCodeType::BindPhoneCheck;
  OnSuccess(REQUEST_CHECK_PHONE_CODE_C2S, kFlow, {this, &BindPhoneNode::BindChackPhoneCodeLogic});
  OnSuccess(REQUEST_BIND_THIRD_ACCOUNT_C2S, kFlow, {this, &BindPhoneNode::BindLogicResult});
  MessageRoutes::ReplyTo(REQUEST_PHONE_REGISTERED_STATUS_S2C).Add(this, &BindPhoneNode::CheckNewPhoneIsRegistLogic);
  InitTitle();
}

void BindPhoneNode::InitTitle() {
  HOTFIX();
  const auto user = UserInfoModel::Instance();
  const bool isBound = user->IsFinishBindPhone();
  // A bound phone is shown masked beside the button to replace it. Without one, the text stays as
  // it is and the inputs appear directly.
  if (isBound) bindTextMark->SetText(Format(Tr("31001000660"), Masked(user->PhoneNum())));
  btnReBind->SetActive(isBound);
  inputConten->SetActive(!isBound);
  form->Reset("31001000650");
}

void BindPhoneNode::ShowStep(PhoneType step, const std::string& explanation, const std::string& caption) {
  // The step decides what SendVerCode and BtnBindClick do next, so it has to change together with
  // the texts.
  phoneType = step;
  bindTextMark->SetText(Tr(explanation));
  inputPhoneTitle->SetText(Tr(caption));
  btnReBind->SetActive(false);
  inputConten->SetActive(true);
  // Clears number, code and countdown, so the new number in the second step does not start with
  // the old one's input.
  form->Reset("31001000220");
}

void BindPhoneNode::BtnRetBindClick() {
  HOTFIX();
  ShowStep(PhoneType::ReBindPhone, "31001000670", "31001000680");
}

void BindPhoneNode::SendVerCode() {
  HOTFIX();
  if (form->Phone().size() != kPhoneDigits) return Toast("31001000410");
  // When replacing a phone, the first code may go only to the number already bound, so that number
  // is compared locally and the server is not asked.
  if (phoneType == PhoneType::ReBindPhone) {
    return form->Phone() == UserInfoModel::Instance()->PhoneNum() ? form->SendCode() : Toast("31001000530");
  }
  // A number to be bound must first be reported as unregistered. The code is then sent from
  // CheckNewPhoneIsRegistLogic, not from here.
  RequestPhoneRegisteredStatus_C2S request;
  request.set_phone(form->Phone());
  MessageProcessor::SendHttpMessage(request);
}

void BindPhoneNode::CheckNewPhoneIsRegistLogic(const Msg_S2C& message) {
  HOTFIX(message);
  if (message.requestphoneregisteredstatus().finishregistered()) return Toast("31001000500");
  form->SendCode();
}

void BindPhoneNode::BtnBindClick() {
  HOTFIX();
  // One button serves all steps. For the old number it only checks the code, and success leads to
  // BindChackPhoneCodeLogic; in the other steps it binds number and code in one request.
  if (phoneType == PhoneType::ReBindPhone) return form->RequestCheckPhoneCode(CheckPhoneCodeType::BindPhoneCheck);
  RequestBindThirdAccount_C2S request;
  request.set_bindtype(BIND_PHONE);
  request.set_phone(form->Phone());
  request.set_code(form->Code());
  Send(request, CheckPhoneCodeType::BindPhoneCheck);
}

void BindPhoneNode::BindChackPhoneCodeLogic() {
  HOTFIX();
  // The old number is proven, so the form starts over for the new one and the next press of the
  // button binds it.
  ShowStep(PhoneType::NewBindPhone, "31001000640", "31001000630");
}

void BindPhoneNode::BindLogicResult() {
  HOTFIX();
  // A first phone and a replaced one get different messages, told apart by whether the steps for
  // replacing were entered.
  Toast(phoneType == PhoneType::NoBind ? "31001000510" : "31001000520");
  Close();
}

void BindWQNode::Init() {
  HOTFIX();
  Node::Init();
  constexpr auto kFlow = CheckPhoneCodeType::BindWQCheck;
  OnSuccess(REQUEST_CHECK_PHONE_CODE_C2S, kFlow, {this, [this] { ObjShowStatus(true); }});
  OnSuccess(REQUEST_BIND_THIRD_ACCOUNT_C2S, kFlow, {this, &BindWQNode::RequestBindThirdAccountResult});
  // Hands the outcome of a QQ or WeChat sign-in to this node, which turns it into a bind request.
  SignInRoutes::Current().bindThirdAccount = {this, &BindWQNode::RequestBindThirdAccount};

  const auto user = UserInfoModel::Instance();
  wechatBtn->SetActive(!user->IsFinishBindWechat());
  wechatBtnBind->SetActive(user->IsFinishBindWechat());
  QQBtn->SetActive(!user->IsFinishBindQQ());
  QQBtnBind->SetActive(user->IsFinishBindQQ());
  // With no phone there is nothing to verify, so the bind buttons show at once. Otherwise the code
  // form comes first, and the success handler above switches over.
  ObjShowStatus(!user->IsFinishBindPhone());
}

// Ends the binding mode that BindWechat and BindQQ switch on, so it does not outlast this node.
void BindWQNode::OnDestroy() { SignInRoutes::Current().isBindWQ = false; }

void BindWQNode::ObjShowStatus(bool isUnBindOrPass) {
  HOTFIX(isUnBindOrPass);
  verifyPhoneObj->SetActive(!isUnBindOrPass);
  directBindObj->SetActive(isUnBindOrPass);
}

void BindWQNode::SendVerCodeClick() {
  HOTFIX();
  // The code may go only to the phone already bound, so comparing whole numbers makes a separate
  // length test needless.
  if (form->Phone() != UserInfoModel::Instance()->PhoneNum()) return Toast("31001000410");
  form->SendCode();
}

void BindWQNode::RequestCheckPhoneCode() { form->RequestCheckPhoneCode(CheckPhoneCodeType::BindWQCheck); }

void BindWQNode::BindWechat() {
  HOTFIX();
  // Raised before the login starts, so that it is already set when the sign-in answers.
  SignInRoutes::Current().isBindWQ = true;
  ThirdPartySdkManager::Instance()->WechatLogin();
}

void BindWQNode::BindQQ() {
  HOTFIX();
  SignInRoutes::Current().isBindWQ = true;
  ThirdPartySdkManager::Instance()->QQLogin();
}

void BindWQNode::RequestBindThirdAccount(BindAccountType bindType, const std::string& callBack) {
  HOTFIX(bindType, callBack);
  // Parsing with exceptions off turns malformed text into a discarded value instead of throwing.
  const Json account = Json::parse(callBack, nullptr, false);
  RequestBindThirdAccount_C2S request;
  request.set_bindtype(bindType);
  request.set_openid(TryGetString(account, "openid"));
  // Left unset when the sign-in gave none, so the field is absent from the request and not merely
  // empty; the openid is set in any case.
  if (const std::string id = TryGetString(account, "unionid"); !id.empty()) request.set_unionid(id);
  Send(request, CheckPhoneCodeType::BindWQCheck);
}

void BindWQNode::RequestBindThirdAccountResult() {
  HOTFIX();
  Toast("31001000510");
  Close();
}
