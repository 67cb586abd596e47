/*
 * Checks how Tables finds the Chinese text of an id in languageconfig.json, first with rows
 * written to a temporary folder, then with the real content.
 */
#include "server/core/content.h"

#include <build_paths.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temporary_folder.h"

namespace server {
namespace {

class TextsTest : public ::testing::Test {
 protected:
  void WriteTexts(const std::string& json) { std::ofstream(folder.Path() / "languageconfig.json") << json; }

  // Declared before tables, which is built from its path and is destroyed before the folder.
  TemporaryFolder folder;
  Tables tables{folder.Path()};
};

TEST_F(TextsTest, FindsTheChineseOfEachIdAsTheFirstRowWithItHasIt) {
  WriteTexts(R"([
      {"Id": "7", "English": "Seven", "ChineseSimplified": "七"},
      {"Id": 8, "Notes": {"ChineseSimplified": "不是这个", "Id": 9}, "ChineseSimplified": "八", "Tags": ["x", 1]},
      {"Id": "7", "ChineseSimplified": "又是七"},
      {"Id": 10, "English": "Ten"},
      {"Id": "eleven", "ChineseSimplified": "十一"},
      {"ChineseSimplified": "没有编号", "Id": 12}])");
  const std::pair<const char*, const char*> cases[] = {
      {"7", "七"}, {"8", "八"}, {"9", "9"}, {"10", "10"}, {"eleven", "eleven"}, {"12", "12"}, {"", ""}, {"13", "13"},
  };
  // An id without a usable text comes back as it is. That holds for 9, which stands only inside a
  // nested object, and for 12, whose text comes before its Id; of the two rows with 7 the first
  // wins.
  for (const auto& [id, text] : cases) EXPECT_EQ(tables.ChineseText(id), text) << id;
}

TEST_F(TextsTest, ADamagedOrMissingTableIsAnError) {
  EXPECT_THROW(tables.ChineseText("7"), std::runtime_error);
  WriteTexts(R"([{"Id": 7, "ChineseSimplified": "七"})");
  EXPECT_THROW(tables.ChineseText("7"), std::runtime_error);
  WriteTexts(R"([{"Id": 7, "ChineseSimplified": "七"}])");
  EXPECT_EQ(tables.ChineseText("7"), "七") << "a table that failed to read is read again";
}

TEST(ContentTextsTest, TheContentsTextsAreRead) {
  Tables tables(VELORIN_CONTENT_FOLDER "/tables");
  EXPECT_EQ(tables.ChineseText("10000000000"), "确定");
}

}  // namespace
}  // namespace server
