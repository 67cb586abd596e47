/*
 * Passes sign-in, account and payment requests to the native game centre by name and hands its
 * answers to the stored callbacks. A request method saves its callback first and then calls the
 * native side; the matching method ending in "Back" later packs the answer and runs that callback.
 * Fetching user info takes two steps, as it needs the token and the account's id from a token
 * request.
 */
#include "util/platform/oppo_manager.h"

#include "util/app_settings.h"
#include "util/log_utils.h"
#include "util/platform/native.h"
#include "util/platform/native_answers.h"

// Nothing in this class calls the answer methods, which are private. This list exposes them by
// name, and the constructor passes the object itself along as their owner.
REFLECT(OPPOManager, Object, InitBack, LoginBack, PayBack, GetUserInfoBack, GetTokenAndSsoidBack)

using NativeClass::kGameCenter;

OPPOManager::OPPOManager() {
  Native::Call(kGameCenter, "Init", AppSettings::Current().Get("oppoAppSecret"), Owner(this));
}
Ref<OPPOManager> OPPOManager::Instance() { return &Service<OPPOManager>(); }

void OPPOManager::Login(Callback<const SDKCallBack&> action) {
  // Stored before the native call, so that an answer arriving during that call already finds the
  // new callback.
  loginAction = std::move(action);
  Native::Call(kGameCenter, "Login");
}

void OPPOManager::GetTokenAndSsoid(Callback<const AppInfo&> action) {
  getTokenAndSsoidAction = std::move(action);
  Native::Call(kGameCenter, "GetTokenAndSsoid");
}

// This takes over the token callback as well. A token request still waiting loses its callback,
// and one made before the token arrives replaces the second step, so no user info is then asked
// for.
void OPPOManager::GetUserInfo(Callback<const UserInfo&> action) {
  getUserInfoAction = std::move(action);
  GetTokenAndSsoid(
      {this, [](const AppInfo& info) { Native::Call(kGameCenter, "GetUserInfo", info.token, info.ssoid); }});
}

void OPPOManager::Pay(const std::string& order, const std::string& attach, int amount, const std::string& productName,
                      const std::string& productDes, bool useCachePay, const std::string& callBackServerUrl,
                      Callback<const SDKCallBack&> action) {
  LogUtils::Log(fmt::format("Game centre pay: {} {} {} {} {}", order, attach, amount, productName, callBackServerUrl));
  payAction = std::move(action);
  Native::Call(kGameCenter, "Pay", order, attach, amount, productName, productDes, useCachePay, callBackServerUrl);
}

void OPPOManager::Quit() { Native::Call(kGameCenter, "Quit"); }

void OPPOManager::InitBack(bool result, const std::string& info) {
  LogUtils::Log(fmt::format("Game centre started: {} {}", result, info));
}

void OPPOManager::LoginBack(bool result, const std::string& resultInfo, int failedInfo) {
  loginAction({result, resultInfo, failedInfo});
}

void OPPOManager::PayBack(bool result, const std::string& resultInfo, int failedInfo) {
  payAction({result, resultInfo, failedInfo});
}

// The success flag and the failure code are dropped, so the callback gets the answer's text alone
// and must judge from that.
void OPPOManager::GetUserInfoBack(bool, const std::string& resultInfo, int) { getUserInfoAction({resultInfo}); }

void OPPOManager::GetTokenAndSsoidBack(bool result, const std::string& resultInfo, int failedInfo) {
  AppInfo info{.json = resultInfo};
  // Both the parse and the flag must succeed before the fields are read. The raw text is already
  // in `info`, so a caller can still inspect a failed answer.
  if (const std::optional<Json> answer = Native::ParseObject(resultInfo); answer && result) {
    info.token = TryGetString(*answer, "token");
    info.ssoid = TryGetString(*answer, "ssoid");
  }
  // Logs the success flag and the account's id, but not the token itself.
  LogUtils::Log(fmt::format("Game centre token: {}, failure {}, ssoid {}", result, failedInfo, info.ssoid));
  // Runs on failure too, so `GetUserInfo` then goes on to its second step with an empty token and
  // id.
  getTokenAndSsoidAction(info);
}
