/*
 * Runs a form that may have a code field, a password field or both beside the phone number.
 * OnCreate ties each field that is present to one refresh, JudgeClearBtnStatus, which sets the
 * clear buttons and the confirm button from the current texts. The owner reads the values, calls
 * the checks before sending and handles the confirm click itself.
 */
#include "account/login/credential_form.h"

#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "net/message_routes.h"
#include "widgets/time/timer.h"

REFLECT(CredentialForm, HotFixBaseInheritMono, inputPhone, inputCode, inputPass, clearPhoneBtn, clearPasswordBtn,
        btnGetVerCode, countdownTimer, confirmBtn, ToggleClick, ClearPhone, ClearPassword)

const std::string& CredentialForm::Phone() const { return inputPhone->GetText(); }
const std::string& CredentialForm::Code() const { return inputCode->GetText(); }
const std::string& CredentialForm::Password() const { return inputPass->GetText(); }

std::vector<Ref<InputField>> CredentialForm::Fields() const {
  std::vector<Ref<InputField>> fields{inputPhone, inputCode, inputPass};
  // Fields the scene leaves unbound are dropped here, so the loops over Fields() need no null
  // checks.
  std::erase_if(fields, [](const Ref<InputField>& field) { return !field; });
  return fields;
}

void CredentialForm::OnCreate() {
  for (const Ref<InputField>& field : Fields()) {
    field->onValueChanged.Add(this, [this](const std::string&) { JudgeClearBtnStatus(); });
    if (field != inputPhone) field->onEndEdit.Add(this, &CredentialForm::JudgeIsNull);
    field->onSubmit.Add(this, [this](const std::string&) {
      // Submitting from the keyboard fires the button's own handlers, and only when the button
      // could be pressed.
      if (confirmBtn->IsInteractable()) confirmBtn->onClick.Invoke();
    });
  }
  if (countdownTimer) {
    // The end of the countdown and a failed request share one callback: both bring back the button
    // that asks for a code.
    const Callback<> offerCode(this, [this] { SetCountdownActiveState(false); });
    countdownTimer->endAction = offerCode;
    MessageRoutes::ResultOf(protocol::REQUEST_PHONE_CODE_C2S).failed.Add(offerCode);
  }
  JudgeClearBtnStatus();
}

bool CredentialForm::CheckPhone() const {
  HOTFIX_VALUE();
  const bool isValid = RuntimeTool::IsRightTelNum(Phone());
  if (!isValid) Toast("31001000410");
  return isValid;
}

bool CredentialForm::CheckPassword() const {
  HOTFIX_VALUE();
  // InputPassOnEndEdit returns true for a text that is not acceptable, hence the negation.
  const bool isValid = !Password().empty() && !RuntimeTool::InputPassOnEndEdit(Password());
  if (!isValid) Toast("31001000430");
  return isValid;
}

void CredentialForm::SendVerCode() {
  HOTFIX();
  if (!CheckPhone()) return;
  // The countdown starts before the request, so a failure reported at once still ends it.
  SetCountdownActiveState(true);
  RuntimeTool::RequestPhoneCodeC2S(Phone());
  inputCode->Activate();
}

void CredentialForm::FixPhone(const std::string& phone) {
  HOTFIX(phone);
  // Set before the text, so that a refresh set off by the change already keeps the clear button
  // hidden.
  isPhoneFixed = true;
  inputPhone->SetText(phone);
  inputPhone->SetInteractable(false);
  inputCode->Activate();
}

void CredentialForm::Clear() {
  HOTFIX();
  for (const Ref<InputField>& field : Fields()) field->SetText("");
}

void CredentialForm::JudgeClearBtnStatus() {
  HOTFIX();
  clearPhoneBtn->SetActive(!isPhoneFixed && !Phone().empty());
  if (inputPass) clearPasswordBtn->SetActive(!Password().empty());
  confirmBtn->SetInteractable(
      std::ranges::none_of(Fields(), [](const Ref<InputField>& field) { return field->GetText().empty(); }));
}

void CredentialForm::JudgeIsNull(const std::string& typed) {
  if (RuntimeTool::InputPassOnEndEdit(typed)) Toast("31001000400");
}

void CredentialForm::SetCountdownActiveState(bool isCounting) {
  countdownTimer->Host()->SetActive(isCounting);
  btnGetVerCode->SetActive(!isCounting);
}

void CredentialForm::ToggleClick(bool isShow) {
  HOTFIX(isShow);
  inputPass->SetContentType(isShow ? ContentType::Standard : ContentType::Password);
  inputPass->Activate();
}

void CredentialForm::ClearPhone() { inputPhone->SetText(""); }
void CredentialForm::ClearPassword() { inputPass->SetText(""); }
