#include "reading/page/book_catalogue.h"

#include "core/books/books.h"
#include "engine/base/date_time.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "reading/books/book_text.h"
#include "reading/books/loaded_book.h"

/// A chapter's row: its title and its page.
class BookCatalogueItem : public Component {
 public:
  Ref<Text> mTitleTxt, mNumTxt;

  REFLECTED(BookCatalogueItem)
};

/// A bookmark's row: how its page begins, the page's number, and when it was marked.
class BookMarkItem : public Component {
 public:
  Ref<Text> mContent, mNameNum, mTimeTxt;

  REFLECTED(BookMarkItem)
};

REFLECT(BookCatalogueItem, Component, mTitleTxt, mNumTxt)
REFLECT(BookMarkItem, Component, mContent, mNameNum, mTimeTxt)
REFLECT(BookCatalogue, HotFixBaseInheritMono, CatalogueObj, mCatalogueObj, mBookMarkObj, SettingBookMark,
        SettingBookMarkOnClick, emptyState, contentsComing, mCatalogueBtn, bookmarkBtn, mBookNameTxt, BookMarkTitle,
        mPrefebObj, mPrefebBookMarkObj, onPlaceChosen, OnCatalogueEvent, OnBookmarkBtnObjEvent, Hide, ShowTab,
        SetFlushObj, OnSettingBookMarkEvent, OnDeleteBookMark)

namespace {

constexpr int kRowsInBatch = 20, kLongestTitle = 14;
/// More rows are made while fewer than this many are left below the view.
constexpr float kRowsInReserve = 10;

std::string ShortTitle(std::u16string_view title) {
  const std::string whole = Utf::ToUtf8(title);
  return std::ssize(title) > kLongestTitle ? Utf::Truncate(whole, kLongestTitle) + "..." : whole;
}

}  // namespace

void BookCatalogue::InitData(std::shared_ptr<LoadedBook> text, int64_t id, const std::string& name,
                             const std::string& title) {
  HOTFIX(text, id, name, title);
  book = std::move(text);
  bookId = id;
  bookName = name;
  NameBook = ChaptersOf(book->Whole());
  mBookNameTxt->SetRichText(false);
  mBookNameTxt->SetText(title);
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_USER_BOOK_MARK_LIST_S2C,
                                              &BookCatalogue::RequestUserBookMarkListS2C);
  // A save tells the new mark's id, and a mark that is deleted is gone already: only a failure asks for them all.
  MessageRoutes::ResultOf(protocol::REPORT_USER_SAVE_BOOK_MARK_C2S).succeeded.Add(this, &BookCatalogue::AddSavedMark);
  MessageRoutes::ResultOf(protocol::REQUEST_USER_DELETE_BOOK_MARK_C2S).failed.Add(this, [this] { GetBookMark(); });
  for (const auto request : {protocol::REPORT_USER_SAVE_BOOK_MARK_C2S, protocol::REQUEST_USER_BOOK_MARK_LIST_C2S}) {
    MessageRoutes::ResultOf(request).failed.Add(this, &BookCatalogue::ShowMarkedState);
  }
  GetBookMark();
}

/// A drawer that is open while the book grows shows its contents coming, and then the contents, on the tab it shows.
void BookCatalogue::OnBookWhole() {
  NameBook = ChaptersOf(book->Whole());
  for (const auto& row : std::exchange(chapterRows, {})) row->Host()->Destroy();
  if (!IsOpen()) return;
  OnCloneCaplhObj(kRowsInBatch);
  ShowTab();
}

void BookCatalogue::SetPage(const PageTable& table, int page) {
  HOTFIX(table, page);
  pages = &table;
  currentPage = page;
  ShowMarkedState();
}

void BookCatalogue::OnCatalogueEvent() {
  HOTFIX();
  CatalogueObj->SetActive(true);
  if (chapterRows.empty()) OnCloneCaplhObj(kRowsInBatch);
  // The font may have changed since the rows were made.
  for (size_t i = 0; i < chapterRows.size(); ++i) {
    chapterRows[i]->mNumTxt->SetText(ToString(pages->PageAt(NameBook[i].offset) + 1));
  }
  mCatalogueBtn->SetIsOn(true);
  ShowBookMarks();
  GetBookMark();
}

void BookCatalogue::OnBookmarkBtnObjEvent() {
  HOTFIX();
  OnCatalogueEvent();
  bookmarkBtn->SetIsOn(true);
}

void BookCatalogue::ShowTab() {
  const bool showsMarks = bookmarkBtn->IsOn();
  mCatalogueObj->SetActive(!showsMarks);
  mBookMarkObj->SetActive(showsMarks);
  // The contents of a book that grows are known once it is whole.
  const bool isComing = !showsMarks && book && !book->IsWhole();
  contentsComing->SetActive(isComing);
  emptyState->SetActive(showsMarks ? bookMarks.empty() : !isComing && NameBook.empty());
  BookMarkTitle->SetText(showsMarks ? "暂无书签" : "没获取到目录");
}

void BookCatalogue::Choose(int offset) {
  Hide();
  onPlaceChosen.Invoke(offset);
}

// Chapters

