/*
 * Keeps one growing list of books for a query and tells its listeners whenever the list changes.
 * Start resets everything and asks for page one; Update asks for the next page when the scroll
 * nears the end; FetchPage appends what comes. The query itself holds the number of the page to
 * ask for next.
 */
#include "library/catalogue_pager.h"

#include <algorithm>

#include "core/books/bookshelf.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "net/exchange.h"

using namespace protocol;

REFLECT(CataloguePager, Component, scrollRect, loading, empty, failed, AskNextPage)

bool IsNearEnd(const ScrollView& list) {
  constexpr float kReach = 300;
  // With the viewport's bottom at 0, a content bottom at -250 is near enough and one at -400 is
  // not.
  return list.Content()->WorldRect().Min().y > list.Viewport()->WorldRect().Min().y - kReach;
}

RequestBookManage_C2S CataloguePager::QueryOfAll(int rows) {
  RequestBookManage_C2S all;
  all.set_booksortrule(PROGRESS_SORT);
  all.set_searchbook("-1");
  all.set_rows(rows);
  return all;
}

void CataloguePager::OnCreate() { Bookshelf::Instance()->onRead.Add(this, &CataloguePager::Replace); }

void CataloguePager::Start(const RequestBookManage_C2S& newQuery, Books::List leading) {
  // A page still under way belongs to the old query and must not be added to the new list.
  fetching.Stop();
  query = newQuery;
  query.set_page(1);
  books = std::move(leading);
  total = leadingCount = std::ssize(books);
  hasNextPage = true;
  // Listeners redraw now, with only the leading books, so the old results do not stay while the
  // first page loads.
  onChanged.Invoke();
  scrollRect->StopMovement();
  scrollRect->SetVerticalNormalizedPosition(1);
  AskNextPage();
}

void CataloguePager::Update() {
  // After a failure this waits: scrolling does not ask again until AskNextPage is called from
  // elsewhere and hides the notice.
  if (hasNextPage && !fetching.IsRunning() && !failed->IsActiveSelf() && IsNearEnd(*scrollRect)) AskNextPage();
}

void CataloguePager::AskNextPage() { fetching = StartRoutine(FetchPage()); }

Routine CataloguePager::FetchPage() {
  empty->SetActive(false);
  failed->SetActive(false);
  loading->SetActive(true);
  Exchange exchange(query);
  co_await exchange;
  loading->SetActive(false);
  failed->SetActive(!exchange.Succeeded());
  // The page number and hasNextPage are untouched here, so the next attempt asks for the same
  // page.
  if (!exchange.Succeeded()) co_return;

  const RequestBookManage_S2C& page = exchange.Reply().requestbookmanage();
  // Reading a book moves it up the catalogue, and so pushes another onto the next page again.
  for (const BookDetail& book : page.booklist()) {
    if (std::ranges::count(books, book.bookid(), &BookDetail::bookid) == 0) books.push_back(book);
  }
  Bookshelf::Instance()->uploadPage = page.bookurl();
  total = leadingCount + page.sumbookcount();
  // Compared before the number moves on: of 3 pages, page 2 leaves one to fetch and page 3 ends
  // the list.
  hasNextPage = query.page() < page.pages();
  query.set_page(query.page() + 1);
  empty->SetActive(books.empty());
  onChanged.Invoke();
  Layout::Rebuild();
}

// Puts the newer copy in the old one's place, without sorting again; a book that is not listed
// changes nothing.
void CataloguePager::Replace(const BookDetail& read) {
  const auto book = std::ranges::find(books, read.bookid(), &BookDetail::bookid);
  if (book == books.end() || Books::IsImported(read)) return;
  *book = read;
  onChanged.Invoke();
}
