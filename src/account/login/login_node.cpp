/*
 * Runs the login screen, where phone, guest, outside account and saved token all end in one
 * RequestLogin_C2S and one reply. Button logins pass CanStart and then SendHttpMessageLogin, which
 * sets the shared logining flag; the token login hides the node instead. A reply goes through
 * SignedIn::Begin, the activity data and a user-action request, whose answer picks the next
 * screen. LoginFail is the common way back: it clears the flag, closes the loading panel and shows
 * the node again. Init must have registered the routes before a login is sent, or its answer would
 * find no listener.
 */
#include "account/login/login_node.h"

#include "account/login/credential_form.h"
#include "account/login/login_page.h"
#include "account/login/set_reset_password_node.h"
#include "account/login/signed_in.h"
#include "account/login/test_net_change.h"
#include "account/login/token_store.h"
#include "core/campaigns/activity_integration_manager.h"
#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/page_manager.h"
#include "core/tips/loading_pnl.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/engine.h"
#include "engine/io/prefs.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/server_time_manager.h"
#include "util/json_utils.h"
#include "util/log_utils.h"
#include "util/platform/native_device.h"
#include "util/platform/oppo_manager.h"
#include "widgets/animation/common_animation_new.h"

using protocol::RequestLogin_C2S;

namespace {

constexpr float kSecondsToPressAgain = 3;

/// A login in which the device names itself.
RequestLogin_C2S DeviceLogin(protocol::LoginType type) {
  RequestLogin_C2S request;
  request.set_logintype(type);
  request.set_machinecode(NativeDevice::UniqueIdentifier());
  return request;
}

RequestLogin_C2S OutsideLogin(protocol::LoginType type, const std::string& openId) {
  RequestLogin_C2S request;
  request.set_logintype(type);
  request.set_openid(openId);
  return request;
}

// The words for the sexes differ between providers, so the caller passes them: "1" and "2" for
// WeChat, "男" and "女" for QQ. Another word, or none, gives SEX_DEFAULT.
protocol::Sex SexOf(const std::string& word, std::string_view male, std::string_view female) {
  if (word == male) return protocol::SEX_MALE;
  return word == female ? protocol::SEX_FEMALE : protocol::SEX_DEFAULT;
}

}  // namespace

/// The login screen's panel for a phone number and a password.
class LoginByPassPanl : public HotFixBaseInheritMono {
  // Leaving the panel by any way that disables it empties the form, so the password is not there
  // when it is opened again.
  void OnDisable() override { form->Clear(); }

  void LoginClick() {
    HOTFIX();
    // The checks stop at the first that fails, so the user gets one tip at a time. CanStart comes
    // last and asks about the agreement only once the input is acceptable.
    if (!form->CheckPhone() || !form->CheckPassword() || !loginNode->CanStart()) return;
    RequestLogin_C2S request = DeviceLogin(protocol::LOGIN_BY_PHONE_PASSWORD);
    request.set_phonenum(form->Phone());
    request.set_md5password(MiscUtils::GetMd5Hash(form->Password()));
    loginNode->SendHttpMessageLogin(request);
  }

  void ForgetPassword() {
    HOTFIX();
    NodeManager::OpenNode<SetResetPasswordNode>();
    UserInfoModel::Run().setResetPwdType = SetResetPwdType::ForgetPasswordNodeType;
    form->Clear();
  }

  Ref<CredentialForm> form;
  Ref<LoginNode> loginNode;

  REFLECTED(LoginByPassPanl)
};

REFLECT(LoginByPassPanl, HotFixBaseInheritMono, form, loginNode, LoginClick, ForgetPassword)

REFLECT(LoginNode, Node, form, loginByPassPanl, btnQQLogin, btnWechatLogin, btnAppleId, btnVisiter, btnOPPOLogin,
        channelObj, testNetChange, agreementCa, toggleAgree, SendVerCodeClick, LoginClick, ShowPasswordPanel, ToLogin)

