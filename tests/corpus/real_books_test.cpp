#include "tests/corpus/real_books.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "reading/books/book_loader.h"
#include "reading/books/loaded_book.h"
#include "tests/support/allocations.h"
#include "tests/support/temporary_folder.h"

namespace {

std::vector<std::pair<std::string, int>> ContentsOf(const BookText& book) {
  std::vector<std::pair<std::string, int>> contents;
  for (const BookText::Entry& entry : book.contents) contents.emplace_back(Utf::ToUtf8(entry.title), entry.offset);
  return contents;
}

/// As the reading page first opens it: made on a thread's terms, told as it grows.
BookText OpenedAsTheAppDoes(const std::string& path) {
  LoadedBook loaded;
  const std::shared_ptr<LoadedBook::Making> making = loaded.Maker();
  std::string failure;
  try {
    BookLoader::Read(path, making->book, *making);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  making->Finish(failure);
  loaded.TakeMade();
  EXPECT_EQ(loaded.Failure(), "");
  return loaded.Whole();
}

// Every book of the corpus imports, and reads whole and exact, with its own contents, as the page first opens it and
// again after a relaunch, though each packs past what the bombs' bounds once let a book unpack.
TEST(RealBooksTest, EveryBookReadsWholeWithItsContents) {
  Allocations allocations;
  for (const realbooks::Book& book : realbooks::All()) {
    SCOPED_TRACE(book.name);
    const TemporaryFolder folder;
    const std::string path = folder.Path() / "book.epub";
    Files::Write(path, book.bytes);
    fmt::print("{}: {:.1f} MB, {:.1f} MB unpacked, {:.1f} times; {} characters, {} entries\n", book.name,
               book.bytes.size() / 1e6, book.unpackedBytes / 1e6, double(book.unpackedBytes) / book.bytes.size(),
               book.text.size(), book.contents.size());

    const BookExamination examination = BookLoader::Examine(path);
    EXPECT_EQ(examination.whyUnreadable, "");
    EXPECT_EQ(examination.about.title, book.name);

    const BookText opened = OpenedAsTheAppDoes(path);
    EXPECT_TRUE(opened.text == book.text) << opened.text.size() << " characters of " << book.text.size();
    EXPECT_EQ(ContentsOf(opened), book.contents);

    allocations.Reset();
    const int64_t before = Allocations::now;
    const BookText relaunched = BookLoader::Read(path);
    EXPECT_TRUE(relaunched.text == book.text);
    EXPECT_EQ(ContentsOf(relaunched), book.contents);
#ifdef VELORIN_SANITIZED
    // Within the bombs' budget: the text that it makes, and a little room beside it.
    constexpr double kMostTexts = 1.2, kMostBesideText = 48 << 20;
    EXPECT_LT(double(Allocations::most - before), kMostBesideText + kMostTexts * double(book.text.size() * 2));
#endif
  }
}

}  // namespace
