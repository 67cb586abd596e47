#include "core/books/down_load.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/constants/global_variable_utils.h"
#include "engine/base/service.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/routine/on_thread.h"
#include "engine/text/strings.h"
#include "net/oss_utils.h"
#include "util/log_utils.h"
#include "util/path_utils.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr int kHttpOk = 200;
constexpr double kNearlyComplete = 99;

bool IsWebAddress(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }

/// Whatever the name holds, the file lies directly in the book folder.
std::string InBookFolder(std::string name) {
  std::ranges::replace_if(
      name, [](unsigned char letter) { return letter < ' ' || letter == '/' || letter == '\\'; }, '_');
  if (name.find_first_not_of('.') == name.npos) name.insert(0, "_");
  return GlobalVariableUtils::MySelfBookFolderPath() + name;
}

/// What goes wrong in keeping a book, for the user; empty once it is kept. Any thread may keep one.
std::string Kept(const std::function<void()>& keep) {
  try {
    keep();
  } catch (const std::exception& error) {
    LogUtils::Log(error.what());
    return "无法保存，请检查存储空间";
  }
  return "";
}

/// Why the bytes could not be kept in the file, for the user; empty once they are.
std::string Stored(const std::string& file, const std::string& bytes) {
  if (bytes.empty()) return "文件是空的";
  return Kept([&] { Files::Write(file, bytes, /*isPrivate=*/true); });
}

/// Why a file of the device could not be copied into the book folder; empty once it is. It is copied a piece at a
/// time: a long book is not held whole while it is examined next.
std::string Copied(const std::string& from, const std::string& file) {
  std::optional<size_t> size;
  if (const std::string failure = Kept([&] { size = Files::CopySettled(from, file, /*isPrivate=*/true); });
      !failure.empty())
    return failure;
  if (!size) return "无法读取文件";
  if (*size > 0) return "";
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return "文件是空的";
}

void Tell(const std::string& failure, const DownLoad::Listener& listener) {
  failure.empty() ? listener.actionProgress(DownLoad::kComplete) : listener.failed(failure);
}

}  // namespace

Ref<DownLoad> DownLoad::Instance() { return &Service<DownLoad>(); }

std::string DownLoad::GetUrlRead(const std::string& readURL) {
  return InBookFolder(PathUtils::GetFileNameFormURL(readURL, true));
}

std::string DownLoad::ImportedFile(const std::string& source, const std::string& name) {
  return InBookFolder(name + (ToLower(source).ends_with(".epub") ? ".epub" : ".txt"));
}

bool DownLoad::IsHaveFile(const std::string& url) {
  std::error_code unreachable;
  return std::filesystem::is_regular_file(url, unreachable);
}

std::string DownLoad::GetURL(const std::string& url) {
  return IsWebAddress(url) ? url : std::string(kFileScheme) + url;
}

std::string DownLoad::WebAddress(const std::string& address) {
  return IsWebAddress(address) ? address : OSSUtils::OssRootUrl() + address;
}

void DownLoad::init(const std::string& url, const std::string& name, Listener listener) {
  StartRoutine(DownLoadTxt(url, name.empty() ? GetUrlRead(url) : ImportedFile(url, name), std::move(listener)));
}

Routine DownLoad::DownLoadTxt(std::string readURL, std::string file, Listener listener) {
  co_await NextFrame();
  if (IsHaveFile(file)) co_return listener.actionProgress(kComplete);

  if (readURL.starts_with(kFileScheme)) {
    // A long book takes many frames to read and write. A link could lead out of the documents, and a file that is
    // still being written would be copied torn.
    const OnThread<std::string> copied(
        this, [from = readURL.substr(kFileScheme.size()), file] { return Copied(from, file); });
    co_await copied;
    co_return Tell(copied.Get(), listener);
  }

  const HttpTransfer transfer = Http::Send({.url = WebAddress(readURL)});
  while (!transfer.IsOver()) {
    listener.actionProgress(transfer.Progress() * kNearlyComplete);
    co_await NextFrame();
  }
  const HttpResponse& response = transfer.Response();
  if (!response.error.empty()) co_return listener.failed("网络连接失败");
  if (response.status != kHttpOk) co_return listener.failed("服务器上找不到这个文件");
  Tell(Stored(file, response.body), listener);
}
