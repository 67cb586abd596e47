#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Button;
class InputField;
class Text;
enum class CheckPhoneCodeType;

/// A phone number, the code that was sent to it, and the wait before another can be asked for.
class PhoneCodeForm : public HotFixBaseInheritMono {
 public:
  const std::string& Phone() const;
  const std::string& Code() const;
  /// Empties it, with a new label on its button.
  void Reset(const std::string& buttonLabel);
  void SendCode();
  /// Asks the server whether the code is right, on behalf of that flow.
  void RequestCheckPhoneCode(CheckPhoneCodeType flow);

 private:
  void OnCreate() override;
  Routine CountDown();
  void ShowCountdown(bool isCounting);
  void RefreshButtons();
  void ClearPhone();

  Ref<InputField> inputPhone, inputVerificationCode;
  Ref<SceneObject> btnGetVerCode, clearPhoneBtn;
  Ref<Text> countdownTimer;
  Ref<Button> btnBind;

  REFLECTED(PhoneCodeForm)
};

/// Binds a first phone number with one code, or replaces the number with two: to the old one, then to the new.
class BindPhoneNode : public Node {
 public:
  /// With `isSkip`, it offers to skip in place of going back.
  static void Open(bool isSkip);
  using Node::Open;
  void Init() override;

 private:
  enum class PhoneType { NoBind, ReBindPhone, NewBindPhone };

  void InitTitle();
  void ShowStep(PhoneType step, const std::string& explanation, const std::string& caption);
  void BtnRetBindClick();
  void SendVerCode();
  void CheckNewPhoneIsRegistLogic(const protocol::Msg_S2C& message);
  void BtnBindClick();
  void BindChackPhoneCodeLogic();
  void BindLogicResult();

  Ref<PhoneCodeForm> form;
  Ref<SceneObject> inputConten, btnReBind, btnSkip;
  Ref<Text> bindTextMark, inputPhoneTitle;
  PhoneType phoneType = PhoneType::NoBind;

  REFLECTED(BindPhoneNode)
};

/// Links a messenger or QQ account, once the user has proved the phone number that the account has.
class BindWQNode : public Node {
 public:
  void Init() override;

 private:
  void OnDestroy() override;
  void ObjShowStatus(bool isUnBindOrPass);
  void SendVerCodeClick();
  void RequestCheckPhoneCode();
  void BindWechat();
  void BindQQ();
  void RequestBindThirdAccount(protocol::BindAccountType bindType, const std::string& callBack);
  void RequestBindThirdAccountResult();

  Ref<PhoneCodeForm> form;
  Ref<SceneObject> verifyPhoneObj, directBindObj, QQBtn, wechatBtn, QQBtnBind, wechatBtnBind;

  REFLECTED(BindWQNode)
};
