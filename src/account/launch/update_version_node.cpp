/*
 * Offers a new app version and downloads either the installer or the changed bundles, with
 * progress, a question on mobile data and a retry. Declining the offer returns to
 * StartPage::CheckNewVersion, while accepting it opens the download node and holds start-up back.
 * An installer ends in quitting the app; bundles end in StartPage::VersionUpdateFinish. The same
 * code can run without a start page, so several steps first ask whether one exists.
 */
#include "account/launch/update_version_node.h"

#include "account/launch/start_page.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/global_variable_utils.h"
#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/engine.h"
#include "engine/io/network.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/net_work_config_utils.h"

namespace {

constexpr const char* kLastOfferedKey = "lastUpdateTipKey";
constexpr int64_t kMegabyte = 1024 * 1024;

void ContinueStartUp() {
  // Once the login page has taken over there is no start page, and closing the offer then
  // continues nothing.
  if (const Ref<StartPage> page = StartPage::Instance()) page->CheckNewVersion();
}

}  // namespace

REFLECT(UpdateVersionTipNode, Node, updateTitleTxt, updateContentTxt, sizeTxt, StartUpdate)

void UpdateVersionTipNode::OpenNode(const protocol::RequestAppInfo_S2C& requestAppInfo, bool isOpen) {
  HOTFIX_STATIC(requestAppInfo, isOpen);
  // The stored version is compared as text, so only the version offered last is passed over. A
  // call with isOpen set shows the node regardless.
  if (!isOpen && Prefs::GetString(kLastOfferedKey) == requestAppInfo.version()) return ContinueStartUp();
  NodeManager::OpenFloatNode<UpdateVersionTipNode>()->InitData(requestAppInfo);
}

void UpdateVersionTipNode::InitData(const protocol::RequestAppInfo_S2C& requestAppInfo) {
  HOTFIX(requestAppInfo);
  version = requestAppInfo.version();
  size = requestAppInfo.size();
  // Recorded when the offer is shown, not when it is accepted, so a declined version is not
  // offered again at the next start.
  Prefs::SetString(kLastOfferedKey, version);
  updateTitleTxt->SetText(Format("v{0}版本更新", version));
  updateContentTxt->SetText(requestAppInfo.updateinfo());
  sizeTxt->SetText(Format("新版本大小：{0}M", size));
  // A size that the server does not know would read as an empty download.
  sizeTxt->SetActive(TryParseDouble(size).value_or(0) > 0);
}

void UpdateVersionTipNode::StartUpdate() {
  HOTFIX();
  UpdateVersionNode::UpdateApk(version, size);
  // False marks a close that is not a refusal. With true, Close would send start-up on to the
  // bundles while the package is downloading.
  Close(false);
}

void UpdateVersionTipNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // The state is read before and after the base call, so start-up continues just once, on the
  // change from open to leaving. A second close during the leaving, or one that the base does not
  // carry out, leaves it alone.
  const bool wasLeaving = IsLeaving();
  Node::Close(isActiveClose);
  if (isActiveClose && !wasLeaving && IsLeaving()) ContinueStartUp();
}

REFLECT(UpdateVersionNode, Node, describeTxt, progressTxt, downLoadingProgress)

void UpdateVersionNode::UpdateApk(const std::string& version, const std::string& apkSize) {
  HOTFIX_STATIC(version, apkSize);
  const Ref<UpdateVersionNode> node = NodeManager::OpenFloatNode<UpdateVersionNode>();
  node->describeTxt->SetText(Tr("31001000230"));
  node->AskOnMobileData(apkSize, {node, [=] { node->DownloadAPK(version, apkSize); }});
}

void UpdateVersionNode::UpdateVersion(const Bundles& bmbis, const std::string& version, int64_t allFilesLength) {
  HOTFIX_STATIC(bmbis, version, allFilesLength);
  const Ref<UpdateVersionNode> node = NodeManager::OpenFloatNode<UpdateVersionNode>();
  node->describeTxt->SetText(Tr("31011000200"));
  const Callback<> download(node, [=] { node->DownloadFiles(bmbis, version); });
  // Below 1,048,576 bytes the download starts without a question, whatever the network: 700,000
  // bytes just start.
  if (allFilesLength < kMegabyte) return download();
  node->AskOnMobileData(ToString(MiscUtils::GetMillionFromByte(allFilesLength), "F2"), download);
}

void UpdateVersionNode::AskOnMobileData(const std::string& megabytes, const Callback<>& download) {
  if (Network::Current().reachability != Reachability::MobileData) return download();
  // Declining quits the app, for an installer as well as for bundles.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, Format(Tr("31001000890"), megabytes), 0, download,
                                  {this, Engine::Quit});
}

void UpdateVersionNode::DownloadAPK(const std::string& version, const std::string& size) {
  HOTFIX(version, size);
  const std::string name = ToLower(Format("{0}_{1}.apk", ConstantUtils::appNamePrefix, MiscUtils::GetChannel()));
  const std::string path = GlobalVariableUtils::APKFolderPath() + name;
  DownloadManager::Instance()->DownloadFileUseThread(
      {.Url = NetWorkConfigUtils::APKDownloadUrl() + version + "/" + name,
       .Path = path,
       .Length = static_cast<int64_t>(TryParseDouble(size).value_or(0) * kMegabyte)},
      {this, &UpdateVersionNode::RefreshUpdateProgress}, {this, [=, this] { InstallAPP(path); }},
      {this, [=, this] { OfferRetry({this, [=, this] { DownloadAPK(version, size); }}); }});
}

void UpdateVersionNode::InstallAPP(const std::string& path) {
  HOTFIX(path);
  // The saved bundle version goes before the installer is started, so it does not outlast the
  // package it was recorded under. Quit comes last, as the running app has nothing more to do.
  Prefs::DeleteKey(ConstantUtils::VersionKey);
  if (EternalGameObject::Instance()->firstRun) Prefs::DeleteKey(ConstantUtils::FirstRunKey);
  ThirdPartySdkManager::Instance()->InstallApk(path);
  Engine::Quit();
}

void UpdateVersionNode::DownloadFiles(const Bundles& bmbis, const std::string& version) {
  HOTFIX(bmbis, version);
  DownloadManager::Instance()->DownloadFiles(
      bmbis, {this, &UpdateVersionNode::RefreshUpdateProgress},
      {this, [version] { StartPage::Instance()->VersionUpdateFinish(version); }},
      {this, [=, this] { OfferRetry({this, [=, this] { DownloadFiles(bmbis, version); }}); }});
}

void UpdateVersionNode::OfferRetry(const Callback<>& download) {
  // Start-up cannot go on without the update; one that was begun in the settings can be left.
  const bool isStartingUp = static_cast<bool>(StartPage::Instance());
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "更新没有下载成功，要再试一次吗？", 0, download,
                                  {this, [=, this] { isStartingUp ? Engine::Quit() : Close(false); }},
                                  isStartingUp ? "退出" : "取消", "重试");
}

void UpdateVersionNode::RefreshUpdateProgress(float progress) {
  HOTFIX(progress);
  // Progress is a fraction: 0.256 is written as "25.6", while the bar takes 0.256 itself.
  progressTxt->SetText(ToString(progress * 100, "F1"));
  downLoadingProgress->SetFillAmount(progress);
}
