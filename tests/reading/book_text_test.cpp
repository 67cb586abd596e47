#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <fstream>

#include "engine/io/files.h"
#include "engine/io/too_large.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "reading/books/book_loader.h"
#include "reading/books/chapter_text.h"
#include "reading/books/epub_book.h"
#include "reading/books/loaded_book.h"
#include "tests/support/allocations.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/zip_file.h"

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
  WriteZip(file, entries);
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
  // UTF-16 without its mark is known by its zero bytes.
  for (const std::string& bytes :
       {"\x2D\x4E\r\0\n\0\x87\x65\r\0\n\0\x40\xD8\0\xDC"s, "\x4E\x2D\0\r\0\n\x65\x87\0\r\0\n\xD8\x40\xDC\0"s})
    EXPECT_TRUE(BookText::FromPlainText(bytes).text == u"中\r\n文\r\n𠀀") << testing::PrintToString(bytes);
}

/// The text in an encoding that ICU names.
std::string Encoded(const char* encoding, std::u16string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUConverterPointer converter(ucnv_open(encoding, &status));
  std::string bytes(text.size() * 4, '\0');
  bytes.resize(ucnv_fromUChars(converter.getAlias(), bytes.data(), static_cast<int32_t>(bytes.size()), text.data(),
                               static_cast<int32_t>(text.size()), &status));
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  return bytes;
}

const std::u16string kTraditional =
    u"考手。從前有一座山，山裏有一座廟，廟裏有個老和尚在給小和尚講故事。\r\n"
    u"他說：「我們這裡的學生每天讀書，體會書中的道理。」";
const std::u16string kSimplified =
    u"考手。从前有一座山，山里有一座庙，庙里有个老和尚在给小和尚讲故事。\r\n"
    u"他说：“我们这里的学生每天读书，体会书中的道理。”";
const std::pair<const char*, const std::u16string&> kChineseEncodings[] = {
    {"Big5", kTraditional}, {"GB18030", kTraditional}, {"GB18030", kSimplified}};

TEST(BookTextTest, Big5IsToldFromGb18030ByItsCharacters) {
  for (const auto& [encoding, whole] : kChineseEncodings) {
    // A text of one line too, or of a few words.
    for (const std::u16string& text : {whole, whole.substr(0, whole.find(u'\r')), whole.substr(3, 8)}) {
      const std::string bytes = Encoded(encoding, text);
      EXPECT_TRUE(BookText::FromPlainText(bytes).text == text) << encoding << " " << text.size();
      const TemporaryFolder folder;
      Files::Write(folder.Path() / "book.txt", bytes);
      EXPECT_TRUE(BookText::FromPlainTextFile(folder.Path() / "book.txt").text == text)
          << encoding << " " << text.size();
    }
  }
}

// A chapter that says nothing of its encoding is told as a plain text is, whether it is short or long enough to be
// decoded beside its making.
TEST(BookTextTest, AChapterInAnEpubIsToldBig5OrGb18030AsAPlainTextIs) {
  for (const auto& [encoding, text] : kChineseEncodings) {
    for (const int paragraphs : {1, 30'000}) {
      std::u16string html = u"<html><body>";
      for (int i = 0; i < paragraphs; ++i) html += u"<p>" + text.substr(0, text.find(u'\r')) + u"</p>";
      Entries book = TwoChapters();
      book["OPS/z.xhtml"] = Encoded(encoding, html + u"</body></html>");
      const std::u16string read = TextOf(Zipped(book));
      EXPECT_TRUE(read.starts_with(text.substr(0, text.find(u'\r')) + u'\n')) << encoding << " " << paragraphs;
    }
  }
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
      // A no-break space stands, between two Chinese characters too.
      {"<p>甲&nbsp;乙</p>", "甲\u00A0乙\n"},
      {"<p>&nbsp;&nbsp;&lt;b&gt;&#x4E2D;&#25991;&amp;lt; R&D; &#0;</p>", "　<b>中文&lt; R&D; &#0;\n"},
      {"<ruby>汉<rt>hàn</rt></ruby>字<!-- <p> --><pre>a\nb</pre>", "汉字\na\nb\n"},
      // A drawing's name and description tell of it, and are not shown.
      {"<svg:svg><svg:title>封面</svg:title><desc>一座山</desc><svg:text>山</svg:text></svg:svg>", "山\n"}};
  for (const auto& [html, text] : cases) EXPECT_EQ(Utf::ToUtf8(ChapterText::Of(Utf::ToUtf16(html)).text), text);
}

