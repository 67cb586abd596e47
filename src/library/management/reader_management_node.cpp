/*
 * Runs the screen on which the user searches and filters the catalogue, ticks books for the shelf
 * and deletes books. Reload brings the ticks in line with the server, then SetServerTipe starts a
 * query, and the pager's onChanged leads to ShowRows. Ticks are kept in `chosen` and delete marks
 * in `marked`, apart from the rows that show them. A successful save and a finished deletion fire
 * the shelf's onChanged, to which this screen itself listens and reloads.
 */
#include "library/management/reader_management_node.h"

#include <algorithm>

#include "core/assets/multilingual_manager.h"
#include "core/reading/reader_manager.h"
#include "core/reading/reading_request.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "library/book_items.h"
#include "library/catalogue_pager.h"
#include "net/exchange.h"

using namespace protocol;

REFLECT(ReaderManagementNode, Node, filter, pager, mInput, mCloseTextBtn, choosingBar, deletingBar, mLittleDelete,
        Allbook, Havebook, mDeleteTxt, bookPrototype, Changed, ClearKeyword, SelectAll, AddToShelf, SetDeleting,
        AskToDelete)

namespace {

// The server knows this screen by these two page sizes.
constexpr int kListRows = 5, kSearchRows = 10;
// The alert in AddToShelf spells this number out, so the two must change together.
constexpr int kShelfCapacity = 12;
constexpr const char* kAny = "-1";
/// In the library, this tag is for school books.
constexpr const char* kOwnFilesTag = "1006";
// These are positions in `filter`, whose entries must be in the same order.
enum FilterIndex { kType, kLanguage, kLength };

void Alert(const std::string& text, Callback<> then = {}) {
  TipManager::Instance()->OpenTip(TipType::AlertTip, text, 0, then);
}

/// Files that the server has no record of all have the id 0.
bool IsSame(const BookDetail& left, const BookDetail& right) {
  // With id 7 on both sides the files do not matter; with id 0 on both, two books are the same
  // only if their files are.
  return left.bookid() == right.bookid() && (left.bookid() != 0 || left.bookfile() == right.bookfile());
}

bool Holds(const Books::List& list, const BookDetail& book) {
  return std::ranges::any_of(list, std::bind_front(IsSame, book));
}

void SetMember(Books::List& list, const BookDetail& book, bool isMember) {
  // Removing first means that adding a book twice leaves one entry, with the newer data. Removing
  // one that is not there changes nothing.
  std::erase_if(list, std::bind_front(IsSame, book));
  if (isMember) list.push_back(book);
}

/// An import on record stays on the shelf until it is deleted.
bool IsAlwaysShelved(const BookDetail& book) { return Books::IsImported(book) && book.bookchoice(); }

}  // namespace

// The menu's position picks the id, so FillFilter must keep tagIds and the labels in step, with
// the entry for no filter at 0.
const std::string& ReaderManagementNode::Filter::TagID() const { return tagIds.at(menu->GetValue()); }

void ReaderManagementNode::Init() {
  HOTFIX();
  Node::Init();
  for (Filter& each : filter) FillFilter(each);
  pager->onChanged.Add(this, &ReaderManagementNode::ShowRows);
  Bookshelf::Instance()->onChanged.Add(this, [this] {
    // Remembered for Close, which then refreshes the detail page behind this screen.
    isdeleTeBook = true;
    Reload();
  });
}

void ReaderManagementNode::FillFilter(Filter& each) {
  std::vector<std::string> labels = {each.anyLabel};
  each.tagIds = {kAny};
  for (const Books::Tag& tag : Books::Tags(each.tagType)) {
    each.tagIds.push_back(ToString(tag.id));
    // On this screen the tag gets a label of its own, because choosing it brings up the user's
    // imports; see OwnBooks.
    labels.push_back(each.tagIds.back() == kOwnFilesTag ? "自主导入" : tag.name);
  }
  each.menu->SetOptions(labels);
  each.menu->onValueChanged.Add(this, [this](int) {
    // Leaving delete mode drops the marks, so none remains on a book that the new filter hides.
    SetDeleting(false);
    SetServerTipe();
  });
}

