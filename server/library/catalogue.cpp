// The catalogue: its pages, filters, search and recommendations.
#include <algorithm>

#include "server/core/domain.h"
#include "server/core/paging.h"
#include "server/library/books.h"

namespace server {
namespace {

constexpr const char* kAny = "-1";
constexpr const char* kOwnFilesTag = "1006";
constexpr int kMostRows = 100;
constexpr size_t kRecommendationCount = 6;

struct Catalogue {
  explicit Catalogue(Tables& tables) {
    std::map<std::string, std::string> tagIds;
    // The rows of books name their tags, while requests filter by tag id, so the names are turned
    // into ids once, here.
    for (const Json& tag : tables.Rows("BookTagConfig")) tagIds[tag.at("TagName")] = tag.at("TagID");
    for (const Json& row : tables.Rows("BookConfig")) {
      // The values follow the order of the fields of `Book`; the empty braces hold the place of
      // `tags`, filled below.
      Book book{row.at("BookID"),
                row.at("BookName"),
                row.at("Author"),
                row.at("BookPicture"),
                row.at("BookFile"),
                {},
                static_cast<BookMoldType>(row.at("BookMoldType").get<int>()),
                row.at("ExpendGold"),
                row.at("Characters")};
      for (const char* column : {"BookType", "Language", "Length"}) {
        // A name that "BookTagConfig" lacks makes `at` throw, so the catalogue is not built with a
        // tag missing.
        for (const std::string& name : Split(row.at(column).get<std::string>())) book.tags.insert(tagIds.at(name));
      }
      books.push_back(std::move(book));
    }
    // Without this table the pace stays 0, and `CouldHaveBeenRead` then holds only for a text of
    // no characters.
    if (!tables.Has("readingconfig")) return;
    for (const Json& mode : tables.Rows("readingconfig")) fastestPace = std::max<int>(fastestPace, mode.at("MaxSpeed"));
  }

