/*
 * Shows the app's version and copies contact details to the clipboard. The QQ and WeChat service
 * buttons also start a routine that opens the app one second later, leaving time to read the tip.
 * Tapping the icon often enough turns on debug logging.
 */
#include "core/constants/constant_utils.h"
#include "core/misc_utils.h"
#include "core/platform/native_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "util/app_settings.h"

/// The version, the agreements, and the ways to reach us.
class AboutUsNode : public Node {
 public:
  void Init() override {
    HOTFIX();
    Node::Init();
    currentVersion->SetText(Format("V{0}", MiscUtils::GetVersionName()));
  }

  void Close(bool isActiveClose) override {
    HOTFIX(isActiveClose);
    // Drops a pending OpenSoon, so leaving within that second does not pull the user into another
    // app.
    StopAllRoutines();
    Node::Close(isActiveClose);
  }

 private:
  static constexpr int kTapsForDebugLog = 20;
  static constexpr double kSecondsToReadTip = 1;

  void CopyEmail() { Copy(ConstantUtils::Email(), "已复制邮箱地址"); }
  void CopyOfficial() { Copy(ConstantUtils::Official(), "已复制QQ群号"); }

  void GotoQQ() {
    HOTFIX();
    Copy(ConstantUtils::QQServiceNumber(), "31012000010");
    StartRoutine(OpenSoon(&NativeMarketTools::GotoQQ));
  }

  void GotoWeChat() {
    HOTFIX();
    const auto phone = ThirdPartySdkManager::Instance();
    phone->CopyToClipboard(ConstantUtils::WechatServiceNumber());
    // Only the tip depends on WeChat being installed; the number is copied and the opening
    // attempted either way.
    if (phone->IsWechatInstalled()) Toast("31012000020");
    StartRoutine(OpenSoon(&NativeMarketTools::Go2Wechat));
  }

  void IconBtnClick() {
    HOTFIX();
    // The count is not reset between taps, so they need not be quick. The twentieth sets both
    // flags, and later ones repeat it.
    if (++count < kTapsForDebugLog) return;
    AppSettings::Current().isDebugLog = AppSettings::Current().isDebugSwitch = true;
    Toast("31011000100");
  }

  static void Copy(const std::string& contact, const std::string& tip) {
    ThirdPartySdkManager::Instance()->CopyToClipboard(contact);
    Toast(tip);
  }

  Routine OpenSoon(bool (NativeMarketTools::*openApp)()) {
    co_await WaitSeconds(kSecondsToReadTip);
    std::invoke(openApp, *NativeMarketTools::Instance());
  }

  Ref<Text> currentVersion;
  int count = 0;

  REFLECTED(AboutUsNode)
};

REFLECT(AboutUsNode, Node, currentVersion, CopyEmail, CopyOfficial, GotoQQ, GotoWeChat, IconBtnClick)