void ReaderManagementNode::Open() {
  HOTFIX();
  Node::Open();
  SetDeleting(false);
  Reload();
}

void ReaderManagementNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // The exchange stands first so that the flag is reset on each close, even when no detail page is
  // there to refresh.
  if (!std::exchange(isdeleTeBook, false) || !NodeManager::GetNode(ReadingHooks::kDetailNode)) return;
  const auto reader = ReaderManager::Instance();
  reader->RequestReaderDetailC2S(reader->readerID, reader->readerType);
}

void ReaderManagementNode::Reload() { StartRoutine(FetchShelf()); }

Routine ReaderManagementNode::FetchShelf() {
  HOTFIX_ROUTINE();
  // The ticks come first, so that the rows of the new query are drawn with them. If they cannot be
  // fetched, the list is still shown.
  co_await FetchTicks();
  SetServerTipe();
}

Routine ReaderManagementNode::FetchTicks() {
  HOTFIX_ROUTINE();
  Exchange shelf((RequestUserBookshelfChooseAll_C2S()));
  co_await Bookshelf::Instance()->FetchImports();
  co_await shelf;
  // A failure leaves the ticks as they are. If the shelf has never been fetched, isShelfKnown
  // stays false, and saving and deleting are refused.
  if (!shelf.Succeeded()) co_return;
  // Only what has changed on the server overrides the ticks that the user has not saved yet.
  const auto& official = shelf.Reply().requestuserbookshelfchooseall().officialbookidlist();
  const Bookshelf::Ids before = std::exchange(mDefaultBookId, {official.begin(), official.end()});
  Bookshelf::Ids changed;
  // Needs both sets sorted. If the server had books 1 and 2 and now has 2 and 3, the changed ones
  // are 1 and 3: 1 loses its tick, 3 gains one, and an unsaved tick on 5 stays.
  std::ranges::set_symmetric_difference(before, mDefaultBookId, std::inserter(changed, changed.end()));
  for (const int64_t id : changed) {
    BookDetail book;
    book.set_bookid(id);
    SetMember(chosen, book, mDefaultBookId.contains(id));
  }
  // Only the first success draws the rows here, since it may come from the retry in ShowRows,
  // which no new query follows.
  if (!std::exchange(isShelfKnown, true)) ShowRows();
}

void ReaderManagementNode::SetServerTipe() {
  HOTFIX();
  RequestBookManage_C2S query = CataloguePager::QueryOfAll(keyword.empty() ? kListRows : kSearchRows);
  if (!keyword.empty()) query.set_searchbook(keyword);
  query.set_booktype(filter.at(kType).TagID());
  query.set_booklanguage(filter.at(kLanguage).TagID());
  query.set_booklength(filter.at(kLength).TagID());
  pager->Start(query, OwnBooks());
}

bool ReaderManagementNode::IsUnfiltered() const {
  return std::ranges::all_of(filter, [](const Filter& each) { return each.TagID() == kAny; });
}

Books::List ReaderManagementNode::OwnBooks() const {
  // Imports are listed when no filter is set or when the type is the tag for own files. With only
  // a language chosen, for example, none are.
  if (!IsUnfiltered() && filter.at(kType).TagID() != kOwnFilesTag) return {};
  Books::List books = Bookshelf::Instance()->Imports();
  std::ranges::copy(Bookshelf::Instance()->Unregistered(), std::back_inserter(books));
  std::erase_if(books,
                [this](const BookDetail& book) { return !Contains(ToLower(book.bookname()), ToLower(keyword)); });
  return books;
}

void ReaderManagementNode::Changed(const std::string& str) {
  HOTFIX(str);
  // Blank text starts no query and does not end a search; ClearKeyword does that. Repeating the
  // same keyword is ignored too.
  if (Trim(str).empty() || Trim(str) == keyword) return;
  keyword = Trim(str);
  SetServerTipe();
}

