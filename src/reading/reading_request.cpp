/*
 * Supplies the functions behind ReadingHooks, through which a reading is started, taught or
 * opened. Starting asks the server whether a lesson comes first and then goes on to the lesson or
 * the book. Opening fetches the text if needed, has it loaded, and only then creates the page,
 * each step being the callback of the one before.
 */
#include "core/reading/reading_request.h"

#include "core/books/books.h"
#include "core/books/secondy_widow_down_load.h"
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "net/exchange.h"
#include "reading/books/book_loader.h"
#include "reading/page/read_read_page_node.h"
#include "reading/teaching/reading_teaching_node.h"

namespace {

// Both parameters are taken by value, because the routine goes on after Start has returned and
// references could dangle.
Routine AskToStart(ReadingRequest reading, Owner owner) {
  protocol::RequestStartReader_C2S request;
  request.set_readerid(ReaderManager::Instance()->readerID);
  request.set_entrancetype(static_cast<int>(ReaderManager::Instance()->readerType));
  Exchange start(request, true);
  // The owner may go away during this wait, so it is tested afterwards; if it is gone, neither
  // lesson nor book opens.
  co_await start;
  // The server only says whether a lesson comes first, so a book on the device opens without it too.
  if (owner) start.Reply().requeststartreader().isgameteach() ? reading.Teach() : reading.Open();
}

void Start(const ReadingRequest& reading, const Owner& owner) {
  // Runs on the EternalGameObject, so the routine does not hang on the screen that asked.
  EternalGameObject::Instance()->StartRoutine(AskToStart(reading, owner));
}

void Open(const ReadingRequest& reading) {
  const protocol::BookDetail& book = reading.book;
  // After the loading screen the page comes at once: its reader has waited already.
  const bool isLoading = !BookLoader::Find(Books::LocalFile(book));
  // isLoading is captured now, since a fresh look after the load could find the book and give the
  // other answer.
  const Callback<> openPage(AppLifetime(), [reading, isLoading] {
    const std::string name = Books::Name(reading.book);
    const Ref<ReadReadPageNode> page = NodeManager::OpenNode<ReadReadPageNode>(!isLoading);
    page->SetTitle(Books::Title(reading.book));
    page->InitData(reading.mode, name, Books::LocalFile(reading.book), static_cast<int>(reading.speed),
                   ToString(reading.book.bookid()), name, Books::Progress(reading.book), reading.selectReadTime);
    if (isLoading) page->EnterAtOnce();
  });
  const Callback<> load(AppLifetime(),
                        [path = Books::LocalFile(book), openPage] { BookLoader::CreateText(path, openPage); });
  // An imported book has its text on the device already, so it skips the download and goes
  // straight to loading.
  if (Books::IsImported(book)) return load();
  SecondyWidowDownLoad::OnSetBookUrl(Books::Address(book), load);
}

void Install() {
  ReadingHooks& hooks = ReadingHooks::Current();
  hooks.start = Start;
  hooks.teach = ReadingTeachingNode::OpenFor;
  hooks.open = Open;
  hooks.isReading = ReadReadPageNode::IsStayReadNode;
  hooks.examine = BookLoader::Examine;
}

const Feature kReadingRequests("reading requests", Install);

}  // namespace
