/*
 * Imports books one at a time from a single queue, whether they are device files or uploads that
 * the server announces. Enqueue starts the Run routine unless it is already going. Run refreshes
 * the list of imports, copies and examines the queued files, registers the good ones together, and
 * lets Conclude inform the server and the user. If the network fails, the rest of the queue is
 * dropped with one tip.
 */
#include "library/import/book_importer.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "core/books/bookshelf.h"
#include "core/books/down_load.h"
#include "core/reading/reading_request.h"
#include "core/screens/node_manager.h"
#include "core/tips/loading_cartoon_node.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/routine/on_thread.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "net/message_processor.h"
#include "util/path_utils.h"

using namespace protocol;

namespace {

constexpr size_t kMostFailuresShown = 3;
constexpr int kLongestNameShown = 16;

/// The outcome of one fetch, for a routine to wait for.
struct Fetch : Object {
  // Starts the download at once. Progress sets isDone only at kComplete, and a failure is known by
  // its reason not being empty; either one ends the wait.
  Fetch(const std::string& url, const std::string& name) {
    DownLoad::Instance()->init(url, name,
                               {{this, [this](double percent) { isDone = percent == DownLoad::kComplete; }},
                                {this, [this](const std::string& reason) { failure = reason; }}});
  }
  bool IsOver() const { return isDone || !failure.empty(); }

  bool isDone = false;
  std::string failure;
};

std::string FailureLine(const std::string& name, const std::string& reason) {
  return Format("《{0}》导入失败：{1}", Utf::Truncate(name, kLongestNameShown), reason);
}

}  // namespace

Ref<BookImporter> BookImporter::Instance() { return &Service<BookImporter>(); }

// A template, because the push and the reply are different message types with the same book
// fields.
template <class Announcement>
void BookImporter::Receive(const Announcement& book) {
  // A book meant for another account than the one logged in is ignored.
  if (ToString(book.userid()) != UserInfoModel::Instance()->UserId()) return;
  Enqueue({DownLoad::WebAddress(book.bookurl()), book.bookname().empty() ? "未命名" : book.bookname(), book.bookid()});
}

void BookImporter::ListenForUploads() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_ACTIVE_PUSH_BOOK_INFORMATION_S2C,
                                              [this](const Msg_S2C& push) {
                                                const auto& book = push.requestactivepushbookinformation();
                                                // A push without an address only tells that a book
                                                // is waiting, so the book is asked for. The reply is
                                                // handled by the next listener, where a missing
                                                // address is a failure and starts no further
                                                // request.
                                                book.bookurl().empty() ? RequestUploadedBook() : Receive(book);
                                              });
  MessageEventPoolManager::AddMessageListener(this, REQUEST_BOOK_INFORMATION_S2C, [this](const Msg_S2C& reply) {
    const auto& book = reply.requestbookinformation();
    book.bookurl().empty() ? Toast("上传失败") : Receive(book);
  });
  MessageRoutes::Reconnecting().Add(this, [this] {
    if (IsImportant) RequestUploadedBook();
  });
}

void BookImporter::Clear() {
  StopAllRoutines();
  // The stopped Run never reaches its own last line, so the queue and the flag are reset here.
  // With isRunning left true, Enqueue would start no routine again.
  queue.clear();
  isRunning = false;
}

void BookImporter::RequestUploadedBook() { MessageProcessor::SendHttpMessage(RequestBookInformation_C2S()); }

void BookImporter::ImportFiles(const std::vector<std::string>& paths) {
  // uploadId stays 0, which later tells device files from uploads.
  for (const std::string& path : paths) Enqueue({DownLoad::GetURL(path), Books::NameOfFile(path)});
}

void BookImporter::Enqueue(Source source) {
  // The source being copied is still at the front of the queue, so its address is refused here as
  // well.
  if (std::ranges::count(queue, source.url, &Source::url) > 0) return;
  // The catalogue's downloads share the folder.
  const std::string file = DownLoad::ImportedFile(source.url, source.name);
  if (Books::IsCatalogueFile(PathUtils::GetFileNameFormURL(file, true))) source.name += "（导入）";
  queue.push_back(std::move(source));
  // A source that arrives during a run needs no new routine, since the loops in Run pick it up.
  if (!std::exchange(isRunning, true)) StartRoutine(Run());
}

