// Each user's shelf: which of the catalogue's books stand on it, how far they have been read, and the time spent.
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/core/paging.h"
#include "server/library/books.h"
#include "server/library/boutique.h"

namespace server {
namespace {

constexpr int64_t kTrialBooks[] = {200001, 200002, 200003};
constexpr double kWholePercent = 100;

void Touch(Call& call, int64_t book) {
  call.db.Run("INSERT INTO userBooks (user, book, usedAt) VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET usedAt = ?3",
              call.user, book, call.now);
}

void TouchImport(Call& call, int64_t book) {
  call.db.Run("UPDATE importedBooks SET usedAt = ? WHERE user = ? AND id = ?", call.now, call.user, book);
}

void Shelve(Call& call, int64_t book) {
  Touch(call, RequireBook(call, book).id);
  call.db.Run("UPDATE userBooks SET isShelved = 1, isDeleted = 0, wasShelved = 0 WHERE user = ? AND book = ?",
              call.user, book);
}

void Unshelve(Call& call, int64_t book) {
  call.db.Run("UPDATE userBooks SET isShelved = 0 WHERE user = ? AND book = ?", call.user, RequireBook(call, book).id);
}

/// Unshelves a book in a way that `RestoreDeletedBooks` undoes.
void DeleteFromShelf(Call& call, int64_t book) {
  call.db.Run("UPDATE userBooks SET isShelved = 0, wasShelved = 1 WHERE user = ? AND book = ? AND isShelved", call.user,
              RequireBook(call, book).id);
}

void GiveTrialBooks(Call& call, const AccountCreated&) {
  for (const int64_t book : kTrialBooks) Shelve(call, book);
}

void CountReadingTime(Call& call, const ReadingSettled& reading) {
  call.db.Run("INSERT INTO shelfReadingTimes VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE SET seconds = seconds + ?3",
              call.user, call.today, reading.seconds);
}

RequestUserBookshelfList_S2C ListShelf(Call& call, const RequestUserBookshelfList_C2S& request) {
  const Page page(request.page(), request.rows());
  const std::vector<BookDetail> books = ShelfBooks(call);
  RequestUserBookshelfList_S2C reply;
  const int64_t rows = page.rows, first = page.offset;
  for (int64_t i = first; i < std::min(std::ssize(books), first + rows); ++i) *reply.add_bookdetail() = books[i];
  reply.set_sumcount(books.size());
  reply.set_bookurl(UploadPageAddress(call));
  reply.set_todayreadtime(
      call.db.Number("SELECT seconds FROM shelfReadingTimes WHERE user = ? AND day = ?", call.user, call.today));
  reply.set_sumreadtime(call.db.Number("SELECT sum(seconds) FROM shelfReadingTimes WHERE user = ?", call.user));
  return reply;
}

RequestUserBookshelfChooseAll_S2C ListShelfIds(Call& call, const RequestUserBookshelfChooseAll_C2S&) {
  RequestUserBookshelfChooseAll_S2C reply;
  for (const BookDetail& book : ShelfBooks(call)) reply.add_officialbookidlist(book.bookid());
  for (const Row& row : call.db.Rows("SELECT id FROM importedBooks WHERE user = ? AND NOT isDeleted", call.user))
    reply.add_yourselfbookidlist(row.Int("id"));
  return reply;
}

void SetStatus(Call& call, const ReportBookStatus_C2S& request) {
  const int64_t book = ParseInteger(request.bookid()).value_or(0);
  request.inbookshelf() ? Shelve(call, book) : Unshelve(call, book);
}

void TakeOffShelf(Call& call, const RequestDeleteBookshelf_C2S& request) {
  for (const int64_t book : request.bookidlist()) DeleteFromShelf(call, book);
}

/// Of the books that the user was shown as shelved, only those still chosen stay. Own files are always on the shelf.
void ChooseShelf(Call& call, const RequestUpdateBook_C2S& request) {
  const std::set<int> before(request.defaultbookid().begin(), request.defaultbookid().end());
  const std::set<int> chosen(request.clickbookid().begin(), request.clickbookid().end());
  for (const int book : before) {
    if (book > kLastImportId && !chosen.contains(book)) Unshelve(call, book);
  }
  for (const int book : chosen) {
    if (book > kLastImportId && !before.contains(book)) Shelve(call, book);
  }
}

/// Takes books out of the user's book management. Shelving one from the library brings it back.
void DeleteBooks(Call& call, const RequestDeleteBook_C2S& request) {
  for (const int book : request.bookid()) {
    Touch(call, RequireBook(call, book).id);
    DeleteFromShelf(call, book);
    call.db.Run("UPDATE userBooks SET isDeleted = 1 WHERE user = ? AND book = ?", call.user, book);
  }
}

void RestoreDeletedBooks(Call& call, const RequestRestoreDeleteBook_C2S&) {
  call.db.Run("UPDATE userBooks SET isDeleted = 0, isShelved = isShelved OR wasShelved, wasShelved = 0 WHERE user = ?",
              call.user);
}

void MoveToTop(Call& call, const RequestUserBookshelfBookTop_C2S& request) {
  for (const int book : request.booidlist())
    book <= kLastImportId ? TouchImport(call, book) : Touch(call, RequireBook(call, book).id);
  call.Notify(BookOpened());
}

void ReportProgress(Call& call, const ReportUserReadBookProgress_C2S& request) {
  SaveProgress(call, request.bookid(), request.readprogress());
}

const DomainEntry kShelves("shelves", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE userBooks (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      book INTEGER NOT NULL,
      usedAt INTEGER NOT NULL,
      isShelved INTEGER NOT NULL DEFAULT 0,
      isDeleted INTEGER NOT NULL DEFAULT 0,
      percent REAL,
      page INTEGER NOT NULL DEFAULT 0,
      PRIMARY KEY (user, book));
    CREATE INDEX readersOfBooks ON userBooks (book) WHERE percent IS NOT NULL;
    CREATE TABLE shelfReadingTimes (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      seconds INTEGER NOT NULL,
      PRIMARY KEY (user, day)))");
  domain.Migrate(2, "ALTER TABLE userBooks ADD COLUMN wasShelved INTEGER NOT NULL DEFAULT 0");
  // How many readers have opened each book, so that the most opened are found without counting everyone's.
  domain.Migrate(3, R"(
    CREATE TABLE book_readers (book INTEGER PRIMARY KEY, readers INTEGER NOT NULL);
    CREATE INDEX book_readers_by_count ON book_readers (readers DESC, book);
    INSERT INTO book_readers SELECT book, count(*) FROM userBooks GROUP BY book;
    CREATE TRIGGER book_reader_added AFTER INSERT ON userBooks BEGIN
      INSERT INTO book_readers VALUES (NEW.book, 1) ON CONFLICT DO UPDATE SET readers = readers + 1;
    END;
    CREATE TRIGGER book_reader_gone AFTER DELETE ON userBooks BEGIN
      UPDATE book_readers SET readers = readers - 1 WHERE book = OLD.book;
    END)");
  // Every name of the schema in one style, camel case.
  domain.Migrate(4, R"(
    ALTER TABLE book_readers RENAME TO bookReaders;
    DROP INDEX book_readers_by_count;
    CREATE INDEX bookReadersByCount ON bookReaders (readers DESC, book);
    DROP TRIGGER book_reader_added;
    CREATE TRIGGER bookReaderAdded AFTER INSERT ON userBooks BEGIN
      INSERT INTO bookReaders VALUES (NEW.book, 1) ON CONFLICT DO UPDATE SET readers = readers + 1;
    END;
    DROP TRIGGER book_reader_gone;
    CREATE TRIGGER bookReaderGone AFTER DELETE ON userBooks BEGIN
      UPDATE bookReaders SET readers = readers - 1 WHERE book = OLD.book;
    END)");
  domain.Handle(ListShelf);
  domain.Handle(ListShelfIds);
  domain.Handle(SetStatus);
  domain.Handle(TakeOffShelf);
  domain.Handle(ChooseShelf);
  domain.Handle(DeleteBooks);
  domain.Handle(RestoreDeletedBooks);
  domain.Handle(MoveToTop);
  domain.Handle(ReportProgress);
  domain.On(GiveTrialBooks);
  domain.On(CountReadingTime);
});

