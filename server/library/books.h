#pragma once

#include <set>
#include <string>
#include <vector>

#include "server/core/call.h"

namespace server {

/// The users' own files are numbered from 1 up to this, and the catalogue's books far above it.
constexpr int64_t kLastImportId = 99999;
/// A book with this much of it read is read to its end.
constexpr double kFinishedPercent = 99;

/// A book of the catalogue. Its cover and its file are paths in the object store.
struct Book {
  int64_t id;
  std::string name, author, cover, file;
  /// The ids of its categories, its language and its length.
  std::set<std::string> tags;
  BookMoldType moldType = BOOK_FREE;
  /// The price of a boutique title, in reading coins.
  int64_t expendGold = 0;
  /// Those that a reader is shown, blanks left out.
  int64_t characters = 0;
};

/// In the order of their ids.
const std::vector<Book>& AllBooks(Call& call);
/// Null for an id that is not in the catalogue.
const Book* FindBook(Call& call, int64_t id);
/// Refuses the request for such an id.
const Book& RequireBook(Call& call, int64_t id);

/// Characters a minute: the highest speed that any reading mode paces.
int FastestPace(Call& call);
/// Whether the seconds of reading that were counted for a book could have shown all of its text, at the fastest pace
/// of any mode. A book is read to its end only then, however far its progress says.
bool CouldHaveBeenRead(Call& call, const Book& book, int64_t seconds);
/// The same for a text of so many characters.
bool CouldHaveBeenRead(Call& call, int64_t characters, int64_t seconds);
/// The fewest characters that a user's own file, whose text the server never sees, holds if its reading reached that
/// page (counted from 0): every page before it full, at the fewest that a page shows, and one on this page.
int64_t FewestCharactersBefore(int page);

/// The book with what the calling user has made of it: shelf and progress.
BookDetail DetailOf(Call& call, const Book& book);
/// The catalogue's books on the calling user's shelf, the one used last first.
std::vector<BookDetail> ShelfBooks(Call& call);
/// The books that the calling user has begun, the one used last first: the catalogue's that have a progress, and
/// the user's own files still on record that have been read, as their last reading left them. Every figure and list
/// of books read is drawn from this one list.
std::vector<BookDetail> BooksRead(Call& call);
/// The books of that list that are read to their end, counted without their details.
int64_t FinishedBookCount(Call& call);
/// Keeps a percentage and a page, and moves the book to the front of the shelf. The app keeps the progress of the
/// user's own files itself. This domain answers 10238 with it; a reading's result should call it too.
void SaveProgress(Call& call, int64_t bookId, const std::string& percent, int page = 0);

/// The web page on which a user sends books from a computer.
std::string UploadPageAddress(const Call& call);

}  // namespace server
