#pragma once

#include <array>
#include <set>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "net/protocol/protocol.h"

/// What Sign in with Apple answers.
struct AppleSignInResult {
  struct UserInfo {
    std::string userId, displayName, email, idToken;
    int userDetectionStatus = 0;
    REFLECT_RECORD(userId, displayName, email, idToken, userDetectionStatus)
  };

  UserInfo userInfo;
  std::string error;
  int credentialState = 0;
  REFLECT_RECORD(userInfo, error, credentialState)
};

/// Who takes the answers of outside accounts. A screen names itself as the owner, and so takes them while it is open.
struct SignInRoutes {
  using TextCallback = Callback<const std::string&>;

  static SignInRoutes& Current() { return Service<SignInRoutes>(); }

  /// The wallet, which binds an account to withdraw to. It comes first.
  TextCallback walletWechat, walletAlipay;
  /// While `isBindWQ` is set, the messenger's and QQ's answers go to `bindThirdAccount`.
  bool isBindWQ = false;
  Callback<protocol::BindAccountType, const std::string&> bindThirdAccount;
  /// The login screen.
  TextCallback loginWechat, loginQQ;
  Callback<const AppleSignInResult&> loginApple;
};

/// What a payment needs of the features that sell.
struct PayRoutes {
  static PayRoutes& Current() { return Service<PayRoutes>(); }

  /// The order being paid; set before the payment starts.
  std::string memOrderNum;
  /// Of the screen that began the purchase: told of each reply, until the order is confirmed.
  Callback<bool> payAction;
  /// Of the pay window: the link to show as a QR code, the product and its price.
  Callback<const std::string&, int, const std::string&> showQrCode;
  /// Opens the panel that waits for the App Store.
  Callback<> openPayLoading;
  /// Opens the pay window for a course, under its title; the pay window fills this in.
  std::function<void(int skuId, const std::string& itemName)> openCoursePayment;
  /// Opens the pay window for the exam's sign-up at that price; the pay window fills this in.
  std::function<void(int skuId, const std::string& itemName, float price)> openExamPayment;
  /// An order is confirmed, once, and the pay window is closing: refresh the catalogue, and show what was bought.
  Signal<const protocol::RequestPayResult_S2C&> paid;
};

/// The bridge to outside accounts, payments, and the phone's files and system calls.
class ThirdPartySdkManager : public Component {
 public:
  static Ref<ThirdPartySdkManager> Instance();

  /// Starts push, and registers with the messenger and QQ. Once, at start-up.
  void InitSdk();
  void RegisterAppWechat();
  void RegisterAppQQ();
  bool IsWechatInstalled() const;
  bool IsQQInstalled() const { return true; }
  std::string GetDeviceOAID() const;

  // Signing in; the answers go to `SignInRoutes`.
  void WechatLogin();
  void QQLogin();
  void AliLogin();
  void LoginWithApple();
  // No carrier's kit stands behind the one-click login; one that did would answer at `OneClickCallback`.
  void InitOneClick() {}
  void GetPhoneInfo() {}
  void OpenOneClickLoginPage() {}
  void CloseOneClickLoginPage() {}

  // Paying; see `PayRoutes`. `payCode` is the `info` of the server's order.
  void SendWechatPay(const std::string& payCode, bool qrCode, int vipSkuId);
  void SendAliPay(const std::string& payCode);
  void SendApplyPay();
  /// Asks the server up to four times, three seconds apart, whether the order is paid.
  Routine LoopPayResult(std::string orderNum);
  /// Of the last pay result: the order's number as the user sees it.
  int64_t orderSurfaceId = 0;

  /// Whether the screen has a cut-out.
  bool GetDevicesType() const;
  std::string GetDeveices() const;
  std::string getChannelAndroid() const;
  void OpenURL(const std::string& url);
  void OpenWechatMini(const std::string& miniId);
  void OpenWechatMiniRoutes(const std::string& miniId, const std::string& path);
  /// Keeps the screen on, until `SetCloseSleep`.
  void SetScreenSleep();
  void SetCloseSleep();
  /// Whether the clipboard then holds the text.
  bool CopyToClipboard(const std::string& input);
  void InstallApk(const std::string& path);

  // Files built into the app, by their whole path or by that below the built-in folder.
  bool FileExistByStreaming(const std::string& path) const;
  /// Empty if it cannot be read.
  std::string GetFileByStreaming(const std::string& path) const;

  /// Looks for books of at least `minsize` bytes, `layer` folders deep; `mBookFloderPath` gets the list as JSON.
  void SearchFloder(int minsize, int layer);
  /// Lets the user pick a book; its path is broadcast as `MessageName::LocalPathCome`.
  void AndroidSearchTxtEpub();
  void OnInItOpenFloder();
  Callback<const std::string&> mBookUrl, mBookFloderPath, mBookMyUrl, mBookNew;
  /// The keyboard's two heights.
  Signal<std::array<int, 2>> getKeyboardAction;

  // The phone's answers.
  void WechatLoginCallback(const std::string& callBackInfo);
  void QQLoginCallback(const std::string& callBackInfo);
  void AliLoginCallback(const std::string& result);
  void OneClickCallback(const std::string& token);
  void OnAppleLogin(const AppleSignInResult& args);
  void WechatPayCallback(const std::string& retCode);
  void AliPayCallback(const std::string& paySuccess);
  void GetFloderPathCallBack(const std::string& str) { mBookFloderPath(str); }
  void OnSystemCallbackstep(const std::string& str) { mBookUrl(str); }
  void OnSystemMyBookStemp(const std::string& str) { mBookMyUrl(str); }
  void SearchTxtEpubCallback(const std::string& msg);
  void AndroidGetKeyboardHeight(const std::string& msg);

 private:
  void OnCreate() override;
  void GetPayResult(const protocol::Msg_S2C& message);

  bool isRegisterToQQ = false;
  std::set<std::string> paidOrders;

  REFLECTED(ThirdPartySdkManager)
};
