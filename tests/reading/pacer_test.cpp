#include "reading/modes/pacer.h"

#include <gmock/gmock.h>

#include "engine/text/utf.h"

namespace {

using enum ReadType;

/// What a reader sees, counted on its own: neither a space of either width nor a line end.
int Visible(std::u16string_view text) {
  return static_cast<int>(
      std::ranges::count_if(text, [](char16_t unit) { return unit != u' ' && unit != u'　' && unit != u'\n'; }));
}

/// A page's text, and its rows as a layout of so many characters a row gives them: a paragraph's indent stays on its
/// first row, and a paragraph's last row is short.
struct Page {
  Page(std::u16string_view lines, int rowLength) : text(lines) {
    int start = 0;
    for (const std::u16string& line : Split(text)) {
      for (int at = 0; at < std::ssize(line); at += rowLength)
        rows.push_back({start + at, start + std::min<int>(at + rowLength, std::ssize(line))});
      start += std::ssize(line) + 1;
    }
  }
  static std::vector<std::u16string> Split(const std::u16string& text) {
    std::vector<std::u16string> lines{{}};
    for (const char16_t unit : text) {
      if (unit == u'\n') {
        lines.emplace_back();
      } else {
        lines.back().push_back(unit);
      }
    }
    return lines;
  }
  int Visible() const { return ::Visible(text); }
  Pacer Paced(Pace pace) const { return Pacer(pace, text, rows); }