void LoginNode::Init() {
  HOTFIX();
  Node::Init();
  SetBtnStatus();
  SetChannelObjShow();
  if (MiscUtils::IsNetworkConnecting()) Manager::ServerTimeManager::Instance()->RequestServerTime();

  SignInRoutes& routes = SignInRoutes::Current();
  // The outside apps answer through these routes, long after ToLogin has returned.
  routes.loginWechat = {this, &LoginNode::WechatLogin};
  routes.loginQQ = {this, &LoginNode::QQLogin};
  routes.loginApple = {this, &LoginNode::AppleLogin};

  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_LOGIN_S2C, &LoginNode::RequestLoginS2C);
  ResultRoute& login = MessageRoutes::ResultOf(protocol::REQUEST_LOGIN_C2S);
  // Two outcomes are told apart: failed gives the screen back to the user, while refused decides
  // whether the saved token is still worth keeping.
  login.failed.Add(this, &LoginNode::LoginFail);
  // A refusal for want of the server's room says nothing of the token, which stays for the next launch.
  login.refused.Add(this, [](const protocol::CommonResult_S2C& result) {
    if (result.errorcode() != protocol::ERROR_STORAGE_FULL) TokenStore::Forget();
  });
  MessageRoutes::ReplyTo(protocol::REQUEST_USER_ACTION_S2C).Add(this, &LoginNode::RequestUserAction);
}

void LoginNode::SetBtnStatus() {
  btnVisiter->SetActive(RuntimeTool::IsTestChannel());
  btnOPPOLogin->SetActive(RuntimeTool::IsTestChannel() || RuntimeTool::IsOPPOChannel() ||
                          RuntimeTool::IsTestOnlineChannel());
}

void LoginNode::SetChannelObjShow() {
  const std::map<int, Ref<SceneObject>> buttons{{protocol::LOGIN_BY_WECHAT, btnWechatLogin},
                                                {protocol::LOGIN_BY_QQ, btnQQLogin},
                                                {protocol::LOGIN_BY_APPLE_ID, btnAppleId},
                                                {protocol::LOGIN_BY_OPPO, btnOPPOLogin}};
  // The channel of an earlier login marks its button. A stored number that is not among the four,
  // such as that of a phone login, hides the mark.
  const auto used = buttons.find(Prefs::GetInt(ConstantUtils::loginChannel));
  channelObj->SetActive(used != buttons.end());
  if (used != buttons.end()) channelObj->SetParent(used->second);
}

void LoginNode::Open() {
  HOTFIX();
  Node::Open();
  testNetChange->Open();
  // When the login page was opened by hand, the saved token is left alone and the user chooses how
  // to log in.
  if (!LoginPage::IsManuallyLogin()) TryTokenLogin();
}

void LoginNode::TryTokenLogin() {
  HOTFIX();
  const std::optional<std::string> token = TokenStore::FindUsable();
  if (!token) return;
  // The form is hidden while the token is tried, and LoginFail brings it back. Neither logining
  // nor the loading panel is set on this path, which OpenNext takes into account.
  Host()->SetActive(false);
  RequestLogin_C2S request;
  request.set_logintype(protocol::LOGIN_BY_TOKEN);
  request.set_token(*token);
  MessageProcessor::SendHttpMessage(request);
}

void LoginNode::PhysicClose() {
  HOTFIX();
  // Going back first closes the password panel. Without the panel, the first press arms isQuit and
  // shows the hint, and a second within three seconds quits. After that the delayed action disarms
  // it, and the count starts anew.
  if (loginByPassPanl->IsActive()) return loginByPassPanl->SetActive(false);
  if (isQuit) return Engine::Quit();
  isQuit = true;
  Toast("再按一次退出", kSecondsToPressAgain);
  UIUtils::DelayExecuteAction(this, kSecondsToPressAgain, [this] { isQuit = false; });
}

bool LoginNode::CheckAgreementStatu() {
  HOTFIX_VALUE();
  if (toggleAgree->IsOn()) return true;
  Toast("31001000280");
  agreementCa->PlayAll();
  return false;
}

