/*
 * Runs the settings screen with its recovery and cache windows. Showing the screen copies the
 * stored switches, the version and the cache size into the widgets; a changed switch is stored at
 * once, except that turning push off asks first. The version check and the book recovery send a
 * request and get the answer later, through handlers registered beforehand. Clearing the cache
 * deletes folders and settings, refreshes the screen, and leaves it to a routine to measure what
 * remains before it reports the outcome.
 */
#include "account/settings/setting_node.h"

#include <filesystem>

#include "account/launch/update_version_node.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/global_variable_utils.h"
#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "core/platform/push_manager.h"
#include "core/platform/share_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/loading_pnl.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/base/clock.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "util/path_utils.h"
#include "util/platform/native_device.h"
#include "widgets/eye_shied_pnl.h"

REFLECT(SettingNode, Node, radioBtnEye, radioCalendar, colorRadio, pushSwitch, clearCacheTxt, versionTxt, OpenNode,
        SetEyeShield, SetCalendar, SetColourBlind, SetPush, CheckVersion, Recommend, ExitLogin)
REFLECT(RecoveryPanl, SecondaryWindow, descriibe, ConfirmBtnClick)
REFLECT(ClearCachePanl, SecondaryWindow, descriibe, ConfirmBtnClick)

using namespace protocol;

namespace {

/// Holds 1 while push messages are off.
constexpr const char* kPushOffKey = "MobPushOpenMessage";

/// The folders whose size is shown.
std::vector<std::string> CacheFolders() {
  using namespace GlobalVariableUtils;
  return {SpriteFolderPath(), ArchiveFolderPath(), APKFolderPath(), AudioFolderPath(), MySelfBookFolderPath()};
}

int64_t GetDirectoryLength(const std::string& path) {
  int64_t bytes = 0;
  for (const std::string& file : PathUtils::GetFilesInDirectory(path, "", true)) {
    // A download may finish, and be renamed, while the folder is walked.
    std::error_code isGone;
    // With an error code this overload does not throw. On failure it returns the largest value of
    // its type, so the result may only be added after the check.
    const auto size = std::filesystem::file_size(file, isGone);
    if (!isGone) bytes += size;
  }
  return bytes;
}

}  // namespace

void SettingNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_APP_INFO_S2C, &SettingNode::CheckVersionResult);
}

void SettingNode::Open() {
  HOTFIX();
  // Refreshed before the screen opens, so that it does not appear with the values of its last
  // showing.
  ShowSettings();
  Node::Open();
}

void SettingNode::ShowSettings() {
  HOTFIX();
  // The switches are set without notifying, because their handlers act on the change:
  // SetColourBlind would show its toast and SetPush would restart the push service merely because
  // the screen was opened.
  radioBtnEye->SetIsOnWithoutNotify(UserInfoModel::IsSetEyeshield());
  radioCalendar->SetIsOnWithoutNotify(UserInfoModel::IsSetCalendar());
  colorRadio->SetIsOnWithoutNotify(UserInfoModel::IsAchromatopsia());
  pushSwitch->SetIsOnWithoutNotify(MiscUtils::GetMobPushStatus());
  versionTxt->SetText(MiscUtils::GetVersionName());
  clearCacheTxt->SetText(ClearCachePanl::GetCache());
}

void SettingNode::OpenNode(const std::string& name) { NodeManager::OpenNode(name); }

void SettingNode::SetEyeShield(bool isOn) {
  HOTFIX(isOn);
  UserInfoModel::SetIsSetEyeshield(isOn);
  EyeShiedPnl::OpenEyeShieldPnl(isOn);
}

void SettingNode::SetCalendar(bool isOn) {
  HOTFIX(isOn);
  UserInfoModel::SetIsSetCalendar(isOn);
}

void SettingNode::SetColourBlind(bool isOn) {
  HOTFIX(isOn);
  UserInfoModel::SetIsAchromatopsia(isOn);
  if (isOn) Toast("开启颜色障碍模式后会对有颜色辨识的游戏产生影响。");
}

void SettingNode::SetPush(bool isOn) {
  HOTFIX(isOn);
  if (isOn) {
    Prefs::SetInt(kPushOffKey, 0);
    return PushManager::Instance()->RestartPush();
  }
  // The tap has already moved the switch. It goes back to on until the user confirms, so a refused
  // question leaves the display in line with the push service, which is still running.
  pushSwitch->SetIsOnWithoutNotify(true);
  const auto turnOff = [this] {
    NativeDevice::StopLocation();
    PushManager::Instance()->StopPushService();
    Prefs::SetInt(kPushOffKey, 1);
    pushSwitch->SetIsOnWithoutNotify(false);
  };
  TipManager::Instance()->OpenTip(
      TipType::ChooseTip, "关闭此功能，将影响训练提醒的接收和智能推荐训练内容服务，确定关闭？", 0, {this, turnOff});
}

void SettingNode::CheckVersion() {
  HOTFIX();
  // A local build does not ask for a newer version.
  if (EternalGameObject::Instance()->isLocalVersion) return;
  RequestAppInfo_C2S request;
  request.set_channel(MiscUtils::GetChannel());
  request.set_platform(MiscUtils::GetPlatform());
  MessageProcessor::SendHttpMessage(request);
}

