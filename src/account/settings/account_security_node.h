#pragma once

#include "core/screens/secondary_window.h"

class Button;
class InputField;
class Text;

/// What the account can be opened with, and the way to delete it.
class AccountSecurityNode : public Node {
 public:
  void Init() override;
  void Refresh();

 private:
  void BindPhone();
  void BindWQ();
  void SetResetPwd();

  Ref<Text> bindPhoneTxt, bindWQTxt, setResetPwdTxt;

  REFLECTED(AccountSecurityNode)
};

/// The last step of deleting the account, for which the user types a declaration.
class ConfirmLogoutContent : public SecondaryWindow {
  void OnCreate() override;
  void OnDisable() override;
  void RefreshButton();
  void ConfirmBtnClick();

  Ref<Text> declaration;
  Ref<InputField> inputField;
  Ref<Button> confirmBtn;

  REFLECTED(ConfirmLogoutContent)
};
