#pragma once

#include "core/screens/node.h"

class CredentialForm;
class Text;

/// Sets, changes or recovers the password, with a code sent to the phone. Its opener sets the `SetResetPwdType`.
class SetResetPasswordNode : public Node {
 public:
  void Init() override;
  void Open() override;

 private:
  void SendVerCodeClick();
  void ConfirmBtnClick();
  void RequestResetPswdResult();

  Ref<CredentialForm> form;
  Ref<Text> title, pswdTitle;

  REFLECTED(SetResetPasswordNode)
};