void SettingNode::CheckVersionResult(const Msg_S2C& message) {
  HOTFIX(message);
  const RequestAppInfo_S2C& newest = message.requestappinfo();
  // Zero or less means that the server's version is not above the installed one, which gets a
  // toast. A positive result opens the update window.
  if (MiscUtils::CheckVersion(newest.version(), MiscUtils::GetBigVersionName()) <= 0) return Toast("31011000110");
  UpdateVersionTipNode::OpenNode(newest, true);
}

void SettingNode::ExitLogin() {
  HOTFIX();
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "31001000560", 0, {this, RuntimeTool::ExitLogin});
}

void RecoveryPanl::OnCreate() {
  descriibe->SetText(Tr("91007000020"));
  // Subscribed here and not in ConfirmBtnClick, or each further confirmation would add another
  // toast to the same answer.
  ResultRoute& result = MessageRoutes::ResultOf(REQUEST_RESTORE_DELETE_BOOK_C2S);
  result.succeeded.Add(this, [](const auto&) { Toast("91007000050"); });
  result.lost.Add(this, [](const auto&) { Toast("恢复失败，请稍后重试"); });
}

void RecoveryPanl::ConfirmBtnClick() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(RequestRestoreDeleteBook_C2S());
  // The window does not wait for the answer, which is reported by the toasts set up in OnCreate.
  Close();
}

std::string ClearCachePanl::SizeText(int64_t bytes) {
  constexpr int64_t kKilo = 1024, kMega = kKilo * kKilo, kGiga = kMega * kKilo;
  // Kilobytes use whole division, so 1023 bytes give "0kb" and 512000 give "500kb". Above that the
  // value is rounded: 1610612736 bytes are 1.5 times kGiga and give "1.5G", while one byte less
  // than kGiga still counts as megabytes and gives "1024M".
  if (bytes < kMega) return Format("{0}kb", bytes / kKilo);
  return bytes < kGiga ? Format("{0:F0}M", double(bytes) / kMega) : Format("{0:F1}G", double(bytes) / kGiga);
}

int64_t ClearCachePanl::CacheBytes() {
  int64_t bytes = 0;
  for (const std::string& folder : CacheFolders()) bytes += GetDirectoryLength(folder);
  return bytes;
}

std::string ClearCachePanl::GetCache() {
  HOTFIX_STATIC_VALUE();
  return SizeText(CacheBytes());
}

// Measured anew at each enabling, as the folders may have grown since the last time.
void ClearCachePanl::OnEnableImpl() { descriibe->SetText(Format(Tr("31013000010"), GetCache())); }

void ClearCachePanl::ConfirmBtnClick() {
  HOTFIX();
  for (const std::string& folder : CacheFolders()) PathUtils::DirectoryDelete(folder);
  // This folder is not in CacheFolders, so it needs a deletion of its own and is not itself
  // measured by CacheBytes.
  PathUtils::DirectoryDelete(GlobalVariableUtils::BookFolderPath());
  ThirdPartySdkManager::Instance()->mBookNew("new");
  // This takes every key with it, also those of other features, such as the push switch's and the
  // ones that record which challenge celebrations were shown. A new key that must outlive a
  // clearing cannot be kept in Prefs.
  Prefs::DeleteAll();
  PathUtils::DeleteFilesInDirectory(PathUtils::PersistentDataPath(), "cur.txt", false);

  // Deleting the settings does not take down an overlay that is already on the screen, so it is
  // closed explicitly. ShowSettings comes after all deletions in order to read the state they
  // leave behind.
  EyeShiedPnl::OpenEyeShieldPnl(false);
  // Requires that this window sits below a SettingNode in the scene.
  GetComponentInParent<SettingNode>()->ShowSettings();
  StartRoutine(AwaitEmptyCache());
}

Routine ClearCachePanl::AwaitEmptyCache() {
  HOTFIX_ROUTINE();
  // A download may still be writing into a folder that was just deleted: from the next frame on, the clearing is over
  // once what is left is below a kilobyte, and is not called done while more stays.
  constexpr int64_t kEmpty = 1024;
  co_await NextFrame{};
  if (CacheBytes() >= kEmpty) {
    // As long as the overlay itself waits, which gives up after ten seconds.
    constexpr double kPatience = 10;
    LoadingPnl::OpenLoadingPnl("31013000030", 0.5);
    // A fixed moment, not a remaining time: started at 100 seconds, the wait ends at 110 at the
    // latest.
    const double giveUpAt = Clock::RealTime() + kPatience;
    // Each check walks all the cache folders again, so the condition is not cheap on a large
    // cache.
    co_await WaitUntil{[giveUpAt] { return CacheBytes() < kEmpty || Clock::RealTime() >= giveUpAt; }};
    LoadingPnl::CloseLoading();
    // The wait ends either because the folders are empty or because time ran out, and does not
    // tell which, so the size is measured once more.
    if (CacheBytes() >= kEmpty) {
      descriibe->SetText(Format(Tr("31013000010"), GetCache()));
      Toast("有些缓存还在使用，没能清除，请稍后再试");
      // Leaves the window open with the new size in its text, so that the user can confirm again.
      co_return;
    }
  }
  Toast("31013000020");
  Close();
}
