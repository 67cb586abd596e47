/*
 * Pins down the text helpers with tables of input and expected output: stripping HTML, parsing
 * numbers, breaking and shortening lines, Chinese numerals, versions and JSON cells. Most cases
 * are edges, where a helper must choose between a fallback value, an exception and leaving the
 * text alone.
 */
#include <gtest/gtest.h>

#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "util/json_utils.h"
#include "util/string_helper.h"
#include "util/string_utils.h"
#include "widgets/runtime_tool_display.h"

using namespace StringUtils;

TEST(StringUtilsTest, OnlyMarkupLeavesAChapter) {
  // Styles, scripts, objects and closed comments go with their contents, while an unclosed comment
  // loses just its opener. A pair of hard spaces becomes one ideographic space, other entities
  // stay, and a lone less-than sign is plain text.
  const std::pair<const char*, const char*> kCases[] = {
      {"<style>a{}</style>甲<STYLE type='x'>b{}</Style>乙", "甲乙"},
      {"甲<!-- <b>\n注 -->乙\n丙", "甲乙\n丙"},
      {"甲<!-- never closed\n乙", "甲\n乙"},
      {"<script src='a'/>甲<script>if (a<b) c()</script>乙", "甲乙"},
      {"<object>\n<param/>替</object>甲", "甲"},
      {" <p\nclass='a'>a&nbsp;&nbsp;b&amp;</p>\n", "a\u3000b&amp;"},
      {"well-known: 1 < 2", "well-known: 1 < 2"},
  };
  for (const auto& [html, plain] : kCases) EXPECT_EQ(noHtml(html), plain);
}

TEST(StringUtilsTest, AMillionCharactersOfUnclosedMarkupAreStripped) {
  for (const std::string_view opener : {"<style>", "<!--\n", "<script>"}) {
    // About 143,000 style openers, none closed. A search for the end from each of them would make
    // the time quadratic.
    std::string html;
    while (html.size() < 1'000'000) html += opener;
    EXPECT_EQ(noHtml(html + "完"), "完");
  }
}

TEST(StringUtilsTest, TagsAreRemovedByName) {
  // The div and font tags go but their contents stay; the comment and the script go whole, and
  // paragraphs are kept.
  EXPECT_EQ(StringHelper::RemoveTag("<div id='a'><p>甲<font>乙</font></p><!-- 注 --><script>\nf()</script></div>"),
            "<p>甲乙</p>");
  EXPECT_EQ(StringHelper::RemoveJScriptTag("<script>a</script>甲<script>b</script>"), "甲");
}

TEST(StringUtilsTest, ParsersTellAnEmptyTextFromABadOne) {
  EXPECT_EQ(StringToInt(""), -1);
  EXPECT_EQ(StringToInt("4x"), 0);
  EXPECT_EQ(StringToInt(" 42 "), 42);
  EXPECT_EQ(StringToUInt("-1"), 0);
  // One past the largest 32-bit value gives 0 instead of wrapping.
  EXPECT_EQ(StringToUInt("4294967296"), 0);
  EXPECT_EQ(StringToULong("+18446744073709551614"), UINT64_MAX - 1);
  EXPECT_EQ(Base64StringToInt(IntToBase64String(-7)), -7);
  EXPECT_EQ(Base64StringToInt("?"), 0);
}

TEST(StringUtilsTest, TextsAreFilledBrokenAndShortened) {
  // Placeholder ten must not be read as placeholder one followed by a zero, which would give
  // "a-a0".
  EXPECT_EQ(FormatString("%1-%10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), "a-j");
  EXPECT_EQ(StringUtility::BreakLongString("一二三四", 3), "一二\n三四");
  EXPECT_EQ(StringUtility::BreakLongString("a😀b", 1), "a😀\nb");
  EXPECT_EQ(MiscUtils::ReduceStringToLength("一二三ab", 6), "一二...");
  EXPECT_EQ(RuntimeTool::GetxxxString("13812345678"), "13*******78");
}

TEST(MiscUtilsTest, NumbersAndVersions) {
  const std::pair<int, const char*> kNumerals[] = {
      {10, "十"}, {110, "一百一十"}, {1001, "一千零一"}, {20300, "二万零三百"}};
  for (const auto& [number, numeral] : kNumerals) EXPECT_EQ(MiscUtils::NumToString(number), numeral);
  EXPECT_EQ(RuntimeTool::NumberToChinese(12) + RuntimeTool::NumberToChinese(0), "一十二零");
  // As a float, 0.1 is slightly more than 0.1, and a strict ceiling would make it 0.2. Negative
  // values round away from zero.
  EXPECT_DOUBLE_EQ(RuntimeTool::RoundUp(0.1f, 1), 0.1);
  EXPECT_DOUBLE_EQ(RuntimeTool::RoundUp(-1.25f, 1), -1.3);
  // Parts compare as numbers, so 10 is above 9. Versions with different numbers of parts are
  // refused.
  EXPECT_EQ(MiscUtils::CheckVersion("1.10.0", "1.9.9"), 1);
  EXPECT_THROW(MiscUtils::CheckVersion("1.0", "1.0.0"), std::invalid_argument);
}

TEST(JsonUtilsTest, CellsAreReadByTheirTextForm) {
  const Json table = Json::parse(R"([{"id": 5, "n": "12 "}, {"id": "5", "n": 1.5}, {"id": null, "n": 3.0}, 7])");
  EXPECT_EQ(MiscUtils::MathJsonByIndex(table, "5", 0, true).size(), 2);
  EXPECT_TRUE(MiscUtils::MathJsonByIndex(table, "6", 0, true).is_null());
  // Text is trimmed and 3.0 counts as whole; 1.5 and a row that is no object give the default.
  for (int row = 0; const int expected : {12, -1, 3, -1}) EXPECT_EQ(TryGetInt(table[row++], "n", -1), expected);
}