/// The seconds of reading that were counted for one of the catalogue's books.
int64_t SecondsRead(Call& call, int64_t book) {
  return call.db.Number("SELECT coalesce(sum(seconds), 0) FROM readings WHERE user = ? AND book = ?", call.user, book);
}

/// Whether a book whose progress or last reading says that it was read to its end could have been: a book of the
/// catalogue in the time that its readings took; an own file, whose text is the device's, by their word alone.
bool IsReadToItsEnd(Call& call, int64_t id) {
  if (id <= kLastImportId) return true;
  const Book* book = FindBook(call, id);
  return book && CouldHaveBeenRead(call, *book, SecondsRead(call, id));
}

struct BookRead {
  Row row;
  bool isFinished;
};

/// One for each book begun, the one used last first, with whether it is read to its end: a book of the catalogue by
/// its progress and the time that its reading took, an own file by the mark that its last reading left, which is kept
/// beside its time, as the device keeps its progress.
std::vector<BookRead> BooksBegun(Call& call) {
  std::vector<BookRead> books;
  for (Row& row :
       call.db.Rows("SELECT book, usedAt, NULL AS name, NULL AS path, percent >= ?2 AS isFinished FROM userBooks "
                    "WHERE user = ?1 AND percent > 0 "
                    "UNION ALL SELECT id, usedAt, importedBooks.name, path, times.isFinished FROM importedBooks "
                    "JOIN recordedBookTimes AS times ON times.user = importedBooks.user AND times.book = id "
                    "WHERE importedBooks.user = ?1 AND NOT isDeleted "
                    "ORDER BY usedAt DESC, book",
                    call.user, kFinishedPercent)) {
    const int64_t id = row.Long("book");
    // A book that has left the catalogue is read no more.
    if (id > kLastImportId && !FindBook(call, id)) continue;
    const bool isFinished = row.Flag("isFinished") && IsReadToItsEnd(call, id);
    books.push_back({std::move(row), isFinished});
  }
  return books;
}

}  // namespace

