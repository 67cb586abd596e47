#include "engine/text/encoding.h"

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "tests/support/temporary_folder.h"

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
  const TemporaryFolder folder;
  for (const auto& [bytes, text] : kCases) {
    EXPECT_EQ(DecodeText(bytes), text);
    Files::Write(folder.Path() / "book", std::string(bytes));
    EXPECT_EQ(DecodeFile(folder.Path() / "book"), text) << testing::PrintToString(bytes);
  }
}

TEST(EncodingTest, AFileReadPieceByPieceGivesTheTextOfAllOfIt) {
  // Big enough for characters of every length to straddle the pieces that the file is read in, and to make a stray
  // byte at the very end tell UTF-8 from GB18030.
  std::string utf8, gb18030;
  for (int i = 0; i < 1'500'000; ++i) {
    utf8 += i % 7 ? "中" : "a😀";
    gb18030 += i % 7 ? "\xD6\xD0" : "a\x94\x39\xFC\x36";
  }
  // A file of a power of two bytes ends where a piece does, and its last character is cut there all the same; a
  // byte-order mark where a piece begins, past the file's start, is text.
  const std::string cutAtAPiecesEnd = std::string((4 << 20) - 2, 'a') + "\xE6\x96";
  const std::string markAtAPiecesStart = std::string(4 << 20, 'a') + "\xEF\xBB\xBF" + "b";
  const TemporaryFolder folder;
  for (const std::string& bytes :
       {utf8, gb18030, utf8 + "\xD6\xD0", std::string("\xFF\xFE") + std::string(9'000'001, 'a'), cutAtAPiecesEnd,
        markAtAPiecesStart}) {
    Files::Write(folder.Path() / "book", bytes);
    EXPECT_TRUE(DecodeFile(folder.Path() / "book") == DecodeText(bytes)) << bytes.size();
  }
}

TEST(EncodingTest, AFileDecodedIntoTheRoomOfItsTextWritesNothingPastIt) {
  // GB18030 takes two bytes a character, so half the room that the text takes stays unfilled: it must cost no memory.
  std::string bytes;
  for (int i = 0; i < 1'500'000; ++i) bytes += i % 100 ? "\xD6\xD0" : "\r\n";
  const TemporaryFolder folder;
  Files::Write(folder.Path() / "book", bytes);
  // A text whose storage is marked, and big enough to be the room itself.
  const size_t room = bytes.size() + 1024;
  std::u16string text(room, u'#');
  const char16_t* const storage = text.data();
  DecodeFile(folder.Path() / "book", text, {});
  ASSERT_EQ(text.data(), storage);
  EXPECT_TRUE(text == DecodeText(bytes));
  const std::u16string_view past(storage + text.size() + 1, room - text.size() - 1);
  EXPECT_EQ(past.find_first_not_of(u'#'), past.npos) << "written " << past.find_first_not_of(u'#') << " past the end";
}

TEST(EncodingTest, BytesThatDecodeToMoreUnitsThanExpectedAreDecodedWhole) {
  EXPECT_EQ(DecodeText(std::string(1000, '\x80'), Encoding::Utf8), std::u16string(1000, u'\uFFFD'));
  EXPECT_EQ(DecodeText(std::string(1000, '\xFF'), Encoding::Gb18030), std::u16string(1000, u'\uFFFD'));
}
