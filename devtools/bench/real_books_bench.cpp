// What real books take to open and to read whole: the corpus's MathML textbook, which packs 32 times over, imported,
// opened as the reading page opens it, and read to its end, which must be its whole text.
#include <fmt/format.h>

#include <chrono>

#include "devtools/bench/bench.h"
#include "engine/io/files.h"
#include "reading/books/book_loader.h"
#include "reading/books/loaded_book.h"
#include "tests/corpus/real_books.h"
#include "tests/support/temporary_folder.h"

namespace {

constexpr double kSecondsBudget = 0.5;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const Benchmark kRealBooks("real-books", [] {
  const TemporaryFolder folder;
  const realbooks::Book textbook = realbooks::All().front();
  const std::string path = folder.Path() / "textbook.epub";
  Files::Write(path, textbook.bytes);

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
  const bool isWhole = refusal.empty() && loaded.Whole().text == textbook.text &&
                       loaded.Whole().contents.size() == textbook.contents.size();
  fmt::print("({:.1f} MB unpacked from {:.1f} MB: {} in {:.2f} s, read {} in {:.2f} s{})\n",
             textbook.unpackedBytes / 1e6, textbook.bytes.size() / 1e6, refusal.empty() ? "imported" : "refused",
             imported, isWhole ? "whole" : "CUT SHORT", whole, failure.empty() ? "" : ": " + failure);
  // A book refused or cut short is over the budget whatever its time.
  Report("real_books_textbook_whole_seconds", isWhole ? whole : 1e9, "s", kSecondsBudget);
});

}  // namespace