void ReaderManagementNode::ClearKeyword() {
  HOTFIX();
  mInput->SetText("");
  keyword.clear();
  SetServerTipe();
}

void ReaderManagementNode::ShowRows() {
  HOTFIX();
  // The shelf was missed, and the catalogue has come since: the network is back.
  if (!isShelfKnown && !pager->Listed().empty() && !ticking.IsRunning()) ticking = StartRoutine(FetchTicks());
  // Taken only from the full list, as a search would give too small a total. With 50 books of
  // which 3 are imports, 47 official ones remain, the number that AskToDelete checks against.
  if (IsUnfiltered() && keyword.empty())
    mALLBookNum = pager->Total() - std::ranges::count_if(pager->Listed(), Books::IsImported);
  ShowBooks(pager->Listed(), mBookSelf, bookPrototype);
  for (const Ref<BookshelfItem>& row : mBookSelf) {
    const BookDetail& book = row->Data();
    row->mToggle->SetActive(!isDeleteBool);
    // An import on record cannot be unticked here, only deleted.
    row->mToggle->SetInteractable(!IsAlwaysShelved(book));
    row->mDeleteToggle->SetActive(isDeleteBool);
    Books::List& ticked = isDeleteBool ? marked : chosen;
    Toggle& toggle = isDeleteBool ? *row->mDeleteToggle : *row->mToggle;
    toggle.SetIsOnWithoutNotify(Holds(ticked, book) || (!isDeleteBool && IsAlwaysShelved(book)));
    // A row can be used again for another book, and an old handler would still change the book it
    // showed before.
    toggle.onValueChanged.Clear();
    // `ticked` refers to a member list, which outlasts this call, while the book is copied because
    // the row's data may change.
    toggle.onValueChanged.Add(this, [this, &ticked, book](bool isOn) {
      SetMember(ticked, book, isOn);
      ShowCaptions();
    });
  }
  ShowCaptions();
}

void ReaderManagementNode::ShowCaptions() {
  mCloseTextBtn->SetActive(!keyword.empty());
  Allbook->SetText(Format("<color=#3CB560>共{0}本书</color>", pager->Total()));
  Havebook->SetText(Format("书架已有{0}/{1}本书", ChosenCount(), kShelfCapacity));
  // Until a page has come, neither count is known.
  const bool isCounted = !pager->Listed().empty() || pager->FoundNothing();
  for (const Ref<Text>& count : {Allbook, Havebook}) count->SetActive(isCounted);
  mDeleteTxt->SetText(marked.empty() ? "选择需要删除的书籍" : Format("选择需要删除的书籍({0})", marked.size()));
}

int ReaderManagementNode::ChosenCount() const {
  // Recorded imports take up places without being in `chosen`, so they are added: 7 ticks and 2
  // imports make 9 of 12.
  return std::ssize(chosen) + std::ssize(Bookshelf::Instance()->Imports());
}

void ReaderManagementNode::SelectAll() {
  HOTFIX();
  for (const BookDetail& book : pager->Listed()) {
    // Recorded imports are passed over when choosing, since ChosenCount would count them twice. In
    // delete mode they can be marked like the rest.
    if (isDeleteBool || !IsAlwaysShelved(book)) SetMember(isDeleteBool ? marked : chosen, book, true);
  }
  ShowRows();
}

void ReaderManagementNode::AddToShelf() {
  HOTFIX();
  // Before the server's shelf is known, the ticks may lack books that are on it, and a save would
  // be built on them.
  if (!isShelfKnown) return Toast(Tr("31001000250"));
  if (ChosenCount() < 1 || ChosenCount() > kShelfCapacity) return Alert("请在1-12本书数量做出选择！");
  StartRoutine(SaveShelf());
}

