/*
 * Connects the library to the rest of the app. Install fills the hooks through which other code
 * reaches the library's screens, and adds listeners that pass the server's answers on to the shelf
 * and to an open detail page. Most hooks look up their screen when called, and those that only
 * update one do nothing if it is absent.
 */
#include "core/books/bookshelf.h"
#include "core/feature.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/library_hooks.h"
#include "core/screens/home_screen.h"
#include "engine/text/strings.h"
#include "library/catalogue/library_node.h"
#include "library/detail/bibliographic_details_node.h"
#include "library/import/book_importer.h"
#include "library/import/import_method_window.h"
#include "library/import/reader_auto_import_node.h"
#include "library/shelf/send_books_guide_panl.h"
#include "net/message_processor.h"

namespace {

void AnnounceShelfChange(const protocol::CommonResult_S2C& result) {
  // The result carries the request that it answers, so the book and its new state are read from
  // what was sent.
  const protocol::ReportBookStatus_C2S& status = result.c2s().reportbookstatus();
  // The id is text in the request, and becomes 0 if it is no number. onShelved names the one book,
  // while onChanged only says that something is different.
  Bookshelf::Instance()->onShelved.Invoke(TryParseLong(status.bookid()).value_or(0), status.inbookshelf());
  Bookshelf::Instance()->onChanged.Invoke();
}

void FillLibraryHooks() {
  LibraryHooks& library = LibraryHooks::Current();
  library.detailsShelved = [](bool isOnShelf) {
    if (const auto details = NodeManager::GetNode<BibliographicDetailsNode>()) details->InitAddSucessBtn(isOnShelf);
  };
  library.openDetails = [](const protocol::BookDetail& book) {
    NodeManager::OpenNode<BibliographicDetailsNode>()->OpenDetailNode(book);
  };
  library.detailsReadTo = [](float speed, float percent) {
    if (const auto details = NodeManager::GetNode<BibliographicDetailsNode>()) {
      details->SetSiderValue(speed);
      details->SetReadNumValue(percent);
    }
  };
  library.libraryTip = [](bool isOpen) {
    if (const auto tip = HomeScreen::Part<LibraryGoTip>()) isOpen ? tip->Open() : tip->Close();
  };
  library.sendBooksGuide = [](bool isShow) {
    if (const auto guide = HomeScreen::Part<SendBooksGuidePanl>()) guide->SetActive(isShow);
  };
  library.importDeviceBooks = [] {
    if (const auto list = HomeScreen::Part<ReaderAutoImportNode>()) list->Init();
  };
  library.openUploadPage = [](const std::string& uploadPage) {
    // The same entry point as the import window's, so the token is requested here too.
    NodeManager::OpenNode<ReadPageSendMessage>()->GetStrUrl(uploadPage);
  };
}

/// Once the server has taken a reading, a book's open detail page shows how many have read it as the server counts.
void CountReadersAgain() {
  if (const auto details = NodeManager::GetNode<BibliographicDetailsNode>()) details->CountReaders();
}

// To be run once, since a second call would add the handlers again and each event would be handled
// twice.
void Install() {
  FillLibraryHooks();
  // Only a success is announced, so a refused change leaves the screens as they were.
  MessageRoutes::ResultOf(protocol::REPORT_BOOK_STATUS_C2S).succeeded.Add(AppLifetime(), AnnounceShelfChange);
  MessageRoutes::ResultOf(protocol::REPORT_USER_READ_BOOK_PROGRESS_C2S)
      .succeeded.Add(AppLifetime(), [](const protocol::CommonResult_S2C&) { CountReadersAgain(); });
  MessageRoutes::ReplyTo(protocol::REQUEST_READER_SETTLE_S2C).Add(AppLifetime(), [](const protocol::Msg_S2C&) {
    CountReadersAgain();
  });
  // The text that comes with the action is ignored: whatever it says, the shelf's listeners are
  // told to refresh.
  MessageProcessor::Shared().action = {AppLifetime(),
                                       [](const std::string&) { Bookshelf::Instance()->onChanged.Invoke(); }};
  BookImporter::Instance()->ListenForUploads();
  // Both are emptied so that the next account inherits neither the shelf nor an import that is
  // still running.
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] {
    Bookshelf::Instance()->Clear();
    BookImporter::Instance()->Clear();
  });
}

// Constructed during static initialisation, which hands Install over without a call from here.
const Feature kLibrary("library", Install);

}  // namespace
