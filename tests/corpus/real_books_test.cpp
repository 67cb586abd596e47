#include "tests/corpus/real_books.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/io/files.h"
#include "engine/io/too_large.h"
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
#ifdef VELORIN_SANITIZED
  Allocations allocations;
#endif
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

#ifdef VELORIN_SANITIZED
    allocations.Reset();
    const int64_t before = Allocations::now;
#endif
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

namespace {

// A book that a bound stops after its first part has opened keeps what was read, with its contents, and says that it
// stopped for its size: sixty ordinary chapters, then one of bare markup, far more than any text pays for.
TEST(RealBooksTest, ABookStoppedByABoundKeepsWhatWasReadWithItsContents) {
  std::vector<bombs::RawEntry> entries = {{"META-INF/container.xml", bombs::kContainer}};
  std::string manifest = "<item id='nav' href='nav.xhtml' properties='nav'/>", spine, nav;
  std::u16string text;
  std::vector<std::pair<std::string, int>> contents;
  for (int chapter = 1; chapter <= 61; ++chapter) {
    manifest += Format("<item id='c{0}' href='c{0}.xhtml'/>", chapter);
    spine += Format("<itemref idref='c{0}'/>", chapter);
    nav += Format("<li><a href='c{0}.xhtml'>第{0}章</a></li>", chapter);
    if (chapter == 61) {
      entries.push_back(
          {.name = "c61.xhtml", .packed = bombs::Deflated("<html><body>", "<b></b>", 20 << 20, "</body></html>")});
      continue;
    }
    const std::string prose = realbooks::Prose(chapter, 2000);
    entries.push_back({Format("c{0}.xhtml", chapter),
                       Format("<html><body><h1>第{0}章</h1><p>{1}</p></body></html>", chapter, prose)});
    if (!text.empty()) text += u'\n';
    contents.emplace_back(Format("第{0}章", chapter), int(text.size()));
    text += Utf::ToUtf16(Format("第{0}章\n{1}\n", chapter, prose));
  }
  entries.push_back({"nav.xhtml", "<html><body><nav epub:type='toc'><ol>" + nav + "</ol></nav></body></html>"});
  entries.push_back({"a.opf", "<package><metadata><dc:title>后面太大</dc:title></metadata><manifest>" + manifest +
                                  "</manifest><spine>" + spine + "</spine></package>"});
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "book.epub";
  Files::Write(path, bombs::RawZip(entries));

  EXPECT_EQ(BookLoader::Examine(path).whyUnreadable, "");
  LoadedBook loaded;
  std::string failure;
  bool isTooLarge = false;
  try {
    BookLoader::Read(path, loaded.Maker()->book, *loaded.Maker());
  } catch (const TooLarge& error) {
    failure = error.what();
    isTooLarge = true;
  }
  loaded.Maker()->Finish(failure, isTooLarge);
  loaded.TakeMade();
  EXPECT_TRUE(loaded.IsTooLarge()) << failure;
  // What was told as made ends at a line's end, within the last chapter read.
  EXPECT_TRUE(text.starts_with(loaded.Whole().text));
  EXPECT_GT(loaded.Whole().text.size(), text.size() - 4000);
  std::erase_if(contents, [&](const auto& entry) { return size_t(entry.second) >= loaded.Whole().text.size(); });
  EXPECT_EQ(ContentsOf(loaded.Whole()), contents);
  EXPECT_TRUE(loaded.Whole().lacksChapters);
}

}  // namespace

namespace {

// As the book grows, its own contents are placed as their chapters are made, and what is placed stays as it will be
// when the book is whole: the pages that they part are cut once, and their numbers never move.
TEST(RealBooksTest, TheContentsOfAGrowingBookArePlacedAsItsChaptersAreMade) {
  realbooks::Maker maker("长书");
  for (int chapter = 1; chapter <= 300; ++chapter) {
    std::vector<realbooks::Maker::Line> lines;
    for (int paragraph = 0; paragraph < 20; ++paragraph) {
      const std::string prose = realbooks::Prose(chapter * 100 + paragraph, 200);
      lines.push_back({"<p>" + prose + "</p>", prose});
    }
    maker.Chapter(Format("第{0}章", chapter), lines);
  }
  const realbooks::Book book = maker.Finish();
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "book.epub";
  Files::Write(path, book.bytes);

  LoadedBook loaded;
  std::thread making([&] {
    BookLoader::Read(path, loaded.Maker()->book, *loaded.Maker());
    loaded.Maker()->Finish();
  });
  std::vector<size_t> seen;
  while (!loaded.IsWhole()) {
    loaded.TakeMade();
    if (loaded.IsWhole()) break;
    const std::span<const BookText::Entry> placed = loaded.Contents();
    ASSERT_LE(placed.size(), book.contents.size());
    for (size_t i = 0; i < placed.size(); ++i) {
      ASSERT_EQ(Utf::ToUtf8(placed[i].title), book.contents[i].first);
      ASSERT_EQ(placed[i].offset, book.contents[i].second);
    }
    if (seen.empty() || seen.back() != placed.size()) seen.push_back(placed.size());
  }
  making.join();
  EXPECT_EQ(ContentsOf(loaded.Whole()), book.contents);
  // It was seen growing.
  EXPECT_GT(seen.size(), 2u);
}

}  // namespace

namespace {

// A book of 200 MB unpacked, past what a book could once unpack in all, reads whole with its contents.
TEST(RealBooksTest, ABookOf200MegabytesReadsWhole) {
  const realbooks::Book book = realbooks::Longest();
  fmt::print("{}: {:.1f} MB, {:.1f} MB unpacked; {} characters\n", book.name, book.bytes.size() / 1e6,
             book.unpackedBytes / 1e6, book.units);
  ASSERT_GT(book.unpackedBytes, 200e6);
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "book.epub";
  Files::Write(path, book.bytes);
  EXPECT_EQ(BookLoader::Examine(path).whyUnreadable, "");
  const BookText opened = OpenedAsTheAppDoes(path);
  EXPECT_EQ(opened.text.size(), book.units);
  EXPECT_EQ(realbooks::HashOf(opened.text), book.hash);
  EXPECT_EQ(ContentsOf(opened), book.contents);
}

}  // namespace
