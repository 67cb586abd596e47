#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class DownloadItem;

/// Fetches the files of an update. A file takes its place only when it is whole, so a failure never harms the old one.
class DownloadManager : public Component {
 public:
  /// A file to fetch.
  struct BundleInfo {
    std::string Url, Path;
    int64_t Length = 0;
    /// In hexadecimal. When given, what arrives must have it and `Length`; without it, `Length` is only for show.
    std::string Md5;

    bool operator==(const BundleInfo& other) const { return Url == other.Url; }
    /// Throws unless these are the bytes that were promised.
    void Verify(std::string_view bytes) const;
  };

  static Ref<DownloadManager> Instance();

  // In each of these, progress runs from 0 to 1, and `failAction` is called in place of `callback` after the last
  // retry.

  /// For bundles: one after another, with progress after each. What failed is tried again in a new pass, after a tip.
  void DownloadFiles(std::vector<BundleInfo> infos, Callback<float> loopCallback, Callback<> callback,
                     Callback<> failAction = nullptr);
  /// For an installer: streamed to disk and resumed where it stopped, even after a restart; progress once a second.
  /// If the channel has no installer of its own, that of "own" is fetched.
  void DownloadFileUseThread(BundleInfo info, Callback<float> processCallback, Callback<> callback,
                             Callback<> failAction = nullptr);
  /// Likewise for many files, ten at a time; progress every frame.
  void DownloadFilesUseThread(std::vector<BundleInfo> infos, Callback<float> loopCallback, Callback<> callback,
                              Callback<> failAction = nullptr);
  /// One try at one file; says whether it was stored.
  Routine DownloadFileAc(BundleInfo info, Callback<bool> callback);
  /// Stops the streamed downloads. Their partial files stay.
  void CloseAllThread();

 private:
  using Items = std::vector<std::shared_ptr<DownloadItem>>;

  void OnDestroy() override { CloseAllThread(); }
  Routine DownloadFilesAc(std::vector<BundleInfo> infos, Callback<float> loopCallback, Callback<> callback,
                          Callback<> failAction);
  Items StartItems(std::vector<BundleInfo> infos);
  Routine Work(Items items);
  Routine Watch(Items items, double interval, Action report, Callback<> callback, Callback<> failAction);

  Items downloadList;

  REFLECTED(DownloadManager)
};