Routine ReaderManagementNode::SaveShelf() {
  HOTFIX_ROUTINE();
  RequestUpdateBook_C2S request;
  Books::List ownFiles;
  // The request carries the shelf as last fetched beside the new ticks.
  request.mutable_defaultbookid()->Add(mDefaultBookId.begin(), mDefaultBookId.end());
  // Own files without a record have no id to send, so they are set aside for Register.
  for (const BookDetail& book : chosen)
    Books::IsImported(book) ? ownFiles.push_back(book) : request.add_clickbookid(book.bookid());

  bool succeeded = true;
  if (!ownFiles.empty()) {
    const RoutineOf<bool> registration = Bookshelf::Instance()->Register(ownFiles);
    co_await registration;
    succeeded = registration.Result();
  }
  if (succeeded) {
    // Once registered, these count among the imports. Taking them out of `chosen` keeps them from
    // being counted twice, and from being registered again if the update below fails and the user
    // retries.
    std::erase_if(chosen, Books::IsImported);
    Exchange update(request, true);
    co_await update;
    succeeded = update.Succeeded();
  }
  if (!succeeded) co_return Toast("书架没能更新，请稍后再试");
  Bookshelf::Instance()->onChanged.Invoke();
  Alert("31011000210", {this, [this] { Close(true); }});
}

void ReaderManagementNode::SetDeleting(bool isOn) {
  HOTFIX(isOn);
  isDeleteBool = isOn;
  // Cleared on entering and on leaving, so each round of deleting starts without marks. ShowRows
  // comes last because it reads the mode and the marks.
  marked.clear();
  choosingBar->SetActive(!isOn);
  deletingBar->SetActive(isOn);
  mLittleDelete->SetActive(isOn);
  ShowRows();
}

void ReaderManagementNode::AskToDelete() {
  HOTFIX();
  if (marked.empty()) return Alert("没有选择书籍");
  if (!isShelfKnown) return Toast(Tr("31001000250"));
  const auto official = std::ssize(marked) - std::ranges::count_if(marked, Books::IsImported);
  const size_t shelved =
      std::ranges::count_if(marked, [this](const BookDetail& book) { return mDefaultBookId.contains(book.bookid()); });
  if (shelved > 0 && shelved == mDefaultBookId.size() + Bookshelf::Instance()->Imports().size())
    return Alert("至少保留一本书在书架");
  // With 47 official books known, marking 46 of them passes and marking all 47 is refused.
  if (official > 0 && official >= mALLBookNum) return Alert("至少保留一本官方书籍");
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "是否确认删除选中的书籍？", 0,
                                  {this, [this] { StartRoutine(Delete(marked)); }});
}

// Takes its own copy of the list, since a change of filter clears `marked` while the routine is
// waiting.
Routine ReaderManagementNode::Delete(Books::List books) {
  RequestDeleteBook_C2S request;
  Bookshelf::Ids imported;
  for (const BookDetail& book : books) {
    // Three cases: a catalogue book goes into the request, an import on record is collected for
    // DeleteImports, and a file without a record is deleted from the device at once.
    if (!Books::IsImported(book)) {
      request.add_bookid(book.bookid());
    } else if (book.bookchoice()) {
      imported.insert(book.bookid());
    } else {
      Books::DeleteFile(book);
    }
  }

  const RoutineOf<bool> importsGone = Bookshelf::Instance()->DeleteImports(imported);
  co_await importsGone;
  bool succeeded = importsGone.Result();
  // The catalogue books are deleted only after the imports have gone, and no request is sent if
  // there are none.
  if (succeeded && request.bookid_size() > 0) {
    Exchange deletion(request, true);
    co_await deletion;
    succeeded = deletion.Succeeded();
  }
  if (succeeded) {
    // Without this, a deleted book would still be counted and be sent with the next save.
    for (const BookDetail& book : books) SetMember(chosen, book, false);
  }
  Alert(succeeded ? "31011000220" : "删除失败，请稍后再试");
  SetDeleting(false);
  // Fired after a failure too, because files without a record are gone by then, and some imports
  // may be.
  Bookshelf::Instance()->onChanged.Invoke();
}
