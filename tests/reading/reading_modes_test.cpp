#include <gtest/gtest.h>

#include "engine/text/regex.h"
#include "reading/detail/reader_detail_node.h"
#include "reading/modes/reading_book.h"

namespace {

TEST(ReadingModesTest, TheEstimateIsInMinutesBelowHalfAnHour) {
  const auto line = [](float slider, int characters) {
    return Regex("<[^>]*>").Replace(ReaderDetailNode::SpeedLine(slider, characters), "");
  };
  EXPECT_EQ(line(45.7f, 0), "450字/分钟");
  EXPECT_EQ(line(60, 9000), "600字/分钟 | 用时15分钟");
  EXPECT_EQ(line(60, 30000), "600字/分钟 | 用时1小时");
}

TEST(ReadingModesTest, AnArticleIsCutIntoPagesThatAreNeverEmpty) {
  using Pages = std::vector<std::u16string>;
  EXPECT_TRUE(ReadingBook::GetStingContent(u"一二三四五\r\n六\n七八九十", 3, 3) ==
              (Pages{u"一二三四五\n六", u"七八九十\n"}));
  EXPECT_TRUE(ReadingBook::GetStingContent(u"𠀀一", 0, 0) == (Pages{u"𠀀", u"一"}));
  EXPECT_TRUE(ReadingBook::GetStingContent(u"\r\n", 3, 3).empty());
}

}  // namespace
