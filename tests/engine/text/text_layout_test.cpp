#include "engine/text/text_layout.h"

#include "engine/text/rich_text.h"
#include "engine/text/utf.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

namespace {

using testing::ElementsAre;
using Rows = std::vector<std::string>;

constexpr float kEm = 40;

Rect Box(float ems, float height = 1000) { return {0, -height, ems * kEm, height}; }

Rows RowsOf(std::u16string_view text, const TextLayout& layout) {
  Rows rows;
  for (const LineRecord& line : layout.lines)
    rows.push_back(Utf::ToUtf8(text.substr(line.start, line.end - line.start)));
  return rows;
}

class TextLayoutTest : public EngineTest {};

TEST_F(TextLayoutTest, BreaksLines) {
  const struct {
    std::u16string_view text;
    TextWrap wrap;
    Rows rows;
  } kCases[] = {
      {u"一二三四，五", TextWrap::Words, {"一二三", "四，五"}},
      {u"一二三四，五", TextWrap::Anywhere, {"一二三四", "，五"}},
      {u"“一—”二……三", TextWrap::Anywhere, {"“一—”", "二……三"}},
      {u"一二三word四", TextWrap::Anywhere, {"一二三", "word四"}},
      {u"　　一二三\r\n四\n", TextWrap::Anywhere, {"　　一二", "三\r\n", "四\n", ""}},
      {u"一二三四\r\n五", TextWrap::Anywhere, {"一二三四\r\n", "五"}},
      {u"read   more books", TextWrap::Anywhere, {"read   ", "more ", "books"}},
      {u"0123456789", TextWrap::Words, {"0123456", "789"}},
      {u"一二三😀😀", TextWrap::Anywhere, {"一二三😀", "😀"}},
      {u"一<b>二三四</b>五六七", TextWrap::Words, {"一<b>二三四</b>", "五六七"}},
      {u"一二三四五", TextWrap::None, {"一二三四五"}},
      {u"", TextWrap::Words, {""}},
      // A paragraph's last line of one or two characters takes one more from the line above; a book's lines stay as
      // its pages count them.
      {u"一二三四同学", TextWrap::Words, {"一二三", "四同学"}},
      {u"一二三四除。", TextWrap::Words, {"一二三", "四除。"}},
      {u"一二三四五\n六", TextWrap::Words, {"一二三", "四五\n", "六"}},
      {u"一二三。四五", TextWrap::Words, {"一二", "三。四五"}},
      {u"一二三四五", TextWrap::Anywhere, {"一二三四", "五"}},
      {u"一二三四 ab", TextWrap::Words, {"一二三四 ", "ab"}},
  };
  for (const auto& [text, wrap, rows] : kCases) {
    const TextLayout layout = LayOutText(text, {.wrap = wrap}, Box(4));
    EXPECT_EQ(RowsOf(text, layout), rows);
    EXPECT_EQ(layout.characters.size(), text.size() + 1);
    EXPECT_FALSE(layout.hasMissingGlyph);
  }
}

TEST_F(TextLayoutTest, RecordsFollowAlignmentAndFindIndexes) {
  const TextLayout layout = LayOutText(u"一😀\n二", {.align = TextAlign::BottomRight, .lineHeight = 2}, Box(4, 200));
  std::vector<Vec2> cursors;
  for (const CharRecord& record : layout.characters) cursors.push_back(record.cursor);
  EXPECT_THAT(cursors, ElementsAre(Vec2(80, -40), Vec2(120, -40), Vec2(160, -40), Vec2(160, -40), Vec2(120, -120),
                                   Vec2(160, -120)));
  EXPECT_EQ(layout.IndexAt({125, -50}), 1);
  EXPECT_EQ(layout.IndexAt({999, 999}), 3);
  EXPECT_EQ(layout.IndexAt({999, -999}), 5);
  EXPECT_EQ(layout.LineOf(4), 1);
}

TEST_F(TextLayoutTest, WidthsDependOnFamilyAndScript) {
  EXPECT_EQ(MeasureText(u"111", {.font = FontFamily::Figure}), MeasureText(u"408", {.font = FontFamily::Figure}));
  EXPECT_LT(MeasureText(u"408", {.font = FontFamily::Figure}).x, MeasureText(u"408", {}).x);
  EXPECT_LT(LayOutText(u"don’t", {}, Box(9)).characters[3].width, kEm / 2);
  EXPECT_TRUE(LayOutText(u"\U0010FF00", {}, Box(9)).hasMissingGlyph);
}

/// Left edges of the characters of a text without tags or surrogate pairs, in ems.
std::vector<float> LeftsOf(const TextLayout& layout, int count) {
  std::vector<float> lefts;
  for (int i = 0; i < count; ++i) lefts.push_back(layout.characters[i].cursor.x / kEm);
  return lefts;
}

TEST_F(TextLayoutTest, ChineseKeepsItsGridWhateverIsAroundIt) {
  // The same Chinese, alone and beside Hebrew on another line: each character takes one em of the grid.
  for (const std::u16string_view text : {u"“山高。”水长，二〇二三年", u"“山高。”水长，二〇二三年\nשלום"}) {
    const TextLayout layout = LayOutText(text, {.wrap = TextWrap::None}, Box(20));
    EXPECT_THAT(LeftsOf(layout, 13), ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12));
    EXPECT_EQ(layout.glyphs.size(), text.size() - (text.size() > 13 ? 1 : 0));
    EXPECT_FALSE(layout.lines[0].isRightToLeft);
  }
}

