/*
 * Shows which ways into the account are set up, leads to the nodes that change them, and holds the
 * window for deleting the account. Refresh rewrites all three labels from the shared
 * UserInfoModel, at the start and after each update or successful binding. Deletion needs the
 * typed declaration and then a confirmed tip; its failure is reported by AccountSecurityNode, as
 * the window closes when the tip opens.
 */
#include "account/settings/account_security_node.h"

#include "account/login/set_reset_password_node.h"
#include "account/settings/binding.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "zorl/core/event.h"

REFLECT(AccountSecurityNode, Node, bindPhoneTxt, bindWQTxt, setResetPwdTxt, BindPhone, BindWQ, SetResetPwd)
REFLECT(ConfirmLogoutContent, SecondaryWindow, declaration, inputField, confirmBtn, RefreshButton, ConfirmBtnClick)

namespace {

constexpr const char* kDeclaration = "我已经阅读并了解声明内容并自愿永久性删除此账号";
/// Its last word has two common spellings, and is not asked for.
constexpr const char* kRequiredWords = "我已经阅读并了解声明内容并自愿永久性删除此";

const char* OutsideAccountsText(const UserOtherInfoModel& account) {
  // Covers the four combinations of QQ and WeChat: with only QQ bound the result is "31001000600".
  // With neither, it is the text that an unbound phone gets too.
  if (account.isFinishBindQQ) return account.isFinishBindWechat ? "31001000590" : "31001000600";
  return account.isFinishBindWechat ? "31001000610" : "31001000620";
}

}  // namespace

void AccountSecurityNode::Init() {
  HOTFIX();
  Node::Init();
  Zorl::CoreModule::Event::Subscribe(ID::UserOtherInfoUpdated, this, [this](Ref<UserOtherInfoModel>) { Refresh(); });
  // Covers phone, QQ and WeChat alike, since BindPhoneNode and BindWQNode send this same request.
  MessageRoutes::ResultOf(protocol::REQUEST_BIND_THIRD_ACCOUNT_C2S).succeeded.Add(this, [this](auto&) { Refresh(); });
  MessageRoutes::ResultOf(protocol::REQUEST_CANCEL_ACCOUNT_C2S).failed.Add(this, [] { Toast("注销失败，请稍后重试"); });
  Refresh();
}

void AccountSecurityNode::Refresh() {
  HOTFIX();
  const UserOtherInfoModel& account = UserInfoModel::Instance()->userOtherInfo;
  bindPhoneTxt->SetText(Tr(account.isFinishBindPhone ? "31001000570" : "31001000620"));
  bindWQTxt->SetText(Tr(OutsideAccountsText(account)));
  setResetPwdTxt->SetText(Tr(account.isFinishSetPswd ? "31001000190" : "31001000730"));
}

void AccountSecurityNode::BindPhone() { BindPhoneNode::Open(false); }
void AccountSecurityNode::BindWQ() { NodeManager::OpenNode<BindWQNode>(); }

void AccountSecurityNode::SetResetPwd() {
  HOTFIX();
  // A password can be set only once a phone is bound; otherwise the user gets a tip and stays
  // here.
  if (!UserInfoModel::Instance()->IsFinishBindPhone()) return Toast("31001000310");
  NodeManager::OpenNode<SetResetPasswordNode>();
  UserInfoModel::Run().setResetPwdType = SetResetPwdType::SetResetPwdNodeType;
}

void ConfirmLogoutContent::OnCreate() {
  HOTFIX();
  declaration->SetText(kDeclaration);
  // Filled in on test channels, so that RefreshButton below enables the button without typing.
  if (RuntimeTool::IsTestChannel()) inputField->SetText(kDeclaration);
  RefreshButton();
}

// Emptied on hiding, so a declaration typed earlier does not count for the next opening.
void ConfirmLogoutContent::OnDisable() { inputField->SetText(""); }

void ConfirmLogoutContent::RefreshButton() {
  HOTFIX();
  // Asks for the words as one unbroken run but allows text around them, so the full declaration
  // passes with either spelling of its end.
  confirmBtn->SetInteractable(Contains(inputField->GetText(), kRequiredWords));
}

void ConfirmLogoutContent::ConfirmBtnClick() {
  HOTFIX();
  // Runs only when the tip is confirmed; pressing the button here sends nothing yet.
  const auto deleteAccount = [] { MessageProcessor::SendHttpMessage(protocol::REQUEST_CANCEL_ACCOUNT_C2S, true); };
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "31036000100", 0, {this, deleteAccount});
  Close();
}
