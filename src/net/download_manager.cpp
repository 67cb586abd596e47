/*
 * Fetches files in two ways. DownloadFiles holds each body in memory, one file after another, and
 * repeats the failures in new passes. The UseThread methods turn each file into a DownloadItem,
 * which streams to disk and retries by itself; Work routines share out the items, while a Watch
 * routine reports progress and makes the final call. downloadList holds the unfinished items of
 * all batches, so that CloseAllThread can stop them.
 */
#include "net/download_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "net/download_item.h"
#include "net/session.h"
#include "util/app_settings.h"
#include "util/log_utils.h"

REFLECT(DownloadManager, Component)

namespace {

constexpr double kBundleTimeout = 10;
constexpr double kSecondsBetweenReports = 1;
constexpr size_t kMostWorkers = 10;

// A setting that is missing or not a number gives 3.
int RetryLimit() {
  constexpr int kUsualRetryLimit = 3;
  return TryParseInt(AppSettings::Current().Get("downloadRetryLimit")).value_or(kUsualRetryLimit);
}

// An empty batch counts as complete, which also avoids dividing by zero.
float ShareOf(size_t count, size_t total) { return total > 0 ? static_cast<float>(count) / total : 1; }

}  // namespace

// Without an MD5 everything passes, whatever the length.
void DownloadManager::BundleInfo::Verify(std::string_view bytes) const {
  if (Md5.empty() || (std::ssize(bytes) == Length && Crypto::Hex(Crypto::Md5(bytes)) == ToLower(Md5))) return;
  throw std::runtime_error("the file's length or MD5 is not the manifest's");
}

Ref<DownloadManager> DownloadManager::Instance() { return SceneSingleton<DownloadManager>(); }

void DownloadManager::DownloadFiles(std::vector<BundleInfo> infos, Callback<float> loopCallback, Callback<> callback,
                                    Callback<> failAction) {
  StartRoutine(DownloadFilesAc(std::move(infos), loopCallback, callback, failAction));
}

// With a limit of 3 there are up to four passes, and each one counts progress over its own files:
// if 2 of 10 fail, the first pass ends at 0.8 and the next reports 0.5, then 1. An empty list goes
// straight to `callback`.
Routine DownloadManager::DownloadFilesAc(std::vector<BundleInfo> infos, Callback<float> loopCallback,
                                         Callback<> callback, Callback<> failAction) {
  for (int pass = 0; pass <= RetryLimit(); ++pass) {
    std::vector<BundleInfo> failures;
    size_t storedCount = 0;
    for (const BundleInfo& info : infos) {
      const auto record = [&](bool isStored) {
        isStored ? loopCallback(ShareOf(++storedCount, infos.size())) : failures.push_back(info);
      };
      co_await DownloadFileAc(info, {this, record});
    }
    if (failures.empty()) co_return callback();
    RequestHooks::Current().failed.Invoke("31001000460");
    infos = std::move(failures);
  }
  failAction();
}

Routine DownloadManager::DownloadFileAc(BundleInfo info, Callback<bool> callback) {
  HttpTransfer transfer = Http::Send({.url = info.Url, .timeoutSeconds = kBundleTimeout});
  co_await transfer;
  try {
    const HttpResponse& response = transfer.Response();
    if (!response.Succeeded()) throw std::runtime_error(response.Failure());
    // Checked before the write, so that bad bytes never replace the file already there.
    info.Verify(response.body);
    Files::Write(info.Path, response.body);
    callback(true);
  } catch (const std::exception& error) {
    LogUtils::Log(fmt::format("下载失败：url: {}, error: {}", info.Url, error.what()), true);
    callback(false);
  }
}

void DownloadManager::DownloadFileUseThread(BundleInfo info, Callback<float> processCallback, Callback<> callback,
                                            Callback<> failAction) {
  const Items items = StartItems({std::move(info)});
  const auto report = [items, processCallback] { processCallback(items.front()->Progress()); };
  StartRoutine(Watch(items, kSecondsBetweenReports, report, callback, failAction));
}

void DownloadManager::DownloadFilesUseThread(std::vector<BundleInfo> infos, Callback<float> loopCallback,
                                             Callback<> callback, Callback<> failAction) {
  const Items items = StartItems(std::move(infos));
  const auto report = [items, loopCallback] {
    loopCallback(
        ShareOf(std::ranges::count(items, DownloadItem::State::Finished, &DownloadItem::GetState), items.size()));
  };
  StartRoutine(Watch(items, 0, report, callback, failAction));
}

void DownloadManager::CloseAllThread() {
  // The list is emptied before the items are stopped; a worker that later erases its item simply
  // finds nothing.
  for (const auto& item : std::exchange(downloadList, {})) item->Stop();
}

DownloadManager::Items DownloadManager::StartItems(std::vector<BundleInfo> infos) {
  Items items;
  for (BundleInfo& info : infos) items.push_back(downloadList.emplace_back(std::make_shared<DownloadItem>(info)));
  // The limit of ten workers holds for this batch alone; another batch starts its own.
  for (size_t worker = 0; worker < std::min(items.size(), kMostWorkers); ++worker) StartRoutine(Work(items));
  return items;
}

// The workers walk the same list. Download marks its item Running before it first waits, so the
// next worker passes over it. Of 25 files ten start at once, and a worker that is done takes the
// next Waiting one.
Routine DownloadManager::Work(Items items) {
  for (const auto& item : items) {
    if (item->GetState() != DownloadItem::State::Waiting) continue;
    co_await item->Download(RetryLimit());
    std::erase(downloadList, item);
  }
}

// Stopped items end the watch with neither callback. The report comes before the test for
// unfinished items, so the final state is reported too. One item given up is enough for
// `failAction`, even if the others are in place.
Routine DownloadManager::Watch(Items items, double interval, Action report, Callback<> callback,
                               Callback<> failAction) {
  const auto isAny = [&](DownloadItem::State state) {
    return std::ranges::count(items, state, &DownloadItem::GetState);
  };
  do {
    co_await WaitRealSeconds(interval);
    if (isAny(DownloadItem::State::Stopped)) co_return;
    report();
  } while (std::ranges::any_of(items, &DownloadItem::IsUnderWay));
  isAny(DownloadItem::State::GivenUp) ? failAction() : callback();
}
