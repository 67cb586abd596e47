/*
 * Hands sign-in, file and system requests to the phone's native classes, and sends the answers on
 * to whoever waits for them. A sign-in returns nothing itself: its result arrives later in one of
 * the callbacks, which checks the text and passes it to the `SignInRoutes` set at that moment.
 * `InitSdk` has to run before a QQ sign-in, because `QQLogin` depends on the flag that
 * `RegisterAppQQ` sets. Failed sign-ins end in a toast or a tip, so the screens behind the routes
 * hear only of answers that passed the checks here.
 */
#include "core/platform/third_party_sdk_manager.h"

#include "core/message_dispatcher.h"
#include "core/platform/push_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/io/json.h"
#include "engine/io/prefs.h"
#include "engine/platform/window.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "engine/ui/screen.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "util/path_utils.h"
#include "util/platform/native.h"
#include "util/platform/native_answers.h"

REFLECT(ThirdPartySdkManager, Component, WechatLoginCallback, QQLoginCallback, AliLoginCallback, OneClickCallback,
        OnAppleLogin, WechatPayCallback, AliPayCallback, GetFloderPathCallBack, OnSystemCallbackstep,
        OnSystemMyBookStemp, SearchTxtEpubCallback, AndroidGetKeyboardHeight)

using NativeClass::kTool;

namespace {

constexpr const char* kRetrySignInText = "31001000800";
constexpr const char* kBindingFailedText = "31001000820";
constexpr const char* kSignInFailedText = "31001000830";

std::string WechatAppId() { return AppSettings::Current().Get("wxAppId"); }

// Cuts the built-in folder off a whole path and leaves other paths as they are. With the folder
// "/a/b", "/a/b/c.txt" becomes "c.txt" and "c.txt" stays. The slash in the prefix keeps a
// neighbour such as "/a/bc/d.txt" from matching.
std::string InsidePackage(const std::string& path) {
  const std::string prefix = PathUtils::AssetsPath() + "/";
  return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

}  // namespace

Ref<ThirdPartySdkManager> ThirdPartySdkManager::Instance() { return SceneSingleton<ThirdPartySdkManager>(); }

// Listens before any payment can start from this object, since the replies to the polls of
// `LoopPayResult` come in through `GetPayResult` and not as a return value.
void ThirdPartySdkManager::OnCreate() {
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_PAY_RESULT_S2C,
                                              &ThirdPartySdkManager::GetPayResult);
}

void ThirdPartySdkManager::InitSdk() {
  PushManager::Instance()->InitSdk();
  RegisterAppWechat();
  RegisterAppQQ();
}

void ThirdPartySdkManager::RegisterAppWechat() {
  Native::Call(kTool, "RegisterToWechat", WechatAppId(), AppSettings::Current().Get("wxAppSecret"));
}

void ThirdPartySdkManager::RegisterAppQQ() {
  // Makes a repeated call harmless: the native registration runs once for this object.
  if (isRegisterToQQ) return;
  Native::Call(kTool, "RegisterToQQ", AppSettings::Current().Get("qqAppId"));
  isRegisterToQQ = true;
}

bool ThirdPartySdkManager::IsWechatInstalled() const { return Native::Call<bool>(kTool, "IsWechatInstalled"); }

// The order matters: the native class must first report that it is available, then be initialised,
// and only then be asked for the id. Empty when it is not available.
std::string ThirdPartySdkManager::GetDeviceOAID() const {
  if (!Native::Call<bool>(NativeClass::kOaid, "getInstance")) return "";
  Native::Call(NativeClass::kOaid, "init");
  return Native::Call<std::string>(NativeClass::kOaid, "getOAID");
}

void ThirdPartySdkManager::WechatLogin() { Native::Call(NativeClass::kWechatLogin, "LoginWeChat", "app_wechat"); }

void ThirdPartySdkManager::QQLogin() {
  // Before registration this does nothing at all, so neither a toast nor a callback follows.
  if (isRegisterToQQ) Native::Call(NativeClass::kQQLogin, "LoginQQ");
}

