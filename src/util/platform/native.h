#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/value_traits.h"

/// The phone's side of the bridges: its classes, called by name. On a desktop it is the simulated phone.
class NativeHost : public Object {
 public:
  /// Throws if there is no such method.
  virtual Value Call(std::string_view nativeClass, std::string_view method, const Value::List& arguments) = 0;
};

/// The one road between the app and the phone. Bytes travel as strings, and the host knows its own activity.
namespace Native {

void SetHost(const Ref<NativeHost>& host);

Value CallWithList(std::string_view nativeClass, std::string_view method, const Value::List& arguments);

/// Without a host nothing happens, and the result is false, zero or empty.
template <class Result = void, class... Arguments>
Result Call(std::string_view nativeClass, std::string_view method, const Arguments&... arguments) {
  [[maybe_unused]] const Value result =
      CallWithList(nativeClass, method, {ToValue<std::decay_t<const Arguments>>(arguments)...});
  if constexpr (!std::is_void_v<Result>) return result.IsNull() ? Result{} : FromValue<Result>(result);
}

// The host's answers. Each arrives in a later frame, at a reflected method.
/// To a component of the top-level object of that name; dropped if there is none.
void Send(const std::string& objectName, const std::string& method, const std::string& text);
/// To a listener that the app handed over.
void Notify(const Ref<Object>& listener, const std::string& method, Value::List arguments);

}  // namespace Native

/// The native classes. A name that starts with a dot lies in the app's own package.
namespace NativeClass {
inline constexpr const char* kTool = ".Tool";
inline constexpr const char* kWechatLogin = ".wechat.WechatLogin";
inline constexpr const char* kWechatPay = ".wechat.WechatPay";
inline constexpr const char* kWechatShare = ".wechat.ShareUtils";
inline constexpr const char* kQQLogin = ".qq.QQLogin";
inline constexpr const char* kQQShare = ".qq.ShareUtils";
inline constexpr const char* kAliPay = ".alipay.AliPay";
inline constexpr const char* kFiles = ".utils.FileUtils";
inline constexpr const char* kMedium = ".utils.MediumUtils";
inline constexpr const char* kMediaScan = ".utils.MediaScan";
/// setGameObjectName(name), then ossUpload(keyId, secret, token, objectName, bytes), which is answered at that object's
/// AndroidFinishUpload with the picture's address, or with an empty text if it failed.
inline constexpr const char* kUploader = ".utils.OSSUtils";
inline constexpr const char* kAvatar = ".photos.CusAvatar";
inline constexpr const char* kPermissions = ".PermissionManager";
inline constexpr const char* kMusic = ".MyMusicTool";
inline constexpr const char* kMarket = ".MarketTool";
inline constexpr const char* kShock = ".ShockTools";
inline constexpr const char* kContacts = ".contact.ContactTools";
inline constexpr const char* kBars = ".NewBarTools";
inline constexpr const char* kOaid = "com.brivant.sdk_oaid.OaidUtils";
inline constexpr const char* kGameCenter = "com.gcsdk.demo.nearme.gamecenter.OPPOSDKManager";
// The system's own services, and the other kits.
inline constexpr const char* kActivity = "Activity";
inline constexpr const char* kDevice = "Device";
inline constexpr const char* kKeyStore = "KeyStore";
inline constexpr const char* kAppleSignIn = "SignInWithApple";
inline constexpr const char* kPush = "MobPush";
}  // namespace NativeClass
