#include "reading/reading_request.h"

#include "core/eternal_game_object.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "library/books.h"
#include "library/detail/secondy_widow_down_load.h"
#include "library/exchange.h"
#include "reading/books/book_loader.h"
#include "reading/page/read_read_page_node.h"
#include "reading/reader_manager.h"
#include "reading/teaching/reading_teaching_node.h"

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

void ReadingRequest::Teach() const { ReadingTeachingNode::OpenFor(*this); }

void ReadingRequest::Open() const {
  const Callback<> openPage(AppLifetime(), [*this] {
    const std::string title = Books::Name(book);
    NodeManager::OpenNode<ReadReadPageNode>()->InitData(mode, title, Books::LocalFile(book), static_cast<int>(speed),
                                                        ToString(book.bookid()), title, Books::Progress(book),
                                                        selectReadTime);
  });
  const Callback<> load(AppLifetime(),
                        [path = Books::LocalFile(book), openPage] { BookLoader::CreateText(path, openPage); });
  if (Books::IsImported(book)) return load();
  SecondyWidowDownLoad::OnSetBookUrl(Books::Address(book), load);
}