  std::vector<Book> books;
  /// Characters a minute: the highest speed that any mode of "readingconfig" allows.
  int fastestPace = 0;
};

/// How many recommendations each user has been shown, so that asking again brings others.
struct Recommended {
  std::map<UserId, size_t> counts;
};

bool IsOpen(const std::string& filter) { return filter.empty() || filter == kAny; }

/// Only its page sizes tell book management from the library and the search. There, tag 1006 means the user's own
/// files instead of school books, and the books that the user has deleted stay away.
bool IsFromManagement(const RequestBookManage_C2S& request) {
  constexpr int kListRows = 5, kSearchRows = 10;
  return request.rows() == kListRows || request.rows() == kSearchRows;
}

bool Matches(const Book& book, const RequestBookManage_C2S& request) {
  // Type, language and length share one set of tags, so each filter that is not open must be found
  // in it.
  for (const std::string& tag : {request.booktype(), request.booklanguage(), request.booklength()}) {
    if (!IsOpen(tag) && !book.tags.contains(tag)) return false;
  }
  // Text that is not a number equals no type, so such a filter matches no book.
  if (!IsOpen(request.booktype2()) && ParseInteger(request.booktype2()) != book.moldType) return false;
  // The line break keeps a search from matching across the end of the name and the start of the
  // author.
  return IsOpen(request.searchbook()) ||
         LowerCase(book.name + "\n" + book.author).find(LowerCase(request.searchbook())) != std::string::npos;
}

bool IsManaged(Call& call, const Book& book, const RequestBookManage_C2S& request) {
  return request.booktype() != kOwnFilesTag &&
         !call.db.Exists("SELECT 1 FROM userBooks WHERE user = ? AND book = ? AND isDeleted", call.user, book.id);
}

// A book not begun has an empty scale, which `atof` reads as 0.
double ProgressOf(const BookDetail& book) { return std::atof(book.bookreadscale().c_str()); }

RequestBookManage_S2C ListBooks(Call& call, const RequestBookManage_C2S& request) {
  const Page page(request.page(), request.rows(), kMostRows);
  std::vector<BookDetail> books;
  for (const Book& book : AllBooks(call)) {
    if (Matches(book, request) && (!IsFromManagement(request) || IsManaged(call, book, request)))
      books.push_back(DetailOf(call, book));
  }
  // Being stable, the sort leaves books of equal time or progress in the catalogue's order.
  std::stable_sort(books.begin(), books.end(), [&](const BookDetail& left, const BookDetail& right) {
    return request.booksortrule() == TIME_SORT ? left.bookoperatingtime() > right.bookoperatingtime()
                                               : ProgressOf(left) > ProgressOf(right);
  });

  RequestBookManage_S2C reply;
  const int64_t count = std::ssize(books), rows = page.rows, first = page.offset;
  // A page past the end adds no books, but the reply still carries the counts.
  for (int64_t i = first; i < std::min(count, first + rows); ++i) *reply.add_booklist() = books[i];
  reply.set_bookurl(UploadPageAddress(call));
  reply.set_page(request.page());
  // Rounded up: 11 books in rows of 5 make (11 + 4) / 5 = 3 pages, 10 make 2, and none makes 0.
  reply.set_pages((count + rows - 1) / rows);
  reply.set_sumbookcount(count);
  return reply;
}

/// Books that the user has not shelved come first, and among them the most read.
RequestSearchRecommend_S2C Recommend(Call& call, const RequestSearchRecommend_C2S&) {
  std::vector<BookDetail> books;
  for (const Book& book : AllBooks(call)) books.push_back(DetailOf(call, book));
  // Pairs compare their first halves first, and true is the greater, so the number of readers
  // decides only between books that are both shelved or both not.
  std::stable_sort(books.begin(), books.end(), [](const BookDetail& left, const BookDetail& right) {
    return std::pair(!left.bookchoice(), left.readingnum()) > std::pair(!right.bookchoice(), right.readingnum());
  });
  RequestSearchRecommend_S2C reply;
  // A running position in the list, not a record of titles: the list is sorted anew at each call,
  // so a changed order can bring a book again.
  size_t& shown = call.Memory<Recommended>().counts[call.user];
  // With 8 books the first call shows places 0 to 5 and the next 6, 7 and 0 to 3. The smaller
  // bound keeps a short catalogue from repeating a book within one reply, and an empty one from a
  // division by zero.
  for (size_t i = 0; i < std::min(kRecommendationCount, books.size()); ++i)
    *reply.add_bookdetail() = books[shown++ % books.size()];
  return reply;
}

const DomainEntry kCatalogue("catalogue", [](Domain& domain) {
  domain.Handle(ListBooks);
  domain.Handle(Recommend);
});

}  // namespace

const std::vector<Book>& AllBooks(Call& call) { return call.Memory<Catalogue>().books; }

const Book* FindBook(Call& call, int64_t id) {
  const std::vector<Book>& books = AllBooks(call);
  const auto book = std::ranges::find(books, id, &Book::id);
  // Points into the catalogue's own vector, so the caller must not free it.
  return book == books.end() ? nullptr : &*book;
}

int FastestPace(Call& call) { return call.Memory<Catalogue>().fastestPace; }

bool CouldHaveBeenRead(Call& call, int64_t characters, int64_t seconds) {
  constexpr int64_t kSecondsAMinute = 60;
  // Multiplied out, so that no division rounds: 1000 characters at a pace of 500 need 120 seconds,
  // as 120 * 500 = 1000 * 60, and 119 are too few.
  return seconds * FastestPace(call) >= characters * kSecondsAMinute;
}

bool CouldHaveBeenRead(Call& call, const Book& book, int64_t seconds) {
  return CouldHaveBeenRead(call, book.characters, seconds);
}

int64_t FewestCharactersBefore(int page) {
  /// Twelve rows of eight at the largest type on the narrowest phone; a page that ends a chapter early is rare.
  constexpr int64_t kFewestOnAPage = 96;
  // Page 3 gives 3 * 96 + 1 = 289 characters; page 0, or a negative one, gives 1.
  return std::max(page, 0) * kFewestOnAPage + 1;
}

const Book& RequireBook(Call& call, int64_t id) {
  const Book* book = FindBook(call, id);
  // Thrown rather than returned, so callers can use the reference without a check.
  if (!book) throw Refusal(ERROR_NOR_BOOK_TO_FIND);
  return *book;
}

}  // namespace server