bool LoginNode::CanStart() {
  HOTFIX_VALUE();
  if (logining) Toast("31001000490");
  // While a login is running the result is false before the agreement is looked at, so its tip
  // does not follow the first one.
  return !logining && CheckAgreementStatu();
}

void LoginNode::SendHttpMessageLogin(const RequestLogin_C2S& request) {
  HOTFIX(request);
  // Set before the message goes out, so that another press is turned away by CanStart. This method
  // makes no check itself; its callers do so beforehand.
  logining = true;
  LoadingPnl::OpenLoadingPnl();
  MessageProcessor::SendHttpMessage(request);
}

void LoginNode::SendVerCodeClick() {
  HOTFIX();
  if (CheckAgreementStatu()) form->SendVerCode();
}

void LoginNode::ShowPasswordPanel() {
  HOTFIX();
  if (CheckAgreementStatu()) loginByPassPanl->SetActive(true);
}

void LoginNode::LoginClick() {
  HOTFIX();
  if (!form->CheckPhone()) return;
  // The empty code is caught here, since the form has no check for it as it has for the phone
  // number.
  if (form->Code().empty()) return Toast("31002000260");
  if (!CanStart()) return;
  RequestLogin_C2S request = DeviceLogin(protocol::LOGIN_BY_PHONE_CODE);
  request.set_phonenum(form->Phone());
  request.set_code(form->Code());
  SendHttpMessageLogin(request);
}

// The form stays usable while an outside app has the user, who may never come back from it with an answer.
void LoginNode::ToLogin(Method type) {
  HOTFIX(type);
  // Passing this check does not set logining. Only the guest login sends its request from here;
  // the others start an outside sign-in, and the flag is set when its answer is sent on.
  if (!CanStart()) return;
  const Ref<ThirdPartySdkManager> sdk = ThirdPartySdkManager::Instance();
  switch (type) {
    case Method::Guest: return SendHttpMessageLogin(DeviceLogin(protocol::LOGIN_BY_GUEST));
    case Method::QQ: return sdk->IsQQInstalled() ? sdk->QQLogin() : Toast("您未安装QQ，请安装后重试");
    case Method::Wechat: return sdk->IsWechatInstalled() ? sdk->WechatLogin() : Toast("您未安装微信，请安装后重试");
    case Method::Apple: return sdk->LoginWithApple();
    case Method::Oppo: return OPPOLogin();
  }
}

void LoginNode::WechatLogin(const std::string& wechatCallback) {
  HOTFIX(wechatCallback);
  // Checked again because time has passed since the button was pressed: another login may have
  // started, or the agreement may have been unticked.
  if (!CanStart()) return;
  const Json account = Json::parse(wechatCallback, nullptr, false);
  RequestLogin_C2S request = OutsideLogin(protocol::LOGIN_BY_WECHAT, TryGetString(account, "openid"));
  request.set_unionid(TryGetString(account, "unionid"));
  request.set_nickname(TryGetString(account, "nickname"));
  request.set_avatar(TryGetString(account, "headimgurl"));
  request.set_sex(SexOf(TryGetString(account, "sex"), "1", "2"));
  SendHttpMessageLogin(request);
}

void LoginNode::QQLogin(const std::string& qqCallback) {
  HOTFIX(qqCallback);
  if (!CanStart()) return;
  const Json account = Json::parse(qqCallback, nullptr, false);
  const std::string openId = TryGetString(account, "openid");
  RequestLogin_C2S request =
      OutsideLogin(protocol::LOGIN_BY_QQ, openId.empty() ? TryGetString(account, "openId") : openId);
  request.set_nickname(TryGetString(account, "nickname"));
  request.set_avatar(TryGetString(account, "figureurl_qq_1"));
  request.set_sex(SexOf(TryGetString(account, "sex"), "男", "女"));
  SendHttpMessageLogin(request);
}

