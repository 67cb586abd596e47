#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/io/http.h"
#include "net/download_manager.h"

/// One large file on its way to disk. It grows in a ".temp" file, beside which a note names its address and its full
/// length; a later attempt, even in a later run, goes on from there if the server still offers that very file.
class DownloadItem : public std::enable_shared_from_this<DownloadItem> {
 public:
  enum class State { Waiting, Running, Finished, GivenUp, Stopped };

  explicit DownloadItem(DownloadManager::BundleInfo info);

  /// Makes attempts until the file is in place, or `retryLimit` more than one have failed.
  Routine Download(int retryLimit);
  void Stop();

  State GetState() const { return state; }
  bool IsUnderWay() const { return state == State::Waiting || state == State::Running; }
  float Progress() const;

 private:
  void BeginAttempt();
  /// These two run on the network's thread.
  bool Take(const HttpResponse& head, std::string_view piece);
  bool OpenTempFile(const HttpResponse& head);
  void EndAttempt(const HttpResponse& response);
  void ForgetPartialFile();

  DownloadManager::BundleInfo info;
  const std::filesystem::path tempSaveFilePath, notePath;
  HttpTransfer transfer;
  std::atomic<State> state = State::Waiting;
  std::atomic<int64_t> currentLength = 0, fileLength = 0;
  std::mutex fileMutex;
  std::ofstream fileStream;
};
