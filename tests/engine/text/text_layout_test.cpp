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
      {u"一<b>二三四</b>五", TextWrap::Words, {"一<b>二三四</b>", "五"}},
      {u"一二三四五", TextWrap::None, {"一二三四五"}},
      {u"", TextWrap::Words, {""}},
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
