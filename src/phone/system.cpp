// What the phone says of itself, its key store, its bars, and its ways out to other apps.

#include "engine/base/log.h"
#include "engine/io/crypto.h"
#include "engine/platform/window.h"
#include "phone/phone_screen.h"
#include "phone/services.h"
#include "util/app_settings.h"

namespace {

using NativeClass::kActivity, NativeClass::kDevice, NativeClass::kTool;
using Words = const std::string&;

// Where a real phone would switch to another app, the user sees a banner, and this app keeps the
// screen.
void Leave(Words target, Words detail) {
  PhoneScreen::Instance()->ShowBanner("icon:arrow-square-out-bold", target, detail);
}

// Only web links are handed to the desktop. Any other scheme, such as mailto:, is shown in a
// banner and goes no further.
void OpenLink(Words url) {
  const bool isWeb = url.starts_with("http://") || url.starts_with("https://");
  if (!isWeb) return Leave("不支持这种链接", url);
  // The banner shows the address either way, so the user can still open it by hand if the browser
  // didn't start.
  Leave(Service<Window>().OpenInBrowser(url) ? "已在浏览器中打开" : "请在浏览器中打开", url);
}

// The ids and the key are worked out at the call and not here, so providing these methods doesn't
// yet create the key file.
void ProvideDevice(SimulatedPhone& phone) {
  phone.Provide(kTool, "getChannel", [] { return AppSettings::Current().channel; });
  phone.Provide(kTool, "ishave", [] { return false; });
  phone.Provide(kTool, "isHaveType", [] { return std::string("desktop"); });
  phone.Provide(kDevice, "getModel", [] { return std::string("Simulated Phone"); });
  phone.Provide(kDevice, "getOperatingSystem", [] { return std::string("Linux"); });
  phone.Provide(kDevice, "getUniqueIdentifier", [&] { return phone.StableId("device"); });
  // Takes 16 of the 32 digits. The purpose differs from that of getUniqueIdentifier, so this is
  // not the beginning of that id.
  phone.Provide(kDevice, "getAndroidId", [&] { return phone.StableId("android id").substr(0, 16); });
  phone.Provide(kDevice, "getImei", [] { return std::string(); });
  phone.Provide(NativeClass::kOaid, "getInstance", [] { return true; });
  phone.Provide(NativeClass::kOaid, "init", [] {});
  phone.Provide(NativeClass::kOaid, "getOAID", [&] { return phone.StableId("advertising"); });
  // Sealed bytes can be any bytes, so Base64 turns them into text that fits in a string. decrypt
  // undoes the two steps in reverse order, with the same key.
  phone.Provide(NativeClass::kKeyStore, "encrypt",
                [&](Words plain) { return Crypto::Base64(Crypto::Seal(phone.Key(), plain)); });
  // Text that isn't Base64 is passed to Unseal as empty bytes.
  phone.Provide(NativeClass::kKeyStore, "decrypt",
                [&](Words text) { return Crypto::Unseal(phone.Key(), Crypto::FromBase64(text).value_or("")); });
}

void ProvideLocation(SimulatedPhone& phone) {
  // Kept as a service because the handlers use it long after this function has returned.
  struct Receiver {
    bool isOn = false;
  };
  Receiver& receiver = Service<Receiver>();
  // Depends only on whether a place was given, not on whether the receiver was started.
  phone.Provide(kDevice, "isLocationEnabled", [&] { return phone.location.has_value(); });
  phone.Provide(kDevice, "startLocation", [&] { receiver.isOn = true; });
  phone.Provide(kDevice, "stopLocation", [&] { receiver.isOn = false; });
  // Being switched off comes first: the status is Stopped even when a place is known. Once
  // started, it is Running with a place and Failed without one.
  phone.Provide(kDevice, "getLocationStatus", [&] {
    if (!receiver.isOn) return LocationServiceStatus::Stopped;
    return phone.location ? LocationServiceStatus::Running : LocationServiceStatus::Failed;
  });
  // Without a place, this and the latitude come from a default Fix rather than throwing, so the
  // status has to tell whether they mean anything.
  phone.Provide(kDevice, "getLongitude", [&] { return phone.location.value_or(NativeDevice::Fix()).longitude; });
  phone.Provide(kDevice, "getLatitude", [&] { return phone.location.value_or(NativeDevice::Fix()).latitude; });
}

void ProvidePermissions(SimulatedPhone& phone) {
  phone.Provide(NativeClass::kPermissions, "GetInstance", [] { return true; });
  // Every permission is granted at once, whichever are listed. The answer is sent before this call
  // returns, and left out if the object or the method to tell has no name.
  phone.Provide(NativeClass::kPermissions, "SetRequestPermission",
                [](const std::vector<int>&, Words object, Words method) {
                  if (!object.empty() && !method.empty()) Native::Send(object, method, "True");
                  return true;
                });
  phone.Provide(kActivity, "HasPermission", [] { return true; });
  phone.Provide(kActivity, "RequestPermission", [] {});
}

void ProvideScreen(SimulatedPhone& phone) {
  using NativeClass::kBars, NativeClass::kShock;
  phone.Provide(kBars, "GetInstance", [] { return true; });
  phone.Provide(kBars, "SetLightBar", [] { PhoneScreen::Instance()->SetStripLight(true); });
  phone.Provide(kBars, "SetDarkBar", [] { PhoneScreen::Instance()->SetStripLight(false); });
  phone.Provide(kBars, "SetVisibleBar", [] { PhoneScreen::Instance()->SetStripVisible(true); });
  // Full screen means that the strip is hidden, hence the negation.
  phone.Provide(kActivity, "SetFullScreen", [](bool isFull) { PhoneScreen::Instance()->SetStripVisible(!isFull); });
  phone.Provide(kActivity, "SetKeepScreenOn", [](bool isOn) { Service<Window>().SetKeepAwake(isOn); });
  phone.Provide(kShock, "GetInstance", [] { return true; });
  phone.Provide(kShock, "StartShock", [] { PhoneScreen::Instance()->ShowVibration(); });
  phone.Provide(kTool, "CopyTextToClipboard", [](Words text) { Service<Window>().SetClipboardText(text); });
}

void ProvideOtherApps(SimulatedPhone& phone) {
  using NativeClass::kMarket;
  phone.Provide(kActivity, "OpenURL", OpenLink);
  phone.Provide(kMarket, "GetInstance", [] { return true; });
  // A number and not a bool, unlike the other yes-or-no answers here.
  phone.Provide(kMarket, "hasAnyMarketInstalled", [] { return 1; });
  phone.Provide(kMarket, "OpenMarket", [](Words page) { Leave("应用商店", "真机上会打开 " + page); });
  phone.Provide(kMarket, "OpenWeChat", [] { Leave("微信", "真机上会打开微信"); });
  phone.Provide(kMarket, "OpenQQ", [] { Leave("QQ", "真机上会打开QQ"); });
  // The first argument is ignored here and in OpenWechatMiniRoute, but must stay in the list:
  // arguments are matched by position, and the id is the second.
  phone.Provide(kTool, "OpenWechatMiniProgram", [](Words, Words id) { Leave("微信小程序", "真机上会打开 " + id); });
  phone.Provide(kTool, "OpenWechatMiniRoute",
                [](Words, Words id, Words path) { Leave("微信小程序", "真机上会打开 " + id + " " + path); });
  phone.Provide(kTool, "InstallApk", [](Words path) {
    // The app quits next, so the terminal is told too.
    EngineLog::Warning("The simulated phone runs no installer. It was saved as " + path);
    Leave("安装程序", "安装包不会运行，已保存为 " + path);
  });
}

}  // namespace

// The order of the groups is free. Some add to the same native class, but no two provide the same
// method of it, so none replaces another's.
void ProvideSystem(SimulatedPhone& phone) {
  ProvideDevice(phone);
  ProvideLocation(phone);
  ProvidePermissions(phone);
  ProvideScreen(phone);
  ProvideOtherApps(phone);
}
