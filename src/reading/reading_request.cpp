#include "reading/reading_request.h"

#include "library/books.h"
#include "library/detail/secondy_widow_down_load.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "reading/books/book_loader.h"
#include "reading/reader_manager.h"

void ReadingRequest::Start(const Owner& owner) const {
  MessageEventPoolManager::AddMessageListener(
      owner, protocol::REQUEST_START_READER_S2C, [reading = *this](const protocol::Msg_S2C& reply) {
        reply.requeststartreader().isgameteach() ? reading.Teach() : reading.Open();
      });
  protocol::RequestStartReader_C2S request;
  request.set_readerid(ReaderManager::Instance()->readerID);
  request.set_entrancetype(static_cast<int>(ReaderManager::Instance()->readerType));
  MessageProcessor::SendHttpMessage(request, true);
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