void ThirdPartySdkManager::AliLogin() { Native::Call(NativeClass::kAliPay, "auth"); }
void ThirdPartySdkManager::LoginWithApple() { Native::Call(NativeClass::kAppleSignIn, "Login", Owner(this)); }

// Parses the answer only to check it; the receiver gets the original text and has to parse it
// again. Text that is no JSON object, or one with a non-empty `errcode`, stops here.
void ThirdPartySdkManager::WechatLoginCallback(const std::string& callBackInfo) {
  const SignInRoutes& routes = SignInRoutes::Current();
  const std::optional<Json> answer = Native::ParseObject(callBackInfo);
  if (!answer) return Toast(kSignInFailedText);
  if (!TryGetString(*answer, "errcode").empty()) return Toast(routes.isBindWQ ? kBindingFailedText : kSignInFailedText);

  // The order of these tests decides who gets the answer. An open wallet takes it even while
  // `isBindWQ` is set, and the login screen gets it only when neither of the others wants it.
  if (routes.walletWechat) {
    routes.walletWechat(callBackInfo);
  } else if (routes.isBindWQ) {
    routes.bindThirdAccount(protocol::BIND_WECHAT, callBackInfo);
  } else {
    routes.loginWechat(callBackInfo);
  }
}

// Works like `WechatLoginCallback`, but there is no wallet route for QQ, and the text is checked
// only for being a JSON object.
void ThirdPartySdkManager::QQLoginCallback(const std::string& callBackInfo) {
  const SignInRoutes& routes = SignInRoutes::Current();
  LogUtils::Log(fmt::format("QQ answered, isBindWQ: {}", routes.isBindWQ));
  if (!Native::ParseObject(callBackInfo)) {
    Toast(kSignInFailedText);
  } else if (routes.isBindWQ) {
    routes.bindThirdAccount(protocol::BIND_QQ, callBackInfo);
  } else {
    routes.loginQQ(callBackInfo);
  }
}

void ThirdPartySdkManager::AliLoginCallback(const std::string& result) {
  // The answer is plain text here, not JSON: an empty one or exactly "False" means failure, and
  // anything else goes to the wallet unchanged.
  if (result.empty() || result == "False") return Toast(kBindingFailedText);
  SignInRoutes::Current().walletAlipay(result);
}

void ThirdPartySdkManager::OneClickCallback(const std::string& token) {
  // A bare "0" or "1" is the state of the user's consent. It is stored as that number and ends the
  // call; any other text must be a JSON object that carries the token.
  if (token == "0" || token == "1") return Prefs::SetInt("isAgreeOnClick", token == "1");
  const std::optional<Json> answer = Native::ParseObject(token);
  if (!answer) return Toast(kSignInFailedText);

  protocol::RequestLogin_C2S login;
  login.set_logintype(protocol::ONE_CLICK_LOGIN);
  login.set_tokencode(TryGetString(*answer, "token"));
  login.set_platfrom(protocol::PLATFORM_ANDROID);
  MessageProcessor::SendHttpMessage(login);
}

void ThirdPartySdkManager::OnAppleLogin(const AppleSignInResult& args) {
  const AppleSignInResult::UserInfo& user = args.userInfo;
  LogUtils::Log(fmt::format("Apple answered, user: {} {} {}, detection: {}, error: {}, credential: {}", user.userId,
                            user.displayName, user.email, user.userDetectionStatus, args.error, args.credentialState));
  // Success needs both an empty error and a user id. Otherwise the tip gets `LoginWithApple` as
  // its action, so another failed attempt leads back to this tip.
  if (args.error.empty() && !user.userId.empty()) return SignInRoutes::Current().loginApple(args);
  TipManager::Instance()->OpenTip(TipType::ChooseTip, kRetrySignInText, 0,
                                  {this, &ThirdPartySdkManager::LoginWithApple});
}

