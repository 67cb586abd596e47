#pragma once

#include "core/screens/node.h"
#include "net/download_manager.h"
#include "net/protocol/protocol.h"

class Image;
class Text;

/// Offers a new version that the user may decline.
class UpdateVersionTipNode : public Node {
 public:
  /// Without `isOpen`, a version is offered only once, and start-up goes on without the notice.
  static void OpenNode(const protocol::RequestAppInfo_S2C& requestAppInfo, bool isOpen);
  void Close(bool isActiveClose = true) override;

 private:
  void InitData(const protocol::RequestAppInfo_S2C& requestAppInfo);
  void StartUpdate();

  Ref<Text> updateTitleTxt, updateContentTxt, sizeTxt;
  std::string version, size;

  REFLECTED(UpdateVersionTipNode)
};

/// Downloads an installer or the changed bundles, and shows how far it has got.
class UpdateVersionNode : public Node {
 public:
  using Bundles = std::vector<DownloadManager::BundleInfo>;

  /// `apkSize` is in megabytes. The app quits once the installer has the package.
  static void UpdateApk(const std::string& version, const std::string& apkSize);
  /// Start-up goes on afterwards.
  static void UpdateVersion(const Bundles& bmbis, const std::string& version, int64_t allFilesLength);

 private:
  void AskOnMobileData(const std::string& megabytes, const Callback<>& download);
  void DownloadAPK(const std::string& version, const std::string& size);
  void DownloadFiles(const Bundles& bmbis, const std::string& version);
  void InstallAPP(const std::string& path);
  void OfferRetry(const Callback<>& download);
  void RefreshUpdateProgress(float progress);

  Ref<Text> describeTxt, progressTxt;
  Ref<Image> downLoadingProgress;

  REFLECTED(UpdateVersionNode)
};
