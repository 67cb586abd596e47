/*
 * Fills a snapping row with a cell for each book and keeps one of them chosen. Load gathers the
 * books and InitBookList builds the cells; a tap, a cell reaching the middle or the remembered
 * name then leads to Choose, which stores the choice, sets the dots and starts YieldBookNum. That
 * routine puts the book's length in AllTextNum and invokes onCounted. Cells and dots stand in the
 * order of AddBooks, so a sibling index doubles as an index into it.
 */
#include "reading/detail/reader_book_row.h"

#include <filesystem>

#include "core/books/book_cover.h"
#include "core/books/books.h"
#include "core/books/bookshelf.h"
#include "core/hooks/library_hooks.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/base/log.h"
#include "engine/io/prefs.h"
#include "engine/routine/on_thread.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "reading/books/book_loader.h"
#include "widgets/scroll/scroll_rect_child_center.h"

REFLECT(ReaderBookRow, HotFixBaseInheritMono, bookListCenter, bookDetailPar, bookDetialPfb, addNewBookBtn, loading,
        tipsItemPar, tipsItemPfb, onCounted, ListChanged, OnImportonClickEvent)

namespace {

/// With so many books the row offers no more to be added, and has no room for a dot each.
constexpr int kFullRow = 12;
constexpr float kCentred = 0.006f;
/// A book that only passes through the middle is not counted.
constexpr float kCountDelay = 0.2f;

bool IsFreeReading() { return ReaderManager::Instance()->readerType == ReadingType::ReaderFree; }

std::string LastBookKey() { return "BookName" + UserInfoModel::Instance()->UserId(); }

std::string ProgressLabel(float percent) {
  if (percent >= Books::kFinishedPercent) return "已读完";
  return percent > 0 ? Format("已读 {0:F1}%", percent) : "未读";
}

// Runs on a worker thread, so it works from the path alone and touches nothing of the row. A file
// that fails to load counts as 0 instead of letting the exception out.
int CountCharacters(const std::string& path) {
  try {
    return std::ranges::count_if(BookLoader::Read(path).text, [](char16_t c) { return c != u'\r' && c != u'\n'; });
  } catch (const std::exception& error) {
    EngineLog::Warning(path + ": " + error.what());  // The reader is told if they open it.
    return 0;
  }
}

}  // namespace

Routine ReaderBookRow::Load(Books::List books) {
  HOTFIX_ROUTINE(books);
  // Any earlier cells stay until the imports have come, as InitBookList rebuilds the whole row at
  // once.
  co_await Bookshelf::Instance()->FetchImports();
  AddBooks = std::move(books);
  std::ranges::copy(Bookshelf::Instance()->Imports(), std::back_inserter(AddBooks));
  InitBookList();
}

const protocol::BookDetail* ReaderBookRow::Chosen() const { return chosenIndex < 0 ? nullptr : &AddBooks[chosenIndex]; }

void ReaderBookRow::InitBookList() {
  HOTFIX();
  // With nothing chosen, ListChanged is ignored during the rebuild, and Choose cannot mistake a
  // new book at the old index for the one already chosen.
  chosenIndex = -1;
  loading->SetActive(false);
  bookDetailPar->DestroyChildren();
  tipsItemPar->DestroyChildren();
  for (const protocol::BookDetail& book : AddBooks) AddCell(book);
  tipsItemPar->SetActive(AddBooks.size() <= kFullRow);
  // The button goes in after the books, so it takes no index that belongs to one. Free reading
  // offers it for up to 11 books, and an empty row has it whatever the entrance.
  if (AddBooks.empty() || (IsFreeReading() && AddBooks.size() < kFullRow)) Instantiate(addNewBookBtn, bookDetailPar);
  bookListCenter->Init();
  if (!AddBooks.empty()) SetBookNamePos();
}

void ReaderBookRow::AddCell(const protocol::BookDetail& book) {
  const Ref<SceneObject> cell = Instantiate(bookDetialPfb, bookDetailPar);
  cell->SetName(Books::Name(book));
  cell->GetComponentInChildren<BookCover>()->Show(book);
  cell->Find("title")->GetComponent<Text>()->SetText(Books::Title(book));
  cell->Find("progress")->GetComponent<Text>()->SetText(ProgressLabel(Books::Progress(book)));
  cell->GetComponent<Button>()->onClick.Add(this, [this, cell] {
    // Chosen before the scroll, so when the cell arrives ListChanged passes the same index and
    // Choose returns early.
    Choose(cell->SiblingIndex());
    bookListCenter->SetCenter(cell);
  });
  Instantiate(tipsItemPfb, tipsItemPar);
}

void ReaderBookRow::SetBookNamePos() {
  HOTFIX();
  // Free reading remembers the book in the preferences, by user; otherwise curChooseID holds it
  // while this object lives. A name that is no longer in the list gives way to the first book.
  const std::string wanted = IsFreeReading() ? Prefs::GetString(LastBookKey()) : curChooseID;
  const auto found = std::ranges::find(AddBooks, wanted, Books::Name);
  Choose(found == AddBooks.end() ? 0 : found - AddBooks.begin());
  bookListCenter->SetCenter(bookDetailPar->Child(chosenIndex));
}

void ReaderBookRow::ListChanged(const Ref<SceneObject>& cell, float scaleSpaceToCenter) {
  const int index = cell->SiblingIndex();
  const bool isPicked = scaleSpaceToCenter <= kCentred && cell == bookListCenter->CurrentCenter();
  // The bound leaves out the add button, whose index equals the number of books.
  if (isPicked && chosenIndex >= 0 && index < std::ssize(AddBooks)) Choose(index);
}

void ReaderBookRow::Choose(int index) {
  HOTFIX(index);
  // The new index must be in place before Chosen() is used below. A repeated call for the same
  // book stops here, so it neither writes the preference nor restarts the count.
  if (std::exchange(chosenIndex, index) == index) return;
  curChooseID = Books::Name(*Chosen());
  if (IsFreeReading()) Prefs::SetString(LastBookKey(), curChooseID);
  for (const Ref<SceneObject>& dot : tipsItemPar->Children())
    dot->GetComponent<Toggle>()->SetIsOn(dot->SiblingIndex() == index);
  // A count still pending for the previous book is dropped, so that its number does not appear
  // under this one.
  counting.Stop();
  counting = StartRoutine(YieldBookNum());
}

Routine ReaderBookRow::YieldBookNum() {
  HOTFIX_ROUTINE();
  // By the file, as a catalogue book's address changes with the server's.
  const std::string path = Books::LocalFile(*Chosen());
  const std::string key = "ImportBookProGres" + UserInfoModel::Instance()->UserId() + path;
  if (!Prefs::HasKey(key) && std::filesystem::exists(path)) {
    co_await WaitSeconds(kCountDelay);
    // A big book takes longer to read than many frames, so it is counted on a thread of its own.
    const OnThread<int> counted(this, [path] { return CountCharacters(path); });
    co_await counted;
    Prefs::SetFloat(key, counted.Get());
  }
  AllTextNum = static_cast<int>(Prefs::GetFloat(key));
  onCounted.Invoke();
}

void ReaderBookRow::OnImportonClickEvent() {
  HOTFIX();
  NodeManager::OpenNode(LibraryHooks::kManagementNode);
}