TEST_F(TextLayoutTest, RightToLeftTextStandsAsItIsRead) {
  // Hebrew begins at the right of its line, and its first letter is the rightmost.
  const std::u16string_view hebrew = u"שלום עולם";
  const TextLayout layout = LayOutText(hebrew, {}, Box(20));
  EXPECT_TRUE(layout.lines[0].isRightToLeft);
  EXPECT_FLOAT_EQ(layout.lines[0].left + layout.lines[0].width, 20 * kEm);
  const std::vector<float> lefts = LeftsOf(layout, 9);
  EXPECT_TRUE(std::ranges::is_sorted(lefts, std::greater<>())) << testing::PrintToString(lefts);
  const auto [left, right] = layout.EdgesOf(0, 4);
  EXPECT_FLOAT_EQ(right, 20 * kEm);
  EXPECT_LT(left, right);

  // In a line that runs left to right, a Hebrew word is still read from its right, between words that are not.
  const TextLayout mixed = LayOutText(u"ab שלום cd", {}, Box(20));
  EXPECT_FALSE(mixed.lines[0].isRightToLeft);
  const std::vector<float> mixedLefts = LeftsOf(mixed, 10);
  EXPECT_LT(mixedLefts[0], mixedLefts[1]);
  EXPECT_GT(mixedLefts[3], mixedLefts[6]);
  EXPECT_LT(mixedLefts[6], mixedLefts[8]);
  EXPECT_GT(mixedLefts[8], mixedLefts[3]);

  // A long paragraph wraps at its spaces, and each line begins at the right.
  const TextLayout wrapped = LayOutText(u"שלום עולם שלום עולם שלום עולם", {}, Box(6));
  ASSERT_GT(wrapped.lines.size(), 1u);
  for (const LineRecord& line : wrapped.lines) EXPECT_FLOAT_EQ(line.left + line.width, 6 * kEm);

  // Cut off, it ends at the left, where the ellipsis stands.
  const TextLayout cut =
      LayOutText(u"שלום עולם שלום עולם", {.overflow = TextOverflow::Ellipsis, .maxLines = 1}, Box(6));
  ASSERT_TRUE(cut.isTruncated);
  const float ellipsisX = cut.glyphs.back().pen.x;
  for (const PlacedGlyph& placed : cut.glyphs) EXPECT_GE(placed.pen.x, ellipsisX);
  EXPECT_FLOAT_EQ(cut.lines[0].left + cut.lines[0].width, 6 * kEm);
}

