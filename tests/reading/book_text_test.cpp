#include <gtest/gtest.h>
#include <zip.h>

#include "engine/io/files.h"
#include "reading/books/chapter_text.h"
#include "reading/books/epub_book.h"
#include "tests/support/temporary_folder.h"

using namespace std::string_literals;

namespace {

using Entries = std::map<std::string, std::string>;

Entries TwoChapters(const std::string& secondAddress = "../Text/%E4%BA%8C.xhtml") {
  return {{"META-INF/container.xml", "<container><rootfiles><rootfile full-path='OPS/a.opf'/></rootfiles></container>"},
          {"OPS/a.opf", "<opf:package><opf:manifest><opf:item id='b' href='" + secondAddress +
                            "'/><opf:item id='a' href='z.xhtml'/></opf:manifest><opf:spine><opf:itemref idref='a'/>"
                            "<opf:itemref idref='b'/></opf:spine></opf:package>"},
          {"OPS/z.xhtml", "<h1>第一章</h1><p>山</p>"},
          {"Text/二.xhtml", "第二章"}};
}

std::string Zipped(const Entries& entries) {
  const TemporaryFolder folder;
  const auto file = folder.Path() / "book";
  zip_t* zip = zip_open(file.c_str(), ZIP_CREATE, nullptr);
  for (const auto& [name, bytes] : entries)
    zip_file_add(zip, name.c_str(), zip_source_buffer(zip, bytes.data(), bytes.size(), false), ZIP_FL_ENC_UTF_8);
  zip_close(zip);
  return Files::Read(file);
}

std::u16string TextOf(const std::string& bytes) {
  EpubBook book(bytes);
  while (book.ReadChapters(1)) continue;
  return book.TakeText().text;
}

Entries Encrypting(const std::string& entry) {
  Entries entries = TwoChapters();
  entries["META-INF/encryption.xml"] = "<encryption><enc:CipherReference URI='" + entry + "'/></encryption>";
  return entries;
}

TEST(BookTextTest, EveryEncodingGivesTheSameText) {
  for (const std::string& bytes : {"中\r\n𠀀"s, "\xEF\xBB\xBF中\r\n𠀀"s, "\xD6\xD0\r\n\x95\x32\x82\x36"s,
                                   "\xFF\xFE\x2D\x4E\r\0\n\0\x40\xD8\0\xDC"s})
    EXPECT_TRUE(BookText::FromPlainText(bytes).text == u"中\r\n𠀀") << testing::PrintToString(bytes);
}

TEST(BookTextTest, RefusesWhatIsCutOffOrNoText) {
  for (const std::string& bytes : {"中\xE6\x96"s, "\xD6\xD0\xCE"s, "\xFF\xFE\x2D"s, "PK\3\4\0\0"s, "\xFF \xFF \xFF "s})
    EXPECT_THROW(BookText::FromPlainText(bytes), std::runtime_error) << testing::PrintToString(bytes);
  EXPECT_TRUE(BookText::FromPlainText("　\r\n").IsBlank());
}

TEST(BookTextTest, AChapterHasALineForEachParagraph) {
  const std::pair<const char*, const char*> cases[] = {
      {"<html><HEAD><title>名</title></HEAD><body><h1>一</h1>\n<p class='a'>甲<b>乙</b></p><p>丙<br/>丁</p>",
       "一\n甲乙\n丙\n丁\n"},
      {"<p>wrapped\n   in the source </p><p> </p>", "wrapped in the source\n"},
      {"<p>&nbsp;&nbsp;&lt;b&gt;&#x4E2D;&#25991;&amp;lt; R&D; &#0;</p>", "　<b>中文&lt; R&D; &#0;\n"},
      {"<ruby>汉<rt>hàn</rt></ruby>字<!-- <p> --><pre>a\nb</pre>", "汉字\na\nb\n"}};
  for (const auto& [html, text] : cases) EXPECT_EQ(ChapterText(html), text);
}

TEST(BookTextTest, AnEpubIsReadInSpineOrderEvenWithProtectedFonts) {
  EXPECT_TRUE(TextOf(Zipped(Encrypting("OPS/font.otf"))) == u"第一章\n山\n\n第二章\n");
}

TEST(BookTextTest, RefusesABadEpub) {
  Entries escaping = TwoChapters("../../b.xhtml");
  escaping["../b.xhtml"] = "外";
  Entries huge = TwoChapters();
  huge["OPS/z.xhtml"].assign(129 << 20, ' ');
  for (const std::string& bytes : {""s, Zipped(TwoChapters()).substr(0, 300), Zipped(TwoChapters("lost.xhtml")),
                                   Zipped(escaping), Zipped(Encrypting("OPS/z.xhtml")), Zipped(huge)})
    EXPECT_THROW(TextOf(bytes), std::runtime_error);
}

}  // namespace
