#include "core/platform/native_tools.h"

#include "core/constants/constant_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/io/files.h"
#include "util/platform/native.h"
#include "util/platform/native_answers.h"

void NativeTool::Init() { isBound = Native::Call<bool>(nativeClass, "GetInstance", name); }

NativeMarketTools::NativeMarketTools() : NativeTool("NativeMarketTools", NativeClass::kMarket) {}
int NativeMarketTools::HasAnyMarket() const {
  return isBound ? Native::Call<int>(nativeClass, "hasAnyMarketInstalled") : 0;
}

void NativeMarketTools::OpenMarket(const std::string& android) {
  const std::string page = "market://details?id=" + (android.empty() ? ConstantUtils::BundleIdentifier : android);
  if (HasAnyMarket() > 0) Native::Call(nativeClass, "OpenMarket", page, "");
}

bool NativeMarketTools::Go2Wechat() {
  return OpenApp(ThirdPartySdkManager::Instance()->IsWechatInstalled(), "OpenWeChat", "31001000420");
}

bool NativeMarketTools::GotoQQ() {
  return OpenApp(ThirdPartySdkManager::Instance()->IsQQInstalled(), "OpenQQ", "31001000450");
}

bool NativeMarketTools::OpenApp(bool isInstalled, const char* method, const char* missingTip) {
  if (!isInstalled) {
    Toast(missingTip);
  } else if (isBound) {
    Native::Call(nativeClass, method);
  }
  return isInstalled;
}

NativeNewBarTools::NativeNewBarTools() : NativeTool("NativeNewBarTools", NativeClass::kBars) { Init(); }

void NativeNewBarTools::SetStatusBar(bool isShow, bool isLight) {
  if (isBound && isShow) Native::Call(nativeClass, isLight ? "SetLightBar" : "SetDarkBar");
}

void NativeNewBarTools::SetStatusBarShow() {
  if (!isBound) return;
  SetFullScreen(false);
  Native::Call(nativeClass, "SetVisibleBar");
}

void NativeNewBarTools::SetStatusHideShowNav() {
  if (isBound) SetFullScreen(false);
}

void NativeNewBarTools::SetFullScreen(bool isFullScreen) {
  Native::Call(NativeClass::kActivity, "SetFullScreen", isFullScreen);
}

NativeShockTools::NativeShockTools() : NativeTool("NativeShockTools", NativeClass::kShock) {}

void NativeShockTools::CallShock(const std::vector<int64_t>& mpattern, int index) {
  if (isBound) Native::Call(nativeClass, "StartShock", mpattern, index);
}

NativeContactTools::NativeContactTools() : NativeTool("NativeContactTools", NativeClass::kContacts) {}

std::vector<Contact> NativeContactTools::GetContactInfo() const {
  const std::string file = isBound ? Native::Call<std::string>(nativeClass, "GetPhoneContacts") : "";
  const Json entries = Json::parse(Files::TryRead(file).value_or(""), nullptr, false);
  if (!entries.is_array()) return {};
  std::vector<Contact> contacts;
  for (const Json& entry : entries) contacts.push_back({TryGetString(entry, "name"), TryGetString(entry, "phone")});
  return contacts;
}

void NativeContactTools::CreatePublicFolder() {
  if (isBound) Native::Call(nativeClass, "CreateBrivantFolder");
}
