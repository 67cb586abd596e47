#include "reading/reading_request.h"

#include "core/eternal_game_object.h"
#include "library/books.h"
#include "library/detail/secondy_widow_down_load.h"
#include "library/exchange.h"
#include "reading/books/book_loader.h"
#include "reading/reader_manager.h"

namespace {

Routine AskToStart(ReadingRequest reading, Owner owner) {
  protocol::RequestStartReader_C2S request;
  request.set_readerid(ReaderManager::Instance()->readerID);
  request.set_entrancetype(static_cast<int>(ReaderManager::Instance()->readerType));
  Exchange start(request, true);
  co_await start;
  // The server only says whether a lesson comes first, so a book on the device opens without it too.
  if (owner) start.Reply().requeststartreader().isgameteach() ? reading.Teach() : reading.Open();
}

}  // namespace

void ReadingRequest::Start(const Owner& owner) const {
  EternalGameObject::Instance()->StartRoutine(AskToStart(*this, owner));
}

void ReadingRequest::Teach() const {
  // TODO(ReadingTeachingNode): open the mode's teaching page.
  Open();
}

void ReadingRequest::Open() const {
  const Callback<> openPage(AppLifetime(), [] {
    // TODO(ReadReadPageNode): open it with this request; its text is BookLoader::Find(Books::LocalFile(book)).
  });
  const Callback<> load(AppLifetime(),
                        [path = Books::LocalFile(book), openPage] { BookLoader::CreateText(path, openPage); });
  if (Books::IsImported(book)) return load();
  SecondyWidowDownLoad::OnSetBookUrl(Books::Address(book), load);
}
