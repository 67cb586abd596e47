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
  static const nlohmann::json expected =
      nlohmann::json::parse(std::ifstream(std::filesystem::path(VELORIN_CORPUS_FOLDER) / "expected.json"));
  return expected;
}

std::string PathOf(const std::string& file) { return (std::filesystem::path(VELORIN_CORPUS_FOLDER) / file).string(); }

TEST(CorpusTest, EveryBookImportsWithItsTextAndContents) {
  ASSERT_GT(Expected().size(), 20u);
  for (const auto& [file, book] : Expected().items()) {
    SCOPED_TRACE(file);
    const BookText text = BookLoader::Read(PathOf(file));
    EXPECT_EQ(Utf::ToUtf8(text.text), book["text"].get<std::string>());
    EXPECT_EQ(text.lacksChapters, book.value("lacksChapters", false));
    EXPECT_EQ(BookLoader::WhyUnreadable(PathOf(file)), "");

    std::vector<std::pair<std::string, std::string>> contents;
    for (const Chapter& chapter : ChaptersOf(text)) {
      const std::u16string_view line = std::u16string_view(text.text).substr(chapter.offset);
      contents.emplace_back(Utf::ToUtf8(chapter.title), Utf::ToUtf8(line.substr(0, line.find_first_of(u"\r\n"))));
    }
    if (book.contains("contents")) {
      EXPECT_EQ(contents, (book["contents"].get<std::vector<std::pair<std::string, std::string>>>()));
      const Books::About about = BookLoader::Describe(PathOf(file));
      EXPECT_EQ(about.title, book["title"].get<std::string>());
      EXPECT_EQ(about.author, book["author"].get<std::string>());
    } else {
      // A plain text has no contents of its own: its headings serve.
      EXPECT_EQ(contents, (std::vector<std::pair<std::string, std::string>>{{"第一章 上山", "第一章 上山"},
                                                                            {"第二章 来信", "第二章 来信"}}));
    }
  }
}

}  // namespace