bool ThirdPartySdkManager::GetDevicesType() const {
  // Either sign is enough: the native answer, or a safe area smaller than the screen. On a 1080 by
  // 2400 screen, a safe area that begins at 80 instead of 0 counts as a cut-out.
  return Native::Call<bool>(kTool, "ishave") || Screen::SafeArea() != Rect{0, 0, Screen::Width(), Screen::Height()};
}

std::string ThirdPartySdkManager::GetDeveices() const { return Native::Call<std::string>(kTool, "isHaveType"); }
std::string ThirdPartySdkManager::getChannelAndroid() const { return Native::Call<std::string>(kTool, "getChannel"); }
void ThirdPartySdkManager::OpenURL(const std::string& url) { Native::Call(NativeClass::kActivity, "OpenURL", url); }

void ThirdPartySdkManager::OpenWechatMini(const std::string& miniId) {
  if (isRegisterToQQ) Native::Call(kTool, "OpenWechatMiniProgram", WechatAppId(), miniId);
}

void ThirdPartySdkManager::OpenWechatMiniRoutes(const std::string& miniId, const std::string& path) {
  Native::Call(kTool, "OpenWechatMiniRoute", WechatAppId(), miniId, path);
}

void ThirdPartySdkManager::SetScreenSleep() { Native::Call(NativeClass::kActivity, "SetKeepScreenOn", true); }
void ThirdPartySdkManager::SetCloseSleep() { Native::Call(NativeClass::kActivity, "SetKeepScreenOn", false); }
bool ThirdPartySdkManager::CopyToClipboard(const std::string& input) {
  Native::Call(kTool, "CopyTextToClipboard", input);
  // Reads the clipboard back instead of relying on the native call. Empty input gives false, even
  // if the clipboard is empty too.
  return !input.empty() && Service<Window>().ClipboardText() == input;
}
void ThirdPartySdkManager::InstallApk(const std::string& path) { Native::Call(kTool, "InstallApk", path); }

bool ThirdPartySdkManager::FileExistByStreaming(const std::string& path) const {
  return Native::Call<bool>(kTool, "FileExist", InsidePackage(path));
}

std::string ThirdPartySdkManager::GetFileByStreaming(const std::string& path) const {
  try {
    // An exception from the native side becomes an empty string, so a caller cannot tell an
    // unreadable file from an empty one. `FileExistByStreaming` can tell whether it is there.
    return Native::Call<std::string>(kTool, "GetTextFile", InsidePackage(path));
  } catch (const std::exception&) {
    LogUtils::Log("文件读取失败！path：" + path);
    return "";
  }
}

void ThirdPartySdkManager::SearchFloder(int minsize, int layer) {
  Native::Call(kTool, "IsFloderEvent", minsize, layer);
}
void ThirdPartySdkManager::AndroidSearchTxtEpub() {
  Native::Call(NativeClass::kFiles, "openFileManagerCheckPermissions");
}
void ThirdPartySdkManager::OnInItOpenFloder() { Native::Call(NativeClass::kActivity, "SetFolderAll"); }

void ThirdPartySdkManager::SearchTxtEpubCallback(const std::string& msg) {
  LogUtils::Log(msg);
  Manager::MessageDispatcher::Broadcast(MessageName::LocalPathCome, {msg});
}

void ThirdPartySdkManager::AndroidGetKeyboardHeight(const std::string& msg) {
  const std::vector<std::string> heights = Split(msg, "_");
  // "300_250" is reported as {300, 250}. With fewer than two parts listeners get {0, 0}; with two
  // parts of which one is no number they are not called, and keep what they had. Further parts are
  // ignored.
  if (heights.size() < 2) return getKeyboardAction.Invoke({0, 0});
  const std::optional<int> first = TryParseInt(heights[0]), second = TryParseInt(heights[1]);
  if (first && second) getKeyboardAction.Invoke({*first, *second});
}
