/*
 * Saves, lists and deletes a reader's marks in books, and takes reports of errors in a book's
 * text. The entry at the end sets up the tables and registers the four handlers. Saving and
 * deleting touch only `bookmarks`; triggers on that table keep `bookmarkTotals` in step, and the
 * next save reads its limits from there. Each query on marks is bound to the calling user.
 */
#include "server/core/domain.h"
#include "server/core/doors.h"
#include "server/core/fields.h"

namespace server {
namespace {

using namespace doors;

/// Marking a place twice keeps the first mark. The result's `params` is the mark's id, so that the app need not fetch
/// every mark again.
CommonResult_S2C SaveBookMark(Call& call, const ReportUserSaveBookMark_C2S& request) {
  const BookMark& mark = request.bookmark();
  Require(mark.markbyte() >= 0 && mark.markpage() >= 1 && mark.marktitle().size() <= kLongestPageInBytes);
  Require(mark.bookname().empty() || IsBookName(mark.bookname()));
  // An account has no totals row until its first mark is stored, so a missing row passes. The
  // count is taken before the insert, hence the strict comparison: at kMostMarks - 1 one more
  // still fits.
  const auto held = call.db.First("SELECT marks, titleBytes FROM bookmarkTotals WHERE user = ?", call.user);
  Require(!held || (held->Long("marks") < kMostMarks &&
                    held->Long("titleBytes") + static_cast<int64_t>(mark.marktitle().size()) <= kMostTitleBytes));
  // A place already marked violates UNIQUE (user, book, place), so the row is skipped and the
  // totals stay as they are. The time is in milliseconds and is stored as text at UTC+8: 0 becomes
  // "1970-01-01 08:00".
  call.db.Run(
      "INSERT OR IGNORE INTO bookmarks (user, book, name, official, page, title, place, created) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, strftime('%Y-%m-%d %H:%M', ? / 1000, 'unixepoch', '+8 hours'))",
      call.user, mark.bookid(), mark.bookname(), mark.isofficial(), mark.markpage(), mark.marktitle(), mark.markbyte(),
      call.now);
  CommonResult_S2C result;
  // Looked up by the unique key, not by the last inserted row, because a skipped insert adds none;
  // a repeat thus gets the first mark's id.
  result.set_params(std::to_string(call.db.Number("SELECT id FROM bookmarks WHERE user = ? AND book = ? AND place = ?",
                                                  call.user, mark.bookid(), mark.markbyte())));
  return result;
}

RequestUserBookMarkList_S2C ListBookMarks(Call& call, const RequestUserBookMarkList_C2S& request) {
  RequestUserBookMarkList_S2C reply;
  for (const Row& row : call.db.Rows("SELECT * FROM bookmarks WHERE user = ? AND book = ? ORDER BY place", call.user,
                                     request.bookid())) {
    BookMark& mark = *reply.add_bookmark();
    mark.set_markid(row.Long("id"));
    mark.set_isofficial(row.Flag("official"));
    mark.set_bookid(row.Long("book"));
    mark.set_bookname(row.Text("name"));
    mark.set_markpage(row.Int("page"));
    mark.set_marktitle(row.Text("title"));
    mark.set_createtime(row.Text("created"));
    mark.set_markbyte(row.Long("place"));
  }
  return reply;
}

/// Another's mark is refused as an unknown one is: whether it exists is nobody else's business.
void DeleteBookMark(Call& call, const RequestUserDeleteBookMark_C2S& request) {
  Require(call.db.Run("DELETE FROM bookmarks WHERE id = ? AND user = ?", request.markid(), call.user) > 0);
}

void ReportBookError(Call& call, const ReportBookErrorInfo_C2S& request) {
  Require(request.bookerrortype_size() > 0 && request.bookcontent().size() <= kLongestPageInBytes);
  // One row for each kind, so kinds 1, 1, 2 leave two rows. The same report sent again is ignored
  // and keeps its first time.
  for (const int kind : request.bookerrortype()) {
    call.db.Run("INSERT OR IGNORE INTO bookErrors VALUES (?, ?, ?, ?, ?)", call.user, request.bookid(), kind,
                request.bookcontent(), call.now);
  }
}

// Title lengths are taken of a BLOB, which counts bytes as the check in SaveBookMark does: two
// Chinese characters are 6 in UTF-8, not 2. The triggers cover inserts and deletes only, so a
// statement that changed a stored title or its user would leave the totals wrong.
const DomainEntry kBookmarks("bookmarks", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE bookmarks (
      id INTEGER PRIMARY KEY AUTOINCREMENT, user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, book INTEGER,
      name TEXT, official INTEGER, page INTEGER, title TEXT, place INTEGER, created TEXT, UNIQUE (user, book, place));
    CREATE TABLE book_errors (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE, book INTEGER, kind INTEGER, page_text TEXT,
      reported INTEGER, UNIQUE (user, book, kind, page_text)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE book_errors RENAME TO bookErrors;
    ALTER TABLE bookErrors RENAME COLUMN page_text TO pageText)");
  // What an account's marks hold, which bounds them, kept as they come and go, so that a save reads one row.
  domain.Migrate(3, R"(
    CREATE TABLE bookmarkTotals (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      marks INTEGER NOT NULL,
      titleBytes INTEGER NOT NULL);
    INSERT INTO bookmarkTotals SELECT user, count(*), total(coalesce(length(CAST(title AS BLOB)), 0)) FROM bookmarks GROUP BY user;
    CREATE TRIGGER bookmarkAdded AFTER INSERT ON bookmarks BEGIN
      INSERT INTO bookmarkTotals VALUES (NEW.user, 1, coalesce(length(CAST(NEW.title AS BLOB)), 0))
        ON CONFLICT (user) DO UPDATE SET marks = marks + 1, titleBytes = titleBytes + excluded.titleBytes;
    END;
    CREATE TRIGGER bookmarkDropped AFTER DELETE ON bookmarks BEGIN
      UPDATE bookmarkTotals SET marks = marks - 1, titleBytes = titleBytes - coalesce(length(CAST(OLD.title AS BLOB)), 0)
        WHERE user = OLD.user;
    END)");
  domain.Handle(SaveBookMark);
  domain.Handle(ListBookMarks);
  domain.Handle(DeleteBookMark);
  domain.Handle(ReportBookError);
});

}  // namespace
}  // namespace server
