/*
 * Sends a new password together with the code from the phone, then acts on the server's success by
 * the type that the opener left in the run's state. Init subscribes to the result, Open words the
 * screen for setting or changing, and the confirm click checks the form before anything is sent.
 */
#include "account/login/set_reset_password_node.h"

#include "account/login/credential_form.h"
#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

namespace {

constexpr int kShortestPassword = 6;
constexpr float kSecondsBeforeLogout = 2;

}  // namespace

REFLECT(SetResetPasswordNode, Node, form, title, pswdTitle, SendVerCodeClick, ConfirmBtnClick)

void SetResetPasswordNode::Init() {
  HOTFIX();
  Node::Init();
  MessageRoutes::ResultOf(protocol::REQUEST_RESET_PSWD_C2S).succeeded.Add(this, [this](const auto&) {
    RequestResetPswdResult();
  });
}

void SetResetPasswordNode::Open() {
  HOTFIX();
  Node::Open();
  const Ref<UserInfoModel> user = UserInfoModel::Instance();
  title->SetText(Tr(user->IsFinishSetPswd() ? "31001000190" : "31001000730"));
  pswdTitle->SetText(Tr(user->IsFinishSetPswd() ? "31001000210" : "31001000170"));
  // An account with a known number has it fixed in the form; otherwise the user must type one.
  if (!user->PhoneNum().empty()) form->FixPhone(user->PhoneNum());
}

void SetResetPasswordNode::SendVerCodeClick() { form->SendVerCode(); }

void SetResetPasswordNode::ConfirmBtnClick() {
  HOTFIX();
  if (!form->CheckPhone() || !form->CheckPassword()) return;
  // A length of exactly six passes, five does not.
  if (RuntimeTool::ByteLength(form->Password()) < kShortestPassword) return Toast("31001000550");
  protocol::RequestResetPswd_C2S request;
  request.set_phonenum(form->Phone());
  request.set_code(form->Code());
  request.set_md5password(MiscUtils::GetMd5Hash(form->Password()));
  MessageProcessor::SendHttpMessage(request);
}

void SetResetPasswordNode::RequestResetPswdResult() {
  HOTFIX();
  // The type is read when the reply arrives, so it must still hold the opener's value by then.
  switch (UserInfoModel::Run().setResetPwdType) {
    case SetResetPwdType::ForgetPasswordNodeType: Close(true); break;
    case SetResetPwdType::SetResetPwdNodeType:
      // The wait hangs on the user model, not on this node.
      UIUtils::DelayExecuteAction(UserInfoModel::Instance(), kSecondsBeforeLogout, RuntimeTool::ExitLogin);
      break;
    case SetResetPwdType::None: break;
  }
}
