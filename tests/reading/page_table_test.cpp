#include "reading/page/page_table.h"

#include <gmock/gmock.h>

#include "engine/text/utf.h"
#include "reading/books/book_text.h"

namespace {

using testing::ElementsAre;

std::vector<std::string> PagesOf(std::u16string_view text, PageGeometry geometry) {
  const PageTable table(text, geometry);
  std::vector<std::string> pages;
  for (int page = 0; page < table.PageCount(); ++page) pages.push_back(Utf::ToUtf8(table.TextOf(page)));
  return pages;
}

TEST(PageTableTest, TheGeometryFollowsTheFontAndTheLanguage) {
  EXPECT_EQ(PageGeometry::Of({929, 1407}, 50, true), (PageGeometry{18, 16, true}));
  EXPECT_EQ(PageGeometry::Of({929, 1407}, 72, false), (PageGeometry{12, 16, false}));
  EXPECT_EQ(PageGeometry::Of({0, 0}, 40, true), (PageGeometry{1, 0, true}));
  EXPECT_TRUE(IsChineseText(u"Title\n\n从前有座山"));
  EXPECT_FALSE(IsChineseText(u"A long title\nand one 字"));
}

TEST(PageTableTest, ChineseRowsBreakByCountWhateverTheLineEnds) {
  for (const auto* text : {u"一二三四五\n\n 六 七八@\n　\n九", u"一二三四五\r\n\r\n 六 七八@\r\n　\r\n九\r\n"}) {
    EXPECT_THAT(PagesOf(text, {4, 1}), ElementsAre("一二三四\n五", "六七八@\n九"));
  }
  EXPECT_THAT(PagesOf(u"一𠀀𠀀二", {2, 0}), ElementsAre("一𠀀", "𠀀二"));
  EXPECT_THAT(PagesOf(u" \r\n　\n\t", {4, 1}), ElementsAre());
  // The space after a heading's number takes a place on the grid; others in Chinese text go.
  EXPECT_THAT(PagesOf(u"第一章  山\n我 们第二章 海", {8, 1}), ElementsAre("第一章　山\n我们第二章海"));
  // A tab within a line parts the cells of a table; one that indents is dropped like a space.
  EXPECT_THAT(PagesOf(u"名\t值\n\t缩进\t", {8, 1}), ElementsAre("名　值\n缩进"));
}

TEST(PageTableTest, NoRowBeginsWithAClosingMarkOrEndsWithAnOpeningOne) {
  // A full row takes the marks that follow it; an opening mark at a row's end moves on with its word.
  EXPECT_THAT(PagesOf(u"一二三四。五六七八。」九", {4, 2}), ElementsAre("一二三四。\n五六七八。」\n九"));
  EXPECT_THAT(PagesOf(u"一二三（四）五六", {4, 1}), ElementsAre("一二三\n（四）五", "六"));
  EXPECT_THAT(PagesOf(u"一二三四\n。五", {4, 1}), ElementsAre("一二三四\n。五"));  // A line of the file may.
}

TEST(PageTableTest, AChapterBeginsOnAPageOfItsOwn) {
  const std::u16string text = u"第一章 山\n山高\n第二章 水\n水长";
  const int second = static_cast<int>(text.find(u"第二章"));
  EXPECT_THAT(PagesOf(text, {10, 3}), ElementsAre("第一章　山\n山高\n第二章　水\n水长"));
  const PageTable table(text, {10, 3}, {second, 0});
  ASSERT_EQ(table.PageCount(), 2);
  EXPECT_EQ(table.StartOf(1), second);
  EXPECT_EQ(Utf::ToUtf8(table.TextOf(0)), "第一章　山\n山高");
  EXPECT_EQ(table.PageAt(second), 1);
}

TEST(PageTableTest, LatinWordsStayWhole) {
  EXPECT_THAT(PagesOf(u"他说OK Go吧", {4, 1}), ElementsAre("他说OK \nGo吧"));
  // Letters and figures take three fifths of a Chinese character's place, so that a row of them is as full as one of
  // Chinese, and a word or an address no longer than that row is never parted.
  EXPECT_THAT(PagesOf(u"见<http://www.debian.org>吧", {10, 1}), ElementsAre("见<http://\nwww.debian.org>吧"));
  EXPECT_THAT(PagesOf(u"一二三四五六七八九十\nabcdefghijklmnop", {10, 1}),
              ElementsAre("一二三四五六七八九十\nabcdefghijklmnop"));
  // Letters are letters by their Unicode property, accents and other alphabets included.
  for (const char16_t* word : {u"Gérard", u"Ελλάδα", u"Москва"})
    EXPECT_THAT(PagesOf(u"他说" + std::u16string(word) + u"好", {5, 1}),
                ElementsAre("他说\n" + Utf::ToUtf8(word) + "好"));
  // Figures and words keep the spaces between them in Chinese text.
  EXPECT_THAT(PagesOf(u"写于 2023-02-04 11:59:01 UTC 。", {40, 0}), ElementsAre("写于2023-02-04 11:59:01 UTC。"));
  // A run of them is one, never none.
  EXPECT_THAT(PagesOf(u"装 16  gentoo   on amd64 吧", {40, 0}), ElementsAre("装16 gentoo on amd64吧"));
  EXPECT_THAT(PagesOf(u"we all say hello again\nend", {7, 1, false}), ElementsAre("we all say ", "hello again", "end"));
}

TEST(PageTableTest, ABooksOwnAngleBracketsAndTokensAreKept) {
  // What reads as markup is the book's text; a row parts a run of other text only where Unicode's rules allow.
  EXPECT_THAT(PagesOf(u"1<2, x>y <b>", {40, 0}), ElementsAre("1<2,x>y <b>"));
  EXPECT_THAT(PagesOf(u"写#include <stdio.h>吧", {8, 1}), ElementsAre("写#include \n<stdio.h>吧"));
  EXPECT_THAT(PagesOf(u"于是在11:59:01走", {5, 2}), ElementsAre("于是在\n11:59:01\n走"));
  EXPECT_THAT(PagesOf(u"see debian.org or www.debian.org/doc now", {12, 0, false}),
              ElementsAre("see ", "debian.org ", "or ", "www.debian.org/", "doc now"));
}

TEST(PageTableTest, NoTextIsLostAndEveryOffsetHasItsPage) {
  std::u16string text;
  for (int line = 1; line < 300; ++line) text += std::u16string(line % 37, line % 3 ? u'字' : u'a') + u"。\n";
  for (const PageGeometry geometry : {PageGeometry{18, 16}, {1, 0}, {5, 2, false}}) {
    const PageTable table(text, geometry);
    std::u16string shown, whole = text;
    for (int page = 0; page < table.PageCount(); ++page) {
      shown += table.TextOf(page);
      EXPECT_EQ(table.PageAt(table.StartOf(page)), page);
    }
    std::erase(shown, u'\n');
    std::erase(whole, u'\n');
    EXPECT_EQ(Utf::ToUtf8(shown), Utf::ToUtf8(whole));
    EXPECT_EQ(table.CharacterCount(), std::ssize(whole));
    EXPECT_EQ(table.PageAt(1LL << 40), table.PageCount() - 1);
  }
}

TEST(PageTableTest, ABookCutPieceByPieceHasThePagesOfOneCutWhole) {
  std::u16string text;
  for (int chapter = 1; chapter <= 30; ++chapter) {
    text += u"第" + Utf::ToUtf16(std::to_string(chapter)) + u"章\n";
    for (int line = 0; line < 40; ++line) text += std::u16string(line % 29 + 1, u'字') + u"。\n";
  }
  const std::vector<int> chapters = {0, static_cast<int>(text.size() / 3), static_cast<int>(text.size() / 2)};
  const PageTable whole(text, {18, 16}, chapters);
  for (const int piece : {1, 7, 500, 1 << 30}) {
    PageTable table = PageTable::Uncut(text, {18, 16}, chapters);
    EXPECT_EQ(table.PageCount(), 0);
    EXPECT_FALSE(table.Reaches(0));
    for (int cuts = 0; !table.Cut(piece); ++cuts) {
      ASSERT_LT(cuts, std::ssize(text)) << piece;
      // What is cut is what the whole has; the rest is estimated, never as less than is there.
      ASSERT_LE(table.PageCount(), whole.PageCount());
      EXPECT_EQ(table.StartOf(table.PageCount() - 1), whole.StartOf(table.PageCount() - 1));
      EXPECT_TRUE(table.Reaches(table.StartOf(table.PageCount() - 1)));
      EXPECT_GE(table.TotalPages(), table.PageCount());
      EXPECT_LE(table.PercentAt(table.PageCount() - 1), 100);
    }
    EXPECT_TRUE(table.IsWhole());
    EXPECT_EQ(table.PageCount(), whole.PageCount());
    EXPECT_EQ(table.TotalPages(), whole.PageCount());
    EXPECT_EQ(table.CharacterCount(), whole.CharacterCount());
    EXPECT_EQ(table.StartOf(whole.PageCount() - 1), whole.StartOf(whole.PageCount() - 1));
    EXPECT_TRUE(table.Reaches(1LL << 40));
  }
}

TEST(PageTableTest, ATextCutWhileItGrowsHasThePagesOfOneCutWhole) {
  // Marks that hang past a row, tokens that the line-breaking rules keep whole, and blank lines between paragraphs:
  // each may be cut off where the text has been made so far.
  std::u16string chinese, latin;
  for (int line = 0; line < 120; ++line) {
    chinese += std::u16string(line % 23 + 1, u'字') + (line % 3 ? u"。」\n" : u"（注）\r\n\r\n\n");
    latin += u"see debian.org/doc and stdio.h at 11:59:01, " + std::u16string(line % 7, u'x') + u"\n\n";
  }
  for (const auto& [text, geometry] : {std::pair{chinese, PageGeometry{18, 16}}, {latin, PageGeometry{12, 8, false}}}) {
    const PageTable whole(text, geometry);
    for (const int piece : {1, 13, 700}) {
      PageTable table = PageTable::Uncut(text.substr(0, 0), geometry);
      for (size_t made = piece; made < text.size(); made += piece) {
        table.Grow(std::u16string_view(text).substr(0, made), double(made) / text.size(), false, {});
        table.Cut(INT_MAX);
        ASSERT_FALSE(table.IsWhole());
        ASSERT_LE(table.PageCount(), whole.PageCount());
        for (int page = std::max(0, table.PageCount() - 2); page < table.PageCount(); ++page)
          ASSERT_EQ(table.StartOf(page), whole.StartOf(page)) << piece << " made " << made;
      }
      table.Grow(text, 1, true, {});
      EXPECT_TRUE(table.Cut(INT_MAX));
      EXPECT_TRUE(table.IsWhole());
      ASSERT_EQ(table.PageCount(), whole.PageCount()) << piece;
      for (int page = 0; page < whole.PageCount(); ++page) EXPECT_EQ(table.TextOf(page), whole.TextOf(page));
      EXPECT_EQ(table.CharacterCount(), whole.CharacterCount());
    }
  }
}

TEST(PageTableTest, ABookCutWhileItGrowsPartsItsPagesAtTheHeadingsOfOneCutWhole) {
  // A list of contents, a part's heading over its first chapter's, chapters of many lengths, and a heading at the end.
  std::u16string text = u"目录\r\n第1章\r\n第2章\r\n第3章\r\n";
  for (int chapter = 1; chapter <= 60; ++chapter) {
    if (chapter % 20 == 1) text += u"第" + Utf::ToUtf16(std::to_string(chapter / 20 + 1)) + u"卷\r\n\r\n";
    text += u"第" + Utf::ToUtf16(std::to_string(chapter)) + u"章 标题\r\n";
    for (int line = 0; line < chapter % 9 + 1; ++line)
      text += u"　　" + std::u16string(line * 5 % 31 + 3, u'字') + u"。\r\n";
  }
  text += u"第61章";
  const std::vector<int> starts = PageBreaksOf(BookText{text});
  const PageTable whole(text, {18, 16}, starts);
  EXPECT_EQ(starts.size(), 61);
  // A part's heading goes onto the page of its first chapter; the list of contents parts no page.
  EXPECT_EQ(whole.StartOf(whole.PageAt(text.find(u"第1章 标题"))), text.find(u"第1卷"));
  EXPECT_EQ(whole.StartOf(whole.PageAt(text.find(u"第3章"))), 0);
  for (const int piece : {1, 9, 400}) {
    PageBreakingHeadings headings;
    PageTable table = PageTable::Uncut({}, {18, 16});
    for (size_t made = piece; made < text.size(); made += piece) {
      const std::u16string_view grown = std::u16string_view(text).substr(0, made);
      const std::u16string_view settled = grown.substr(0, headings.Read(grown, false));
      table.Grow(settled, double(settled.size()) / text.size(), false, headings.Starts());
      table.Cut(INT_MAX);
      ASSERT_LE(table.PageCount(), whole.PageCount());
      for (int page = std::max(0, table.PageCount() - 2); page < table.PageCount(); ++page)
        ASSERT_EQ(table.StartOf(page), whole.StartOf(page)) << piece << " made " << made;
    }
    EXPECT_EQ(headings.Read(text, true), text.size());
    EXPECT_EQ(headings.Starts(), starts);
    table.Grow(text, 1, true, headings.Starts());
    EXPECT_TRUE(table.Cut(INT_MAX));
    ASSERT_EQ(table.PageCount(), whole.PageCount()) << piece;
    EXPECT_EQ(table.TotalPagesShown(), std::to_string(whole.PageCount()));
  }
}

TEST(PageTableTest, ChaptersAreFoundAtTheirOwnHeadings) {
  const std::u16string text =
      u"目录\n\n第一章 山\n\n第二章 海\n\n第一章 山\n山高\n第三章不在开头\r\n\r\n 第二章 海\r\n水\n\n上篇\n字\n\n下篇 "
      u"不算";
  std::vector<std::pair<std::string, size_t>> found;
  for (const Chapter& chapter : FindChapters(text)) found.emplace_back(Utf::ToUtf8(chapter.title), chapter.offset);
  EXPECT_THAT(found, ElementsAre(std::pair("第一章 山", text.rfind(u"第一章")),
                                 std::pair("第三章不在开头", text.find(u"第三章")),
                                 std::pair("第二章 海", text.find(u" 第二章")), std::pair("上篇", text.find(u"上篇"))));
  // A novel set in the usual way, with indented paragraphs and no blank lines, has every heading.
  const std::u16string novel = u"第一章 起\n　　他来了。\n第二章 承\n　　他走了。\n　　第三章 转\n　　完。";
  found.clear();
  for (const Chapter& chapter : FindChapters(novel)) found.emplace_back(Utf::ToUtf8(chapter.title), chapter.offset);
  EXPECT_THAT(found, ElementsAre(std::pair("第一章 起", 0), std::pair("第二章 承", novel.find(u"第二章")),
                                 std::pair("第三章 转", novel.find(u"　　第三章"))));
}

}  // namespace

namespace {

TEST(PageTableTest, ABookIsReadToItsEndOnlyPastItsLastPage) {
  // Each page counts once it is read, but the last only once the reader turns on from it: a book of one page is not
  // read to its end as soon as it opens.
  const PageTable one(u"一二三", {4, 1});
  ASSERT_EQ(one.PageCount(), 1);
  EXPECT_EQ(one.PercentWhileOn(0), 0);
  const PageTable eight(u"一二三四五六七八", {1, 0});
  ASSERT_EQ(eight.PageCount(), 8);
  EXPECT_EQ(eight.PercentWhileOn(2), 37.5);
  EXPECT_EQ(eight.PercentWhileOn(7), 87.5);
  EXPECT_EQ(eight.PercentAt(7), 100);
}

}  // namespace
