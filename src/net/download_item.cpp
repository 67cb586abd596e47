/*
 * Downloads one file in resumable attempts. Download runs the loop: BeginAttempt decides where to
 * resume and sends the request, Take appends the pieces on the network's thread, and EndAttempt
 * moves a complete file into place or throws, which leads to the next attempt. `state` tells both
 * threads whether to go on, and fileMutex keeps Stop from closing the stream in the middle of a
 * write.
 */
#include "net/download_item.h"

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/io/files.h"
#include "engine/text/strings.h"
#include "net/session.h"
#include "util/log_utils.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWholeContent = 200, kPartialContent = 206, kFirstErrorStatus = 400, kRangeNotSatisfiable = 416;
constexpr double kSecondsForFirstByte = 10;

std::string Header(const HttpResponse& response, const std::string& name) {
  return response.headers.contains(name) ? response.headers.at(name) : "";
}

}  // namespace

// For game.apk these are game.temp and game.temp.source.
DownloadItem::DownloadItem(DownloadManager::BundleInfo info)
    : info(info),
      tempSaveFilePath(fs::path(info.Path).replace_extension(".temp")),
      notePath(fs::path(info.Path).replace_extension(".temp.source")) {}

// A limit of 3 allows four attempts. The deadline applies only until the first byte arrives; after
// that a slow transfer may take as long as it needs.
Routine DownloadItem::Download(int retryLimit) {
  state = State::Running;
  for (int attempt = 0; attempt <= retryLimit && state == State::Running; ++attempt) {
    BeginAttempt();
    for (const double deadline = Clock::RealTime() + kSecondsForFirstByte; !transfer.IsOver(); co_await NextFrame()) {
      if (transfer.ReceivedBytes() == 0 && Clock::RealTime() > deadline) transfer.Cancel();
    }
    try {
      if (state == State::Running) EndAttempt(transfer.Response());
    } catch (const std::exception& error) {
      LogUtils::Log(fmt::format("{}+{}", error.what(), tempSaveFilePath.string()), true);
    }
  }
  if (state == State::Running) state = State::GivenUp;
}

void DownloadItem::Stop() {
  if (!IsUnderWay()) return;
  // Waits for a piece being written; a later one finds the state Stopped and is refused.
  const std::scoped_lock lock(fileMutex);
  state = State::Stopped;
  transfer.Cancel();
  fileStream.close();
}

float DownloadItem::Progress() const {
  return fileLength > 0 ? Clamp01(static_cast<float>(currentLength) / static_cast<float>(fileLength)) : 0;
}

void DownloadItem::BeginAttempt() {
  std::error_code isMissing;
  const auto lengthOnDisk = fs::file_size(tempSaveFilePath, isMissing);
  // The line break ends the address, so a note for a longer address that begins with this one does
  // not match.
  const bool isSameAddress = Files::TryRead(notePath).value_or("").starts_with(info.Url + "\n");
  currentLength = isSameAddress && !isMissing ? static_cast<int64_t>(lengthOnDisk) : 0;
  fileLength = 0;

  HttpRequest request{.url = info.Url, .onData = std::bind_front(&DownloadItem::Take, shared_from_this())};
  // With 1000 bytes on disk this asks for "bytes=1000-", the first byte still lacking.
  if (currentLength > 0) request.headers["Range"] = fmt::format("bytes={}-", currentLength.load());
  transfer = Http::Send(std::move(request));
}

bool DownloadItem::Take(const HttpResponse& head, std::string_view piece) {
  const std::scoped_lock lock(fileMutex);
  if (state != State::Running || (!fileStream.is_open() && !OpenTempFile(head))) return false;
  if (!fileStream.write(piece.data(), std::ssize(piece)).flush()) return false;
  // Counted only after the flush, so a failed write never adds to the progress.
  currentLength += std::ssize(piece);
  return true;
}

bool DownloadItem::OpenTempFile(const HttpResponse& head) {
  const int64_t contentLength = TryParseLong(Header(head, "content-length")).value_or(0);
  if (contentLength <= 0 || (head.status != kWholeContent && head.status != kPartialContent)) return false;
  if (head.status == kWholeContent) currentLength = 0;
  if (contentLength > INT64_MAX - currentLength) return false;
  // For a partial answer the content length is just the remainder: 1000 bytes on disk and 500 to
  // come make 1500. The note must then say 1500 and the range must read "bytes 1000-1499/1500", or
  // the partial file is dropped.
  const int64_t total = currentLength + contentLength;
  const std::string note = fmt::format("{}\n{}", info.Url, total);

  if (head.status == kWholeContent) {
    // Emptied first: the note must never vouch for the bytes of another file.
    Files::Write(tempSaveFilePath, "");
    Files::Write(notePath, note);
  } else if (Files::TryRead(notePath) != note ||
             Header(head, "content-range") != fmt::format("bytes {}-{}/{}", currentLength.load(), total - 1, total)) {
    ForgetPartialFile();
    return false;
  }
  fileLength = total;
  fileStream.open(tempSaveFilePath, std::ios::binary | std::ios::app);
  return fileStream.is_open();
}

void DownloadItem::EndAttempt(const HttpResponse& response) {
  fileStream.close();
  if (response.status == kRangeNotSatisfiable) {
    ForgetPartialFile();
  } else if (response.status >= kFirstErrorStatus) {
    // The changed address no longer matches the note, so the next attempt starts from zero.
    info.Url = Replace(info.Url, ToLower(Session::Current().channel()), "own");
  }
  // fileLength is still 0 if no answer was accepted in this attempt.
  if (fileLength == 0 || currentLength != fileLength) throw std::runtime_error(response.Failure());

  // Removed before the check: if Verify throws, the bytes are left without a note and are not
  // resumed.
  fs::remove(notePath);
  if (!info.Md5.empty()) info.Verify(Files::Read(tempSaveFilePath));
  fs::rename(tempSaveFilePath, info.Path);
  state = State::Finished;
}

void DownloadItem::ForgetPartialFile() {
  fs::remove(notePath);
  fs::remove(tempSaveFilePath);
}