Routine BookImporter::Run() {
  const auto shelf = Bookshelf::Instance();
  // Goes round again for sources that were queued while the last batch was being registered, with
  // a fresh report.
  while (!queue.empty()) {
    Report report;
    // Copying looks for duplicates among the shelf's imports, so these are brought up to date
    // first. Without them nothing is copied.
    const RoutineOf<bool> fetched = shelf->FetchImports();
    co_await fetched;
    bool isOnline = fetched.Result();
    // The front is removed only after its result is in the report, which keeps it visible to the
    // check in Enqueue.
    for (; isOnline && !queue.empty(); queue.pop_front()) {
      const RoutineOf<Report> file = Copy(queue.front(), report.copied);
      co_await file;
      report.Add(file.Result());
    }
    if (!report.copied.empty()) {
      const RoutineOf<bool> registration = shelf->Register(report.copied);
      co_await registration;
      isOnline = registration.Result();
    }
    if (isOnline) {
      Conclude(report);
    } else {
      // Emptying the queue also ends the outer loop, which would otherwise try again at once and
      // without end while offline. Conclude is skipped, so no upload is reported as received.
      queue.clear();
      TipManager::Instance()->OpenTip(TipType::AlertTip, "导入失败，请检查网络后再试");
    }
  }
  isRunning = false;
}

void BookImporter::Report::Add(const Report& file) {
  std::ranges::copy(file.copied, std::back_inserter(copied));
  std::ranges::copy(file.failures, std::back_inserter(failures));
  std::ranges::copy(file.uploadIds, std::back_inserter(uploadIds));
  hasDuplicate |= file.hasDuplicate;
  hasDeviceFile |= file.hasDeviceFile;
}

RoutineOf<BookImporter::Report> BookImporter::Copy(Source source, Books::List copied) {
  // The routine writes into this report and the caller reads it from the returned object, so both
  // share its ownership.
  const auto report = std::make_shared<Report>();
  return {Copying(std::move(source), std::move(copied), report), report};
}

Routine BookImporter::Copying(Source source, Books::List copied, RoutineOf<Report>::Slot report) {
  const std::string file = DownLoad::ImportedFile(source.url, source.name), name = Books::NameOfFile(file);
  // Books copied earlier in this run are registered only after the loop, so they are looked up in
  // `copied` besides the shelf.
  if (Bookshelf::Instance()->HasImport(name) || std::ranges::count(copied, name, &BookDetail::bookname) > 0) {
    report->hasDuplicate = true;
  } else {
    Fetch fetch(source.url, source.name);
    co_await fetch;
    // An upload that could not be fetched stays on the server, for another try.
    if (!fetch.isDone) co_return report->failures.push_back(FailureLine(name, fetch.failure));
    // A book that could never be opened is not put on the shelf; an upload of it is not offered again.
    // A long book takes seconds to read, and its cover to decode: the loading screen shows meanwhile.
    const Ref<LoadingCartoonNode> loadingScreen = NodeManager::OpenNode<LoadingCartoonNode>();
    loadingScreen->SetContent("书籍导入中请稍后...");
    // The examining function is fetched from the hooks here and copied into the task, so the
    // worker thread does not touch the hooks.
    const OnThread<BookExamination> examined(
        this, [file, examine = ReadingHooks::Current().examine] { return examine(file); });
    co_await examined;
    // The screen may have begun to close while the examination ran, and is then left alone.
    if (!loadingScreen->IsLeaving()) loadingScreen->Close(false);
    if (const std::string& why = examined.Get().whyUnreadable; !why.empty()) {
      // With an error code, remove does not throw, so a file that cannot be deleted does not keep
      // the failure from being reported.
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
      report->failures.push_back(FailureLine(name, why));
    } else {
      Books::KeepAbout(file, examined.Get().about);
      BookDetail& book = report->copied.emplace_back();
      book.set_bookname(name);
      book.set_bookfile(file);
      report->hasDeviceFile |= source.uploadId == 0;
    }
  }
  // Duplicates and unreadable books get here as well as copied ones; only a failed fetch has
  // returned before.
  if (source.uploadId != 0) report->uploadIds.push_back(source.uploadId);
}

void BookImporter::Conclude(const Report& report) {
  if (report.hasDeviceFile) MessageProcessor::SendHttpMessage(REPORT_FINISH_UPLOAD_BOOK_C2S);
  for (const int64_t id : report.uploadIds) {
    RequestUpdateUserImportBookStatus_C2S received;
    received.set_bookid(id);
    MessageProcessor::SendHttpMessage(received);
  }

  std::vector<std::string> lines = report.failures;
  // With 5 failures, the first 3 are listed and a last line gives the total of 5.
  if (lines.size() > kMostFailuresShown) {
    lines.resize(kMostFailuresShown);
    lines.push_back(Format("共{0}本没能导入", report.failures.size()));
  }
  // If duplicates are all there is to tell, a brief toast replaces the tip.
  if (report.hasDuplicate && lines.empty() && report.copied.empty()) return Toast("该书已存在!");
  if (report.hasDuplicate) lines.push_back("该书已存在! 重复的书已跳过");
  if (!report.copied.empty()) {
    lines.insert(lines.begin(), "下载当前书目成功！");
    NodeManager::CloseNode("ReadPageSendMessage");
  }
  // Each source leaves a copy, a failure or a duplicate, so there is at least one line to show.
  TipManager::Instance()->OpenTip(TipType::AlertTip, Join(lines, "\n"));
}