  std::u16string text;
  std::vector<TextSpan> rows;
};

/// Rows of these lengths, with a line feed after each.
Page Rows(const std::vector<int>& lengths) {
  std::u16string text;
  for (const int length : lengths) text += std::u16string(length, u'字') + u'\n';
  return Page(text, 1000);
}

/// The end of a chapter and the start of the next, in rows of 18: indents, a short last row and a heading.
const Page kProse(
    u"　　老人没有回头，只说：“不用数，走到没有路的地方就是顶。”\n"
    u"　　小满想了半天，写道：五点十分，有一条船，很小。\n"
    u"第二章 灯的名字\n"
    u"　　白天的灯塔没有什么事。老人擦玻璃，给齿轮上油，把菜地里被风吹倒的葱一棵一棵扶起来。",
    18);
/// Verse: every row is short.
const Page kVerse(
    u"静夜思\n李白\n床前明月光，\n疑是地上霜。\n举头望明月，\n低头思故乡。\n\n"
    u"春晓\n孟浩然\n春眠不觉晓，\n处处闻啼鸟。\n夜来风雨声，\n花落知多少。",
    18);

TEST(PacerTest, APageTakesItsTimeAtAnyFrameRate) {
  // Counted on the page as a reader sees it: each step's characters, over the time until the page is read.
  const std::pair<ReadType, int> modes[] = {{RHYTHMICREADING, 1}, {WINDOWREADING, 3},     {LINEREADING, 1},
                                            {HALFREADING, 1},     {CHARACTERSREADING, 4}, {BILATERALREADING, 1}};
  for (const Page* page : {&kProse, &kVerse}) {
    for (const auto& [mode, groupSize] : modes) {
      for (const int fps : {30, 60, 120}) {
        constexpr double kPace = 60.0 / 700;
        Pacer pacer = page->Paced({mode, kPace, 18, groupSize});
        int shown = 0, steps = 0;
        double seconds = 0;
        for (; !pacer.IsPageRead(); seconds += 1.0 / fps) {
          for (; steps < pacer.StepCount(); ++steps) {
            const TextSpan focus = pacer.Focus();
            shown += Visible(std::u16string_view(page->text).substr(focus.start, focus.Length()));
          }
          pacer.Advance(1.0 / fps);
        }
        SCOPED_TRACE(NameOf(mode) + " at " + std::to_string(fps) + " on " + Utf::ToUtf8(page->text.substr(0, 4)));
        // A rhythmic step shows one character, and the rest show each character once.
        EXPECT_EQ(shown, page->Visible());
        EXPECT_NEAR(seconds, page->Visible() * kPace, 1.01 / fps);
        // What the report is told.
        EXPECT_NEAR(pacer.CharactersRead(), page->Visible(), 1e-9);
        EXPECT_NEAR(pacer.SecondsPaced(), page->Visible() * kPace, 1e-6);
      }
    }
  }
}

TEST(PacerTest, AStepStaysForTheCharactersItShowsAndTheReadingIsToldSo) {
  // A row of 5 characters behind an indent, a blank row, and a full one.
  const Page page(u"　　一二三四五\n　　\n六七八九十一二三四五", 10);
  Pacer pacer = page.Paced({LINEREADING, 1, 10});
  EXPECT_EQ(pacer.StepSeconds(), 5);
  pacer.Advance(2.5);
  EXPECT_EQ(pacer.CharactersRead(), 2.5);
  pacer.Advance(2.5);
  EXPECT_EQ(pacer.LastRow(), 2);
  EXPECT_EQ(pacer.StepSeconds(), 10);
  pacer.Advance(11);
  EXPECT_TRUE(pacer.IsPageRead());
  EXPECT_EQ(pacer.SecondsPaced(), 15);
  EXPECT_EQ(pacer.CharactersRead(), 15);

  // A short last block is uncovered in its own characters' time.
  Pacer blocks = Rows({10, 10, 10, 4}).Paced({CHARACTERSREADING, 1, 10, 2});
  blocks.Advance(20);
  EXPECT_EQ(blocks.FirstRow(), 2);
  EXPECT_EQ(blocks.StepSeconds(), 14);
  blocks.Advance(7);
  EXPECT_EQ(blocks.Cover(), 0.5);
}

TEST(PacerTest, WindowsShareARowAndNeverRunPastIt) {
  const std::tuple<int, int, std::vector<int>> cases[] = {
      {22, 3, {8, 8, 6}}, {22, 5, {5, 5, 5, 5, 2}}, {5, 4, {2, 2, 1}}, {4, 3, {2, 2}}, {4, 4, {4}}, {4, 0, {4}}};
  for (const auto& [length, windows, expected] : cases) {
    std::vector<int> shown;
    for (Pacer pacer = Rows({length}).Paced({WINDOWREADING, 1, 22, windows}); !pacer.IsPageRead();
         pacer.Advance(pacer.StepSeconds())) {
      shown.push_back(pacer.Focus().Length());
    }
    EXPECT_EQ(shown, expected);
  }
}

TEST(PacerTest, TypingLooksAheadAcrossRowsAndSpendsNoTimeOnTheirEnds) {
  Pacer pacer = Rows({2, 2, 1}).Paced({RHYTHMICREADING, 1, 2});
  EXPECT_EQ(pacer.LookAheadEnd(), 4);
  pacer.Advance(2);
  EXPECT_EQ(pacer.Focus(), (TextSpan{3, 4}));
  EXPECT_EQ(pacer.LookAheadEnd(), 5);

  // Nor on the spaces within them.
  Pacer spaced = Page(u"a b", 10).Paced({RHYTHMICREADING, 1, 10});
  spaced.Advance(1);
  EXPECT_EQ(spaced.Focus(), (TextSpan{2, 3}));
}

TEST(PacerTest, SpeedingUpSkipsNothingAndAnEmptyPageStays) {
  Pacer pacer = Rows({10, 10, 10}).Paced({LINEREADING, 1, 10});
  pacer.Advance(9);
  pacer.SetSecondsPerCharacter(0.1);
  pacer.Advance(0.2);
  EXPECT_EQ(pacer.LastRow(), 1);

  Pacer empty({CHARACTERSREADING, 0, 0, 0}, u"", {});
  empty.Advance(5);
  EXPECT_FALSE(empty.IsPageRead());
}

}  // namespace
