#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class CommonAnimationNew;
class CredentialForm;
class TestNetChange;
class Toggle;
struct AppleSignInResult;

/// Signs the user in, with the saved token or by any of the form's methods, and sends them on to the questionnaire or
/// home. It stays hidden while the token is being tried.
class LoginNode : public Node {
 public:
  enum class Method { Guest = 1, QQ, Wechat, Apple = 6, Oppo };

  void Init() override;
  void Open() override;
  void PhysicClose() override;

  /// Whether a login may begin: none is under way, and the agreements are accepted. If not, the user is told why.
  bool CanStart();
  /// Blocks the form until the server has answered.
  void SendHttpMessageLogin(const protocol::RequestLogin_C2S& request);

 private:
  void SetBtnStatus();
  void SetChannelObjShow();
  void TryTokenLogin();
  bool CheckAgreementStatu();

  void SendVerCodeClick();
  void LoginClick();
  void ShowPasswordPanel();
  void ToLogin(Method type);
  void WechatLogin(const std::string& wechatCallback);
  void QQLogin(const std::string& qqCallback);
  void AppleLogin(const AppleSignInResult& backInfo);
  void OPPOLogin();
  void OPPOLoginFailed();

  void RequestLoginS2C(const protocol::Msg_S2C& msg);
  void OpenNext();
  void RequestUserAction(const protocol::Msg_S2C& msg);
  void LoginFail();

  Ref<CredentialForm> form;
  Ref<SceneObject> loginByPassPanl, btnQQLogin, btnWechatLogin, btnAppleId, btnVisiter, btnOPPOLogin, channelObj;
  Ref<TestNetChange> testNetChange;
  Ref<CommonAnimationNew> agreementCa;
  Ref<Toggle> toggleAgree;
  bool logining = false;
  bool isQuit = false;

  REFLECTED(LoginNode)
};
