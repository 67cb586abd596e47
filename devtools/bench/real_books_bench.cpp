// What real books take to open and to read whole: the corpus's MathML textbook, which packs 32 times over, and its
// dictionary of 200 MB, each imported, opened as the reading page opens it, and read to its end, which must be its
// whole text; and the memory that reading it whole adds at its peak, in texts of the book.
#include <fmt/format.h>

#include <chrono>

#include "devtools/bench/bench.h"
#include "devtools/bench/memory.h"
#include "engine/io/files.h"
#include "reading/books/book_loader.h"
#include "reading/books/loaded_book.h"
#include "tests/corpus/real_books.h"
#include "tests/support/temporary_folder.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// What a book costs to import and read whole: past any budget if it is refused or cut short.
struct Reading {
  double seconds = 0;
  /// What the reading added at its peak, beside the book's file, in texts of the book: the text itself is one.
  double texts = 0;
};

Reading ReadWhole(const realbooks::Book& book, const std::string& path) {
  Files::Write(path, book.bytes);
  ForgetPeak();
  const double before = ResidentBytes();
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
  // The file is mapped as it is read, and what of it was read stays in memory.
  const double texts = AddedTexts(before, book.units, static_cast<double>(book.bytes.size()));
  const std::u16string_view text = loaded.Whole().text;
  const bool isWhole = refusal.empty() && text.size() == book.units && realbooks::HashOf(text) == book.hash &&
                       loaded.Whole().contents.size() == book.contents.size();
  fmt::print("({}, {:.1f} MB unpacked from {:.1f} MB: {} in {:.2f} s, read {} in {:.2f} s, {:.1f} MB of text{})\n",
             book.name, book.unpackedBytes / 1e6, book.bytes.size() / 1e6, refusal.empty() ? "imported" : "refused",
             imported, isWhole ? "whole" : "CUT SHORT", whole, book.units * 2 / 1e6,
             failure.empty() ? "" : ": " + failure);
  constexpr double kRefused = 1e9;
  return isWhole ? Reading{whole, texts} : Reading{kRefused, kRefused};
}

/// What reading a book whole may add at its peak, in texts of the book (2.8 and 0.96 here): a copy of the text made
/// as it is read adds one. In a process of its own, since the memory that others left free in it would take the
/// peak in.
constexpr double kTextbookPeakTexts = 3.3, kDictionaryPeakTexts = 1.3;

const Benchmark kRealBooks(
    "real-books",
    [] {
      const TemporaryFolder folder;
      const std::string path = folder.Path() / "book.epub";
      // A book refused or cut short is over the budget whatever its time.
      const Reading textbook = ReadWhole(realbooks::All().front(), path);
      Report("real_books_textbook_whole_seconds", textbook.seconds, "s", 0.5);
      Report("real_books_textbook_whole_peak", textbook.texts, "texts", kTextbookPeakTexts);
      const Reading dictionary = ReadWhole(realbooks::Longest(), path);
      Report("real_books_dictionary_whole_seconds", dictionary.seconds, "s", 2);
      Report("real_books_dictionary_whole_peak", dictionary.texts, "texts", kDictionaryPeakTexts);
    },
    Benchmark::Process::kOwn);

}  // namespace
