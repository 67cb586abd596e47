// What real books take to open and to read whole: the corpus's MathML textbook, which packs 32 times over, and its
// dictionary of 200 MB, each imported, opened as the reading page opens it, and read to its end, which must be its
// whole text.
#include <fmt/format.h>

#include <chrono>

#include "devtools/bench/bench.h"
#include "engine/io/files.h"
#include "reading/books/book_loader.h"
#include "reading/books/loaded_book.h"
#include "tests/corpus/real_books.h"
#include "tests/support/temporary_folder.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The seconds that the book takes to import and read whole; past any budget if it is refused or cut short.
double ReadWhole(const realbooks::Book& book, const std::string& path) {
  Files::Write(path, book.bytes);
  const auto start = std::chrono::steady_clock::now();
  const std::string refusal = BookLoader::Examine(path).whyUnreadable;
  const double imported = SecondsSince(start);
  LoadedBook loaded;
  std::string failure;
  try {
    BookLoader::Read(path, loaded.Maker()->book, *loaded.Maker());
  } catch (const std::exception& error) {
    failure = error.what();
  }
  loaded.Maker()->Finish(failure);
  loaded.TakeMade();
  const double whole = SecondsSince(start);
  const std::u16string_view text = loaded.Whole().text;
  const bool isWhole = refusal.empty() && text.size() == book.units && realbooks::HashOf(text) == book.hash &&
                       loaded.Whole().contents.size() == book.contents.size();
  fmt::print("({}, {:.1f} MB unpacked from {:.1f} MB: {} in {:.2f} s, read {} in {:.2f} s{})\n", book.name,
             book.unpackedBytes / 1e6, book.bytes.size() / 1e6, refusal.empty() ? "imported" : "refused", imported,
             isWhole ? "whole" : "CUT SHORT", whole, failure.empty() ? "" : ": " + failure);
  return isWhole ? whole : 1e9;
}

const Benchmark kRealBooks("real-books", [] {
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "book.epub";
  // A book refused or cut short is over the budget whatever its time.
  Report("real_books_textbook_whole_seconds", ReadWhole(realbooks::All().front(), path), "s", 0.5);
  Report("real_books_dictionary_whole_seconds", ReadWhole(realbooks::Longest(), path), "s", 2);
});

}  // namespace