void BookCatalogue::SetFlushObj(Vec2 scrollPosition) {
  HOTFIX(scrollPosition);
  if (scrollPosition.y * chapterRows.size() < kRowsInReserve) OnCloneCaplhObj(kRowsInBatch);
}

void BookCatalogue::OnCloneCaplhObj(int count) {
  HOTFIX(count);
  for (; count > 0 && chapterRows.size() < NameBook.size(); --count) {
    const Chapter& chapter = NameBook[chapterRows.size()];
    const Ref<BookCatalogueItem> row = chapterRows.emplace_back(Instantiate(mPrefebObj));
    row->mTitleTxt->SetRichText(false);
    row->mTitleTxt->SetText(ShortTitle(chapter.title));
    row->mNumTxt->SetText(ToString(pages->PageAt(chapter.offset) + 1));
    row->GetComponent<Button>()->onClick.Add(this, [this, offset = chapter.offset] { Choose(offset); });
    theme.Paint(row->Host());
  }
}

// Bookmarks

void BookCatalogue::GetBookMark() const {
  protocol::RequestUserBookMarkList_C2S request;
  request.set_bookname(bookName);
  request.set_bookid(bookId);
  request.set_isofficial(bookId > Books::kLastImportId);
  MessageProcessor::SendHttpMessage(request);
}

void BookCatalogue::RequestUserBookMarkListS2C(const protocol::Msg_S2C& message) {
  HOTFIX(message);
  if (!pages) return;
  const auto& marks = message.requestuserbookmarklist().bookmark();
  bookMarks.assign(marks.begin(), marks.end());
  ShowMarkedState();
  if (CatalogueObj->IsActiveSelf()) ShowBookMarks();
}

/// The server has the mark, and tells its id; the rest is what was sent. A server that does not tell is asked for all.
void BookCatalogue::AddSavedMark(const protocol::CommonResult_S2C& result) {
  HOTFIX(result);
  const protocol::BookMark& saved = result.c2s().reportusersavebookmark().bookmark();
  const std::optional<int64_t> id = TryParseLong(result.params());
  if (!id || !result.c2s().has_reportusersavebookmark()) return GetBookMark();
  if (saved.bookid() != bookId ||
      std::ranges::any_of(bookMarks, [&](const auto& mark) { return mark.markid() == *id; }))
    return;
  const auto after = std::ranges::upper_bound(bookMarks, saved.markbyte(), {}, &protocol::BookMark::markbyte);
  protocol::BookMark& mark = *bookMarks.insert(after, saved);
  mark.set_markid(*id);
  // As the server writes it.
  mark.set_createtime(DateTime::Now(DateTime::kChina).ToString("yyyy-MM-dd HH:mm"));
  ShowMarkedState();
  if (CatalogueObj->IsActiveSelf()) ShowBookMarks();
}

void BookCatalogue::ShowBookMarks() {
  for (const auto& row : std::exchange(markRows, {})) row->Host()->Destroy();
  for (const protocol::BookMark& mark : bookMarks) {
    const Ref<BookMarkItem> row = markRows.emplace_back(Instantiate(mPrefebBookMarkObj));
    const int offset =
        static_cast<int>(std::clamp<int64_t>(mark.markbyte(), 0, book->IsWhole() ? std::ssize(book->Text()) : INT_MAX));
    row->mContent->SetRichText(false);
    row->mContent->SetText(Trim(Replace(mark.marktitle(), "\n", pages->Geometry().isChinese ? "" : " ")));
    row->mNameNum->SetText(Format("第{0}页", pages->PageAt(offset) + 1));
    row->mTimeTxt->SetText(mark.createtime());
    row->GetComponent<Button>()->onClick.Add(this, [this, offset] { Choose(offset); });
    theme.Paint(row->Host());
  }
  ShowTab();
}

void BookCatalogue::ShowMarkedState() {
  const bool isMarked =
      pages && std::ranges::any_of(bookMarks, [this](const auto& mark) { return IsOnThisPage(mark); });
  SettingBookMark->SetActive(!isMarked);
  SettingBookMarkOnClick->SetActive(isMarked);
}

void BookCatalogue::OnSettingBookMarkEvent() {
  HOTFIX();
  protocol::ReportUserSaveBookMark_C2S request;
  protocol::BookMark& mark = *request.mutable_bookmark();
  mark.set_bookid(bookId);
  mark.set_bookname(bookName);
  mark.set_isofficial(bookId > Books::kLastImportId);
  mark.set_marktitle(Utf::ToUtf8(pages->TextOf(currentPage)));
  mark.set_markpage(currentPage + 1);
  mark.set_markbyte(pages->StartOf(currentPage));
  // It lights once the server has it, when the list comes back: lit before, a kill would lose a mark that was shown.
  MessageProcessor::SendHttpMessage(request);
}

void BookCatalogue::OnDeleteBookMark() {
  HOTFIX();
  for (const protocol::BookMark& mark : bookMarks) {
    if (!IsOnThisPage(mark)) continue;
    protocol::RequestUserDeleteBookMark_C2S request;
    request.set_markid(mark.markid());
    MessageProcessor::SendHttpMessage(request);
  }
  std::erase_if(bookMarks, [this](const auto& mark) { return IsOnThisPage(mark); });
  ShowMarkedState();
}