// A chapter's own DTD declares entities that its text uses; what they write is never more than the chapter holds,
// however they nest.
TEST(BookTextTest, AChapterReadsTheEntitiesThatItsDoctypeDeclares) {
  const char* doctype =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\" "
      "[<!ENTITY nbsp \"&#160;\"><!-- ] --><!ENTITY author \"鲁迅\"><!ENTITY % skipped \"x\"><!ENTITY both "
      "'&author;与&amp;他'>]>";
  EXPECT_EQ(Utf::ToUtf8(ChapterText::Of(Utf::ToUtf16(std::string(doctype) +
                                                     "<html><body><p>作者&author;</p><p>&both;&unknown;</p>"
                                                     "</body></html>"))
                            .text),
            "作者鲁迅\n鲁迅与&他&unknown;\n");

  std::string laughs = "<!DOCTYPE html [<!ENTITY l0 \"哈哈哈哈哈哈哈哈哈哈\">";
  for (int level = 1; level <= 9; ++level) {
    laughs += "<!ENTITY l" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) laughs += "&l" + std::to_string(level - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><p>";
  for (int i = 0; i < 1000; ++i) laughs += "&l9;";
  EXPECT_THROW(ChapterText::Of(Utf::ToUtf16(laughs + "</p>")), TooLarge);
}

// An entity that the chapter uses more often than its own writing pays for is still expanded, each time.
TEST(BookTextTest, AnEntityUsedOftenIsExpandedEachTime) {
  const std::string motto = "千里之行，始于足下。不积跬步，无以至千里；不积小流，无以成江海。骐骥一跃，不能十步。";
  std::string html = "<!DOCTYPE html [<!ENTITY motto \"" + motto + "\"><!ENTITY a \"甲乙丙\">]><body>", expected;
  for (int i = 0; i < 30; ++i) html += "<p>&motto;</p>", expected += motto + "\n";
  html += "<p>";
  for (int i = 0; i < 1000; ++i) html += "&a;", expected += "甲乙丙";
  EXPECT_EQ(Utf::ToUtf8(ChapterText::Of(Utf::ToUtf16(html + "</p></body>")).text), expected + "\n");
}

TEST(BookTextTest, AChapterReadAPieceAtATimeReadsAsAWholeOne) {
  // Each construct is cut between two pieces somewhere; an unclosed one must still look to the document's end.
  const char* documents[] = {
      "<p class='a>b'>甲&nbsp;&nbsp;乙&lt;丙&#x4E2D;</p><!-- <p>x</p> --><p id=z>丁</p><![CDATA[a&amp;b]]>",
      "<head><title>t</title></head><style>p{}</STYLE>戊<script>var a = '</p>';</script><pre>a\nb</pre>",
      "前<!-- never closed\n后<p>x<style>hidden",
      "<p a=\"1>2<br/>3</p><x",
      "<td>a<td>b</td></tr>&#12345",
      "<!doctype html [<!ENTITY a '甲'><!ENTITY bb \"乙&a;\">]><p>&a;&bb;</p>",
      "<!DOCTYPE x [<!ENTITY a 'b"};
  for (const std::string html : documents) {
    const std::u16string units = Utf::ToUtf16(html);
    const ChapterText whole = ChapterText::Of(units);
    for (const size_t piece : {1, 2, 3, 5}) {
      std::u16string text = u"前一章\n";
      size_t given = 0;
      ChapterText::Bounds bounds;
      const ChapterText::Anchors anchors = ChapterText::Append(
          [&](std::u16string& window) {
            if (given >= units.size()) return false;
            window += units.substr(given, piece);
            given += piece;
            return true;
          },
          text, bounds);
      EXPECT_EQ(Utf::ToUtf8(text), "前一章\n" + Utf::ToUtf8(whole.text)) << html << " by " << piece;
      EXPECT_EQ(anchors, whole.anchors) << html << " by " << piece;
    }
  }
}

TEST(BookTextTest, AnEpubIsReadInSpineOrderEvenWithProtectedFonts) {
  EXPECT_TRUE(TextOf(Zipped(Encrypting("OPS/font.otf"))) == u"第一章\n山\n\n第二章\n");
}

TEST(BookTextTest, RefusesABadEpub) {
  Entries escaping = TwoChapters("../../b.xhtml");
  escaping["../b.xhtml"] = "外";
  Entries huge = TwoChapters();
  huge["OPS/z.xhtml"].assign(129 << 20, ' ');
  for (const std::string& bytes :
       {""s, Zipped(TwoChapters()).substr(0, 300), Zipped(escaping), Zipped(Encrypting("OPS/z.xhtml")), Zipped(huge)})
    EXPECT_THROW(TextOf(bytes), std::runtime_error);
}

BookText WholeBook(const Entries& entries) {
  EpubBook book(Zipped(entries));
  while (book.ReadChapters(1)) continue;
  return book.TakeText();
}

// The app's copy of a book cut short, or written over, while the book is being read: the reading fails, said so, at
// any stage, and the app goes on.
TEST(BookTextTest, AFileCutShortWhileItIsReadIsDamagedNotAFault) {
  Entries entries = TwoChapters();
  std::string manifest, spine;
  for (int i = 0; i < 40; ++i) {
    std::string text;
    for (int j = 0; j < 3000; ++j) text += std::to_string(j * (i + 1) * 7919 % 100003) + " ";
    entries[Format("OPS/c{0}.xhtml", i)] = "<p>" + text + "</p>";
    manifest += Format("<item id='c{0}' href='c{0}.xhtml'/>", i);
    spine += Format("<itemref idref='c{0}'/>", i);
  }
  entries["OPS/a.opf"] = "<package><manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>";
  const std::string bytes = Zipped(entries);
  const TemporaryFolder folder;
  const auto path = folder.Path() / "book.epub";
  for (const int chaptersBefore : {0, 1, 20}) {
    for (const size_t cut : {size_t{0}, size_t{4096}, bytes.size() / 2}) {
      for (const bool isWrittenOver : {false, true}) {
        SCOPED_TRACE(
            Format("{0} chapters, then {1} at {2}", chaptersBefore, isWrittenOver ? "written over" : "cut", cut));
        Files::Write(path, bytes);
        EpubBook book(std::make_unique<const MappedFile>(path));
        book.ReadChapters(chaptersBefore);
        {
          // In place, as another program would: not replaced in one step.
          std::ofstream file(path, std::ios::binary | std::ios::in | std::ios::out);
          if (isWrittenOver) {
            file.seekp(std::streamoff(cut));
            file << std::string(bytes.size() - cut, 'x');
          }
        }
        if (!isWrittenOver) std::filesystem::resize_file(path, cut);
        EXPECT_THROW(while (book.ReadChapters(5)) continue, std::runtime_error);
      }
    }
  }
}

TEST(BookTextTest, ALostChapterIsLeftOutAndSaidSo) {
  const BookText book = WholeBook(TwoChapters("lost.xhtml"));
  EXPECT_TRUE(book.text == u"第一章\n山\n");
  EXPECT_TRUE(book.lacksChapters);
  EXPECT_FALSE(WholeBook(TwoChapters()).lacksChapters);
}

TEST(BookTextTest, AChapterThatIsUtf8OnlyAtFirstIsReadAsGb18030) {
  // Past the first piece that the archive unpacks, a byte that no UTF-8 has, in a short chapter and in a long one,
  // which is decoded beside its making.
  Entries entries = TwoChapters();
  for (const size_t length : {100'000, 1'200'000}) {
    const std::string start(length, 'a');
    entries["OPS/z.xhtml"] = "<p>" + start + "\xD6\xD0</p>";
    EXPECT_TRUE(WholeBook(entries).text == Utf::ToUtf16(start) + u"中\n\n第二章\n") << length;
  }
  entries["OPS/z.xhtml"] = "<p>\xE4\xB8\xAD\0</p>"s;
  EXPECT_THROW(WholeBook(entries), std::runtime_error);
}

/// What the reading page would read of a book while it grows, after each piece that is made.
struct GrowthRecord : TextGrowth {
  void Made(const std::u16string& text, size_t made, double share) override {
    book.Maker()->Made(text, made, share);
    book.TakeMade();
    seen.emplace_back(book.Text());
    EXPECT_GE(share, 0);
    EXPECT_LE(share, 1);
  }
  void CutBack(std::u16string& text, size_t units) override { book.Maker()->CutBack(text, units); }
  /// Ends the book, and checks that what was seen of it grew without ever changing.
  void Finish(const std::u16string& final, bool isMadeAgain = false) {
    book.Maker()->Finish();
    ASSERT_TRUE(book.TakeMade());
    ASSERT_TRUE(book.IsWhole());
    EXPECT_TRUE(book.Text() == final);
    EXPECT_GT(std::ranges::count_if(seen, [](const auto& text) { return !text.empty(); }), 1);
    for (size_t i = 1; i < seen.size(); ++i) ASSERT_TRUE(seen[i].starts_with(seen[i - 1])) << i;
    if (!isMadeAgain) EXPECT_TRUE(final.starts_with(seen.back()));
  }

  LoadedBook book;
  std::vector<std::u16string> seen;
};

TEST(BookTextTest, ABookReadWhileItGrowsNeverChangesWhatWasMade) {
  // A short chapter, and a long one that is decoded beside its making, in lines of a paragraph each.
  Entries entries = TwoChapters();
  std::string paragraphs;
  for (int line = 0; paragraphs.size() < (3 << 20); ++line)
    paragraphs += "<p>第" + std::to_string(line) + "段  话 </p>";
  entries["Text/二.xhtml"] = "<h1 id='top'>第二章</h1>" + paragraphs;
  GrowthRecord epub;
  EpubBook growing(Zipped(entries), epub.book.Maker()->book, &epub);
  growing.ReadChapters(INT_MAX);
  growing.PlaceContents();
  epub.Finish(WholeBook(entries).text);

  // A chapter taken for UTF-8 that turns out to be GB18030 past what was shown is made again in a room of its own.
  std::string latin;
  for (int line = 0; latin.size() < (3 << 20); ++line) latin += "<p>line " + std::to_string(line) + "</p>";
  entries["Text/二.xhtml"] = latin + "<p>\xD6\xD0</p>";
  GrowthRecord guessed;
  EpubBook again(Zipped(entries), guessed.book.Maker()->book, &guessed);
  again.ReadChapters(INT_MAX);
  again.PlaceContents();
  guessed.Finish(WholeBook(entries).text, true);
  EXPECT_TRUE(guessed.book.Text().ends_with(u"中\n"));

  // A plain text, a piece of the file at a time.
  const TemporaryFolder folder;
  const auto file = folder.Path() / "book.txt";
  Files::Write(file, Utf::ToUtf8(std::u16string(3 << 20, u'字') + u"\n第二章\n"));
  GrowthRecord txt;
  BookText::FromPlainTextFile(file, txt.book.Maker()->book, txt);
  txt.Finish(BookText::FromPlainTextFile(file).text);
}

/// A book of three chapters, the second a page drawn in SVG, with whichever lists of contents are given.
Entries ThreeChapters(const std::string& manifestExtra, const std::string& spineAttributes) {
  return {{"META-INF/container.xml", "<container><rootfiles><rootfile full-path='OPS/a.opf'/></rootfiles></container>"},
          {"OPS/a.opf",
           "<package><manifest><item id='a' href='一.xhtml'/><item id='b' href='svg/二.svg' "
           "media-type='image/svg+xml'/><item id='c' href='三.xhtml'/><item id='p' href='p.png' "
           "media-type='image/png'/>" +
               manifestExtra + "</manifest><spine " + spineAttributes +
               "><itemref idref='a'/><itemref idref='b'/><itemref idref='p'/><itemref idref='c'/></spine>"
               "</package>"},
          {"OPS/一.xhtml", "<p>序言</p><p>写在前面</p>"},
          {"OPS/svg/二.svg", "<svg><text>第一章 山</text><text>山高</text></svg>"},
          {"OPS/三.xhtml", "<h2>第二章 水</h2><p>水长</p><h2 id='x'>附录</h2><p>表</p>"},
          {"OPS/nav.xhtml",
           "<html><body><nav epub:type='landmarks'><ol><li><a href='三.xhtml'>别处</a></li></ol></nav>"
           "<nav epub:type='toc'><ol><li><a href='%E4%B8%80.xhtml'>序言</a></li><li><a "
           "href='svg/二.svg'><span>第一章</span> 山</a></li><li><a href='三.xhtml'>第二章 水</a><ol>"
           "<li><a href='三.xhtml#x'>附录</a></li></ol></li></ol></nav></body></html>"},
          {"OPS/toc.ncx",
           "<ncx><navMap><navPoint><navLabel><text>序</text></navLabel><content src='一.xhtml'/>"
           "</navPoint><navPoint><navLabel><text>水</text></navLabel><content src='三.xhtml'/>"
           "</navPoint></navMap></ncx>"}};
}

TEST(BookTextTest, AnEpubsContentsComeFromItsOwnNavigation) {
  using Contents = std::vector<std::pair<std::u16string, std::u16string>>;
  const auto contentsOf = [](const BookText& book) {
    Contents contents;
    for (const auto& [title, offset] : book.contents)
      contents.emplace_back(title, book.text.substr(offset, book.text.find(u'\n', offset) - offset));
    return contents;
  };
  const BookText nav = WholeBook(ThreeChapters("<item id='n' href='nav.xhtml' properties='nav'/>", ""));
  EXPECT_TRUE(nav.text == u"序言\n写在前面\n\n第一章 山\n山高\n\n第二章 水\n水长\n附录\n表\n");
  EXPECT_TRUE(
      contentsOf(nav) ==
      (Contents{{u"序言", u"序言"}, {u"第一章 山", u"第一章 山"}, {u"第二章 水", u"第二章 水"}, {u"附录", u"附录"}}));

  const BookText ncx =
      WholeBook(ThreeChapters("<item id='t' href='toc.ncx' media-type='application/x-dtbncx+xml'/>", "toc='t'"));
  EXPECT_TRUE(contentsOf(ncx) == (Contents{{u"序", u"序言"}, {u"水", u"第二章 水"}}));
  EXPECT_TRUE(WholeBook(ThreeChapters("", "")).contents.empty());

  // One entry that points outside the book is left out, and the rest stand.
  Entries outside = ThreeChapters("<item id='n' href='nav.xhtml' properties='nav'/>", "");
  std::string& list = outside["OPS/nav.xhtml"];
  list.insert(list.find("<nav epub:type='toc'><ol>") + 25, "<li><a href='../../外.xhtml'>外</a></li>");
  EXPECT_TRUE(contentsOf(WholeBook(outside)) == contentsOf(nav));
}

// A short package tells too little of its encoding by its bytes: what it declares is believed.
TEST(BookTextTest, APackageInBig5IsReadAsItDeclares) {
  Entries entries = TwoChapters();
  entries["OPS/a.opf"] = Encoded("Big5",
                                 u"<?xml version='1.0' encoding='big5'?><package><metadata><dc:title>編碼big5"
                                 u"</dc:title></metadata><manifest><item id='a' href='z.xhtml'/></manifest>"
                                 u"<spine><itemref idref='a'/></spine></package>");
  EXPECT_EQ(EpubBook(Zipped(entries)).Describe().title, "編碼big5");
  // One that does not say so is told by its bytes, as a plain text is.
  entries["OPS/a.opf"] =
      Encoded("Big5",
              u"<package><metadata><dc:title>蝴蝶夢：從前有一座山</dc:title></metadata><manifest>"
              u"<item id='a' href='z.xhtml'/></manifest><spine><itemref idref='a'/></spine></package>");
  EXPECT_EQ(EpubBook(Zipped(entries)).Describe().title, "蝴蝶夢：從前有一座山");
}

// Importing a book examines its first part: of a package and contents that list very many chapters, it holds what
// reading the chapters needs, not the documents.
TEST(BookTextTest, ExaminingABookOfManyChaptersHoldsLittleBesideItsFile) {
#ifndef VELORIN_SANITIZED
  GTEST_SKIP() << "the allocations are counted by the sanitizer";
#else
  constexpr int kChapters = 20'000;
  constexpr double kMostTexts = 1.2;
  Entries entries = {
      {"META-INF/container.xml", "<container><rootfiles><rootfile full-path='OPS/a.opf'/></rootfiles></container>"}};
  std::string manifest = "<item id='nav' href='nav.xhtml' properties='nav'/>", spine, nav;
  for (int chapter = 1; chapter <= kChapters; ++chapter) {
    const std::string name = Format("Text/chapter{0}.xhtml", 100'000 + chapter);
    manifest += Format("<item id='c{0}' href='{1}' media-type='application/xhtml+xml'/>", chapter, name);
    spine += Format("<itemref idref='c{0}'/>", chapter);
    nav += Format("<li><a href='{0}'>第{1}章</a></li>", name, chapter);
    std::u16string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char16_t>(u'一' + (chapter * 13 + i * 7) % 3000);
    entries["OPS/" + name] = Format("<h1>第{0}章</h1><p>{1}</p>", chapter, Utf::ToUtf8(text));
  }
  entries["OPS/a.opf"] = "<package><metadata><dc:title>长书</dc:title></metadata><manifest>" + manifest +
                         "</manifest><spine>" + spine + "</spine></package>";
  entries["OPS/nav.xhtml"] = "<html><body><nav epub:type='toc'><ol>" + nav + "</ol></nav></body></html>";
  const TemporaryFolder folder;
  const auto file = folder.Path() / "长书.epub";
  WriteZip(file, entries);
  const size_t units = BookLoader::Read(file).text.size();

  // The file is read whole, as opening it reads it, and the zip library keeps its own directory of the entries.
  Allocations allocations;
  int64_t held = Allocations::now;
  {
    const ZipArchive archive(Files::Read(file), "EPUB");
    held = Allocations::now - held;
  }
  allocations.Reset();
  const int64_t before = Allocations::now;
  const BookExamination examination = BookLoader::Examine(file);
  const auto added = static_cast<double>(Allocations::most - before - held);
  EXPECT_EQ(examination.whyUnreadable, "");
  EXPECT_EQ(examination.about.title, "长书");
  EXPECT_LT(added / (units * sizeof(char16_t)), kMostTexts);
#endif
}

/// A book whose package document describes it, in the EPUB 3 way or the EPUB 2 way.
Entries Described(const std::string& metadata, const std::string& coverItem) {
  Entries entries = TwoChapters();
  entries["OPS/a.opf"] = "<package><metadata>" + metadata + "</metadata><manifest><item id='a' href='z.xhtml'/>" +
                         coverItem + "</manifest><spine><itemref idref='a'/></spine></package>";
  entries["OPS/images/c.png"] = "PNG!";
  return entries;
}

TEST(BookTextTest, AnEpubSaysItsTitleAuthorsAndCover) {
  struct Case {
    const char* metadata;
    const char* coverItem;
    const char *title, *author, *cover;
  };
  for (const Case& book : {
           Case{"<dc:title> 小王子 </dc:title><dc:creator>圣埃克苏佩里</dc:creator><dc:creator>马振骋</dc:creator>",
                "<item id='i' href='images/c.png' media-type='image/png' properties='cover-image'/>", "小王子",
                "圣埃克苏佩里、马振骋", "PNG!"},
           Case{"<dc:title>Walden</dc:title><meta name='cover' content='i'/>",
                "<item id='i' href='images/c.png' media-type='image/png'/>", "Walden", "", "PNG!"},
           Case{"<meta name='cover' content='gone'/>",
                "<item id='gone' href='images/lost.png' media-type='image/png'/>", "", "", ""},
           Case{"", "<item id='i' href='images/c.png' media-type='image/png'/>", "", "", ""},
       }) {
    EpubBook epub(Zipped(Described(book.metadata, book.coverItem)));
    EXPECT_EQ(epub.Describe().title, book.title) << book.metadata;
    EXPECT_EQ(epub.Describe().author, book.author) << book.metadata;
    EXPECT_EQ(epub.ReadCover(), book.cover) << book.metadata;
  }
}

}  // namespace
