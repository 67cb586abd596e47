#pragma once

#include "util/hot_fix.h"

class Button;
class InputField;

namespace UGUIExtend {
class Timer;
}

/// A phone number with a code, a password or both: their clear buttons, the wait between two codes, the eye that shows
/// the password, and a button that works once everything is filled in.
class CredentialForm : public HotFixBaseInheritMono {
 public:
  const std::string& Phone() const;
  const std::string& Code() const;
  const std::string& Password() const;

  // False, after a tip, for what the server would refuse.
  bool CheckPhone() const;
  bool CheckPassword() const;

  void SendVerCode();
  /// Fills in a number that the user cannot change, and moves on to the code.
  void FixPhone(const std::string& phone);
  void Clear();

 private:
  void OnCreate() override;
  void JudgeClearBtnStatus();
  void JudgeIsNull(const std::string& typed);
  void SetCountdownActiveState(bool isCounting);
  void ToggleClick(bool isShow);
  void ClearPhone();
  void ClearPassword();
  std::vector<Ref<InputField>> Fields() const;

  Ref<InputField> inputPhone;
  OptionalRef<InputField> inputCode, inputPass;
  Ref<SceneObject> clearPhoneBtn;
  OptionalRef<SceneObject> clearPasswordBtn, btnGetVerCode;
  OptionalRef<UGUIExtend::Timer> countdownTimer;
  Ref<Button> confirmBtn;
  bool isPhoneFixed = false;

  REFLECTED(CredentialForm)
};
