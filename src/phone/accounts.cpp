// Signing in with outside accounts. The phone has one of each kind, whose ids are random and stable.

#include "core/platform/third_party_sdk_manager.h"
#include "engine/assets/assets.h"
#include "engine/io/json.h"
#include "phone/phone_screen.h"
#include "phone/services.h"
#include "util/platform/native_answers.h"

namespace {

struct Account {
  std::string id, nickname;
};

// The same service gives the same account on each call, because the id is looked up by the
// service's text. The nickname joins that text, the word for "user" and the id's first four
// characters: an id beginning 7f3a91 gives "QQ用户7f3a".
Account AccountOf(const std::string& service) {
  constexpr size_t kDigitsInName = 4;
  const std::string id = SimulatedPhone::Current().StableId(service);
  return {id, service + "用户" + id.substr(0, kDigitsInName)};
}

// Shows the consent sheet and passes its answer on together with the account. The callback holds
// copies of both `answered` and `account`, since the user answers after this function has
// returned.
void AskToSignIn(const std::string& service, std::function<void(SheetAnswer, const Account&)> answered) {
  const Account account = AccountOf(service);
  PhoneScreen::Instance()->ShowSheet({.title = service + "授权登录",
                                      .picture = Service<Assets>().LoadSprite("emoji:identification-card"),
                                      .heading = account.nickname,
                                      .detail = "Velorin 申请使用这个模拟账号的昵称",
                                      .confirmLabel = "允许",
                                      .answered = [=](SheetAnswer answer) { answered(answer, account); }});
}

// Both objects are built and the answer picks one: a confirmation sends the profile, while the
// other answers send only an `errcode` from WechatCodeOf. The union id is looked up under a key of
// its own, not under the service's text.
void AnswerWechat(SheetAnswer answer, const Account& account) {
  const Json profile = {{"nickname", account.nickname},
                        {"headimgurl", ""},
                        {"sex", 0},
                        {"openid", account.id},
                        {"unionid", SimulatedPhone::Current().StableId("union")}};
  const Json refusal = {{"errcode", WechatCodeOf(answer)}};
  Native::Send(kBridgeObject, "WechatLoginCallback", (answer == SheetAnswer::Confirm ? profile : refusal).dump());
}

// Cancelling and failing are sent alike here; unlike with WeChat, no code tells them apart.
void AnswerQQ(SheetAnswer answer, const Account& account) {
  const Json profile = {{"nickname", account.nickname}, {"figureurl_qq_1", ""}, {"sex", ""}, {"openid", account.id}};
  Native::Send(kBridgeObject, "QQLoginCallback", answer == SheetAnswer::Confirm ? profile.dump() : "");
}

// One id fills both fields, as `{0}` is used twice: 12ab gives
// `success=true&user_id=12ab&alipay_open_id=12ab`.
void AnswerAlipay(SheetAnswer answer, const Account& account) {
  const std::string grant = fmt::format("success=true&user_id={0}&alipay_open_id={0}", account.id);
  Native::Send(kBridgeObject, "AliLoginCallback", answer == SheetAnswer::Confirm ? grant : "False");
}

// The reply goes to the listener that came with the call, not to the bridge object, so the
// callback holds on to that reference until the sheet is answered. A grant fills `userInfo` and a
// refusal fills `error`, which keeps cancelling and failing apart.
void SignInWithApple(const Ref<Object>& listener) {
  AskToSignIn("Apple", [listener](SheetAnswer answer, const Account& account) {
    const AppleSignInResult granted = {.userInfo = {.userId = account.id, .displayName = account.nickname}};
    const AppleSignInResult refused = {.error = answer == SheetAnswer::Cancel ? "canceled" : "failed"};
    Native::Notify(listener, "OnAppleLogin", {ToValue(answer == SheetAnswer::Confirm ? granted : refused)});
  });
}

// Init stores the listener that the later answers go to, so it has to come before the other calls.
// Login sets the session's token, the two queries succeed only while there is one, and Quit clears
// it.
void ProvideGameCenter(SimulatedPhone& phone) {
  using NativeClass::kGameCenter;
  constexpr const char* kService = "OPPO";
  struct Session {
    /// Empty until the user has allowed it.
    std::string token;
  };
  // The handlers below keep references to the session and to `phone` after this function has
  // returned, so neither may be a local object.
  Session& session = Service<Session>();

  phone.Provide(kGameCenter, "Init", [](const std::string& /*secret*/, const Ref<Object>& listener) {
    Service<GameCenter>().listener = listener;
    Native::Notify(listener, "InitBack", {true, ""});
  });
  phone.Provide(kGameCenter, "Login", [&] {
    AskToSignIn(kService, [&](SheetAnswer answer, const Account&) {
      // Each answer overwrites the token, so a refusal after an earlier grant ends that session.
      session.token = answer == SheetAnswer::Confirm ? phone.StableId("game centre token") : "";
      Service<GameCenter>().Answer("LoginBack", !session.token.empty());
    });
  });
  phone.Provide(kGameCenter, "GetTokenAndSsoid", [&] {
    const Json ids = {{"token", session.token}, {"ssoid", AccountOf(kService).id}};
    Service<GameCenter>().Answer("GetTokenAndSsoidBack", !session.token.empty(), ids.dump());
  });
  phone.Provide(kGameCenter, "GetUserInfo", [&](const std::string& token) {
    const Json user = {{"userName", AccountOf(kService).nickname}};
    // The check for an empty token matters while nobody is signed in: an empty argument would
    // otherwise equal the session's empty token and count as a success.
    Service<GameCenter>().Answer("GetUserInfoBack", !token.empty() && token == session.token, user.dump());
  });
  phone.Provide(kGameCenter, "Quit", [&] { session.token.clear(); });
}

}  // namespace

// The result is passed on only with a success, so a caller may build it before it knows the
// outcome, as GetTokenAndSsoid does. The last argument is 0 for success and 1 for failure.
void GameCenter::Answer(const char* method, bool isSuccess, const std::string& result) const {
  constexpr int64_t kNoFailure = 0, kFailure = 1;
  Native::Notify(listener, method, {isSuccess, isSuccess ? result : "", isSuccess ? kNoFailure : kFailure});
}

// Shared by the login and the payment. Whatever is neither confirmed nor cancelled counts as
// failed.
int WechatCodeOf(SheetAnswer answer) {
  if (answer == SheetAnswer::Confirm) return WechatCode::kOk;
  return answer == SheetAnswer::Cancel ? WechatCode::kCancelled : WechatCode::kFailed;
}

void ProvideAccounts(SimulatedPhone& phone) {
  // The stand-ins for the messenger and QQ serve any app, so there is nothing to register.
  phone.Provide(NativeClass::kTool, "RegisterToWechat", [] {});
  phone.Provide(NativeClass::kTool, "RegisterToQQ", [] {});
  phone.Provide(NativeClass::kTool, "IsWechatInstalled", [] { return true; });
  // The service's text is not only shown: it is also the key of the stable id, so a change of
  // wording here would give the user another account.
  phone.Provide(NativeClass::kWechatLogin, "LoginWeChat", [] { AskToSignIn("微信", AnswerWechat); });
  phone.Provide(NativeClass::kQQLogin, "LoginQQ", [] { AskToSignIn("QQ", AnswerQQ); });
  phone.Provide(NativeClass::kAliPay, "auth", [] { AskToSignIn("支付宝", AnswerAlipay); });
  phone.Provide(NativeClass::kAppleSignIn, "Login", SignInWithApple);
  ProvideGameCenter(phone);
}
