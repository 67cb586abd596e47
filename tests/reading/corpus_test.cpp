/*
 * Reads each book that expected.json lists through BookLoader and compares its text, contents and,
 * where given, pages with the values recorded there. ContentsOf and PagesOf turn a BookText into
 * the forms compared. The second test needs no recorded values: it reads pairs of files that
 * differ in their line ends and holds one against the other.
 */
#include <build_paths.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/text/utf.h"
#include "reading/books/book_loader.h"
#include "reading/page/page_table.h"

namespace {

/// Books of our own making, in every encoding and form that the importer knows, with what each must give.
const nlohmann::json& Expected() {
  // Parsed on the first call only. Handing out a reference to a static also keeps the object alive
  // while a loop walks Expected().items().
  static const nlohmann::json expected =
      nlohmann::json::parse(std::ifstream(std::filesystem::path(VELORIN_CORPUS_FOLDER) / "expected.json"));
  return expected;
}

std::string PathOf(const std::string& file) { return (std::filesystem::path(VELORIN_CORPUS_FOLDER) / file).string(); }

using Contents = std::vector<std::pair<std::string, std::string>>;

/// Each entry's title, and the line at which it lands.
Contents ContentsOf(const BookText& text) {
  Contents contents;
  for (const Chapter& chapter : ChaptersOf(text)) {
    const std::u16string_view line = std::u16string_view(text.text).substr(chapter.offset);
    // Stops at either line end, so "水长\r\n附录" gives "水长"; a last line without an end is taken
    // whole.
    contents.emplace_back(Utf::ToUtf8(chapter.title), Utf::ToUtf8(line.substr(0, line.find_first_of(u"\r\n"))));
  }
  return contents;
}

PageTable PagesOf(const BookText& text, PageGeometry geometry) {
  return PageTable(text.text, geometry, PageBreaksOf(text));
}

TEST(CorpusTest, EveryBookImportsWithItsTextAndContents) {
  // Without this, an empty list would pass with no book checked.
  ASSERT_GT(Expected().size(), 20u);
  for (const auto& [file, book] : Expected().items()) {
    SCOPED_TRACE(file);
    const BookText text = BookLoader::Read(PathOf(file));
    EXPECT_EQ(Utf::ToUtf8(text.text), book["text"].get<std::string>());
    EXPECT_EQ(text.lacksChapters, book.value("lacksChapters", false));
    const BookExamination examination = BookLoader::Examine(PathOf(file));
    EXPECT_EQ(examination.whyUnreadable, "");

    // The entry is const, where operator[] needs a key that exists, so an optional key is asked
    // for first. An entry with contents must also have title and author; one without must have
    // headings.
    if (book.contains("contents")) {
      EXPECT_EQ(ContentsOf(text), book["contents"].get<Contents>());
      EXPECT_EQ(examination.about.title, book["title"].get<std::string>());
      EXPECT_EQ(examination.about.author, book["author"].get<std::string>());
    } else {
      // A plain text has no contents of its own: its headings serve.
      EXPECT_EQ(ContentsOf(text), book["headings"].get<Contents>());
    }
    if (book.contains("pages")) {
      const auto geometry = book["geometry"].get<std::pair<int, int>>();
      const PageTable pages = PagesOf(text, {geometry.first, geometry.second});
      std::vector<std::string> shown;
      for (int page = 0; page < pages.PageCount(); ++page) shown.push_back(Utf::ToUtf8(pages.TextOf(page)));
      EXPECT_EQ(shown, book["pages"].get<std::vector<std::string>>());
    }
  }
}

TEST(CorpusTest, TheLineEndsChangeNoPage) {
  for (const std::string name : {"story-utf-8", "story-gb18030", "story-utf-16le-bom", "program"}) {
    SCOPED_TRACE(name);
    const BookText lf = BookLoader::Read(PathOf(name + "-lf.txt")), crlf = BookLoader::Read(PathOf(name + "-crlf.txt"));
    for (const PageGeometry geometry : {PageGeometry{12, 10}, {5, 2}, {18, 16}, {7, 3, false}}) {
      const PageTable one = PagesOf(lf, geometry), other = PagesOf(crlf, geometry);
      // Stops here on a difference, since the loop below uses one count to index both tables.
      ASSERT_EQ(one.PageCount(), other.PageCount());
      EXPECT_EQ(one.CharacterCount(), other.CharacterCount());
      for (int page = 0; page < one.PageCount(); ++page) EXPECT_EQ(one.TextOf(page), other.TextOf(page)) << page;
    }
  }
}

}  // namespace
