#include "core/feature.h"
#include "engine/text/strings.h"
#include "library/bookshelf.h"
#include "library/import/book_importer.h"
#include "net/message_processor.h"
#include "util/runtime_tool.h"

namespace {

void AnnounceShelfChange(const protocol::CommonResult_S2C& result) {
  const protocol::ReportBookStatus_C2S& status = result.c2s().reportbookstatus();
  Bookshelf::Instance()->onShelved.Invoke(TryParseLong(status.bookid()).value_or(0), status.inbookshelf());
  Bookshelf::Instance()->onChanged.Invoke();
}

void Install() {
  MessageRoutes::ResultOf(protocol::REPORT_BOOK_STATUS_C2S).succeeded.Add(AppLifetime(), AnnounceShelfChange);
  MessageProcessor::Shared().action = {AppLifetime(),
                                       [](const std::string&) { Bookshelf::Instance()->onChanged.Invoke(); }};
  BookImporter::Instance()->ListenForUploads();
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] {
    Bookshelf::Instance()->Clear();
    BookImporter::Instance()->Clear();
  });
}

const Feature kLibrary("library", Install);

}  // namespace