BookDetail DetailOf(Call& call, const Book& book) {
  BookDetail detail;
  detail.set_bookid(book.id);
  detail.set_bookrecommend(true);
  detail.set_bookreadscale("");  // Not begun, until the row below says otherwise.
  detail.set_bookname(book.name);
  detail.set_bookfile(call.AddressOf(book.file));
  detail.set_bookmoldtype(book.moldType);
  detail.set_expendgold(book.expendGold);
  detail.set_lock(book.moldType == BOOK_BOUTIQUE && !OwnsBoutiqueBook(call, book.id));
  detail.set_readingnum(
      call.db.Number("SELECT count(*) FROM userBooks WHERE book = ? AND percent IS NOT NULL", book.id));
  const auto row = call.db.First("SELECT * FROM userBooks WHERE user = ? AND book = ?", call.user, book.id);
  if (!row) return detail;
  detail.set_bookchoice(row->Flag("isShelved"));
  detail.set_bookoperatingtime(row->Long("usedAt"));
  detail.set_bookreadpage(row->Int("page"));
  detail.set_isfinishread(row->Real("percent") >= kFinishedPercent &&
                          CouldHaveBeenRead(call, book, SecondsRead(call, book.id)));
  if (!row->IsNull("percent")) detail.set_bookreadscale(fmt::format("{:g}", row->Real("percent")));
  return detail;
}

std::vector<BookDetail> ShelfBooks(Call& call) {
  std::vector<BookDetail> books;
  for (const Row& row :
       call.db.Rows("SELECT book FROM userBooks WHERE user = ? AND isShelved ORDER BY usedAt DESC, book", call.user)) {
    if (const Book* book = FindBook(call, row.Long("book"))) books.push_back(DetailOf(call, *book));
  }
  return books;
}

std::vector<BookDetail> BooksRead(Call& call) {
  std::vector<BookDetail> books;
  for (const auto& [row, isFinished] : BooksBegun(call)) {
    const int64_t id = row.Long("book");
    if (id > kLastImportId) {
      books.push_back(DetailOf(call, *FindBook(call, id)));
      books.back().set_isfinishread(isFinished);
      continue;
    }
    BookDetail& book = books.emplace_back();
    book.set_bookid(id);
    book.set_bookname(row.Text("name"));
    book.set_bookfile(row.Text("path"));
    book.set_bookoperatingtime(row.Long("usedAt"));
    book.set_bookchoice(true);
    book.set_bookreadscale("");  // The device keeps how far.
    book.set_isfinishread(isFinished);
  }
  return books;
}

/// As many as `BooksBegun` finds read to their end, from the books so read alone.
int64_t FinishedBookCount(Call& call) {
  const auto ownFinished = call.db.Number(
      // From the books read to their end to their own books: SQLite would walk every own book the other way round.
      "SELECT count(*) FROM recordedBookTimes AS times CROSS JOIN importedBooks ON importedBooks.user = times.user "
      "AND importedBooks.id = times.book WHERE times.user = ? AND times.isFinished = 1 AND times.book <= ? "
      "AND NOT importedBooks.isDeleted",
      call.user, kLastImportId);
  const auto catalogueFinished = std::ranges::count_if(
      call.db.Rows("SELECT book FROM userBooks WHERE user = ? AND percent >= ?", call.user, kFinishedPercent),
      [&](const Row& row) { return IsReadToItsEnd(call, row.Long("book")); });
  return ownFinished + catalogueFinished;
}

void SaveProgress(Call& call, int64_t bookId, const std::string& percent, int page) {
  if (bookId <= kLastImportId) return TouchImport(call, bookId);
  char* end = nullptr;
  const double value = std::strtod(percent.c_str(), &end);
  Require(!percent.empty() && *end == '\0' && value >= 0 && value <= kWholePercent);
  Touch(call, RequireBook(call, bookId).id);
  call.db.Run("UPDATE userBooks SET percent = ?, page = ? WHERE user = ? AND book = ?", value, page, call.user, bookId);
}

}  // namespace server