void LoginNode::AppleLogin(const AppleSignInResult& backInfo) {
  HOTFIX(backInfo);
  if (CanStart()) SendHttpMessageLogin(OutsideLogin(protocol::LOGIN_BY_APPLE_ID, backInfo.userInfo.userId));
}

void LoginNode::OPPOLogin() {
  HOTFIX();
  const Ref<OPPOManager> oppo = OPPOManager::Instance();
  // The OPPO login is a chain of three calls: Login, then GetTokenAndSsoid, then GetUserInfo,
  // whose answer supplies the nickname. An empty ssoid counts as a failure, as there would be no
  // id to log in with. The lambda is kept by value in the callbacks, since they run after this
  // method has returned.
  const auto onAccount = [this, oppo](const OPPOManager::AppInfo& account) {
    if (account.ssoid.empty()) return OPPOLoginFailed();
    oppo->GetUserInfo({this, [this, ssoid = account.ssoid](const OPPOManager::UserInfo& user) {
                         RequestLogin_C2S request = OutsideLogin(protocol::LOGIN_BY_OPPO, ssoid);
                         request.set_nickname(TryGetString(Json::parse(user.json, nullptr, false), "userName"));
                         SendHttpMessageLogin(request);
                       }});
  };
  oppo->Login({this, [this, oppo, onAccount](const OPPOManager::SDKCallBack& answer) {
                 answer.isSuccess ? oppo->GetTokenAndSsoid({this, onAccount}) : OPPOLoginFailed();
               }});
}

void LoginNode::OPPOLoginFailed() {
  HOTFIX();
  // Accepting the tip starts the chain from its first call, not from the step that failed.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "31001000800", 0, {this, &LoginNode::OPPOLogin});
}

void LoginNode::RequestLoginS2C(const protocol::Msg_S2C& msg) {
  HOTFIX(msg);
  // An exception while the session is being set up is treated as a failed login, so the user gets
  // the form back instead of a loading panel that never closes.
  try {
    SignedIn::Begin(msg.requestlogin());
  } catch (const std::exception& error) {
    LogUtils::LogError(error.what());
    Toast("登录失败,请稍后重试");
    return LoginFail();
  }
  // The login is not over yet: logining stays set while the activity data is fetched, and OpenNext
  // runs when that is done.
  ActivityIntegrationManager::Instance()->InitData({this, &LoginNode::OpenNext});
}

void LoginNode::OpenNext() {
  HOTFIX();
  MessageRoutes::ResultOf(protocol::REQUEST_USER_ACTION_C2S).failed.Add(this, [this] {
    // A hidden node means a token login and logining means a button login, so either shows that a
    // login was under way and deserves the message. This must come before LoginFail, which resets
    // both signs.
    if (!Host()->IsActive() || logining) Toast("登录失败,请稍后重试");
    LoginFail();
  });
  RuntimeTool::SendMessageRequestUserAction(protocol::ACTION_LOGIN_GUIDE_EVALUATION);
}

void LoginNode::RequestUserAction(const protocol::Msg_S2C& msg) {
  HOTFIX(msg);
  for (const protocol::ActionStatus& status : msg.requestuseraction().actions()) {
    // The reply may carry other actions, which are skipped. The first entry of the awaited type
    // decides: finished opens the activity node, unfinished opens the questions page. A reply
    // without that type changes nothing here.
    if (status.action().type() != protocol::ACTION_LOGIN_GUIDE_EVALUATION) continue;
    LoadingPnl::CloseLoading();
    if (status.finish()) return ActivityIntegrationNodeManager::Instance()->OpenActivityNode();
    PageManager::Instance()->OpenPage("QuestionsAssessedPage");
    return;
  }
}

void LoginNode::LoginFail() {
  HOTFIX();
  // Serves both kinds of login. After a button login the flag and the loading panel matter, after
  // a token login the hidden node does; resetting what was not set does no harm.
  logining = false;
  LoadingPnl::CloseLoading();
  Host()->SetActive(true);
}
