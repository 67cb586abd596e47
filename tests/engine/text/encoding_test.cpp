#include "engine/text/encoding.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(EncodingTest, AFileIsReadInTheEncodingThatItShows) {
  const std::pair<std::string_view, std::u16string_view> kCases[] = {
      {"", u""},
      {"中a😀", u"中a😀"},
      {"\xEF\xBB\xBF中", u"中"},
      {"中\xE6\x96", u"中\uFFFD"},
      {"\xFF\xFE\x00\x4E"sv, u"一"},
      {"\xFE\xFF\x4E\x2D", u"中"},
      {"\xFF\xFE\0\0\x00\xF6\x01\0"sv, u"😀"},
      {"\0\0\xFE\xFF\0\0\x4E\x2D"sv, u"中"},
      {"\xD6\xD0\xCE\xC4\r\n", u"中文\r\n"},
      {"\xD6\xD0\x94\x39\xFC\x36", u"中😀"},
  };
  for (const auto& [bytes, text] : kCases) EXPECT_EQ(DecodeText(bytes), text);
}

TEST(EncodingTest, BytesThatDecodeToMoreUnitsThanExpectedAreDecodedWhole) {
  EXPECT_EQ(DecodeText(std::string(1000, '\x80'), Encoding::Utf8), std::u16string(1000, u'\uFFFD'));
  EXPECT_EQ(DecodeText(std::string(1000, '\xFF'), Encoding::Gb18030), std::u16string(1000, u'\uFFFD'));
}