TEST_F(TextLayoutTest, ScriptsThatJoinOrStackTheirLettersAreShaped) {
  const auto glyphsOf = [](std::u16string_view text) {
    const TextLayout layout = LayOutText(text, {}, Box(20));
    EXPECT_FALSE(layout.hasMissingGlyph) << Utf::ToUtf8(text);
    std::vector<unsigned> glyphs;
    for (const PlacedGlyph& placed : layout.glyphs) glyphs.push_back(placed.glyph->index);
    return glyphs;
  };
  // An Arabic letter takes another form inside a word than alone.
  EXPECT_NE(glyphsOf(u"ببب")[1], glyphsOf(u"ب")[0]);
  // Lam and alef join into one glyph.
  EXPECT_EQ(glyphsOf(u"لا").size(), 1u);
  // A Devanagari vowel sign that follows its consonant is written before it.
  const std::vector<unsigned> ki = glyphsOf(u"कि");
  ASSERT_EQ(ki.size(), 2u);
  EXPECT_EQ(ki[1], glyphsOf(u"क")[0]);
  const TextLayout page = LayOutText(u"मुझे किताबें पढ़ना अच्छा लगता है। क्षत्रिय", {}, Box(8));
  EXPECT_FALSE(page.hasMissingGlyph);
  EXPECT_GT(page.lines.size(), 1u);
}

TEST_F(TextLayoutTest, TextThatDoesNotFit) {
  const std::u16string_view text = u"一二三四五六七八九";
  EXPECT_TRUE(LayOutText(text, {}, Box(4, 100)).overflows);
  EXPECT_FALSE(LayOutText(text, {}, Box(9, kEm)).overflows);

  const TextLayout cut = LayOutText(text, {.overflow = TextOverflow::Ellipsis, .maxLines = 2}, Box(4));
  EXPECT_TRUE(cut.isTruncated);
  EXPECT_EQ(cut.glyphs.size(), 8u);
  EXPECT_EQ(cut.glyphs.back().glyph, LayOutText(u"…", {}, Box(4)).glyphs[0].glyph);

  const TextLayout shrunk = LayOutText(text, {.wrap = TextWrap::None, .minFontSize = 10}, Box(5));
  EXPECT_EQ(shrunk.fontSize, 22);
  EXPECT_FALSE(shrunk.overflows);
}

TEST_F(TextLayoutTest, TagsNestAndOtherBracketsAreText) {
  EXPECT_EQ(StripRichText("1<2 <b>a</b> <i> <size=x><color=red>b"), "1<2 a <i> <size=x>b");
  // Escaped text reads as written, tags and all, inside markup of its own.
  for (const std::string text : {"<b>x</b>", "1<2", "<<", "a<color=red>b</color>", "<"}) {
    EXPECT_EQ(StripRichText(EscapeRichText(text)), text);
    EXPECT_EQ(StripRichText("<color=red>" + EscapeRichText(text) + "</color>"), text);
  }
  const TextLayout layout = LayOutText(u"<color=#F00>一<color=#00F><size=80>二</size></color>三</color>四", {}, Box(9));
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[1].color, Color::Rgb(0x0000FF));
  EXPECT_EQ(layout.glyphs[2].color, Color::Rgb(0xFF0000));
  EXPECT_EQ(layout.glyphs[3].color, std::nullopt);
  EXPECT_EQ(layout.bounds.width, 5 * kEm);
}

TEST_F(TextLayoutTest, HiddenTextKnowsItsSizeAndLinks) {
  const Ref<Text> text = Make<Text>();
  text->SetActive(false);
  text->Host()->SetSize({4 * kEm, 112});
  text->SetText("同意<link=\"7\">用户协议</link>吗");
  EXPECT_EQ(text->PreferredWidth(), 7 * kEm);
  EXPECT_FLOAT_EQ(text->PreferredHeight(), 112);
  EXPECT_EQ(text->LinkAt(text->Host()->ToWorld({20, 20})), "7");
  EXPECT_EQ(text->LinkAt(text->Host()->ToWorld({-20, -20})), "7");
  EXPECT_EQ(text->LinkAt(text->Host()->ToWorld({20, -20})), std::nullopt);
  EXPECT_EQ(text->GetMesh().TriangleCount(), 14);
}

}  // namespace
