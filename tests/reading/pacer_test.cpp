#include "reading/modes/pacer.h"

#include <gmock/gmock.h>

namespace {

using enum ReadType;

/// Rows of these lengths, with a line feed after each.
std::vector<TextSpan> Rows(const std::vector<int>& lengths) {
  std::vector<TextSpan> rows;
  int start = 0;
  for (const int length : lengths) {
    rows.push_back({start, start + length});
    start += length + 1;
  }
  return rows;
}

TEST(PacerTest, APageTakesItsTimeAtAnyFrameRate) {
  // Ten rows of 22 characters, in characters' times. Blocks of 4, 4 and 2 rows take 89 steps each, and 6 to load.
  const std::tuple<ReadType, int, int> cases[] = {
      {RHYTHMICREADING, 1, 218}, {WINDOWREADING, 3, 30 * 7},         {LINEREADING, 1, 220},
      {HALFREADING, 1, 220},     {CHARACTERSREADING, 4, 3 * 89 + 6}, {BILATERALREADING, 1, 22 * 18}};
  for (const auto& [mode, groupSize, characters] : cases) {
    for (const int fps : {30, 120}) {
      Pacer pacer({mode, 0.02, 22, groupSize}, Rows(std::vector(10, 22)));
      double seconds = 0;
      for (; !pacer.IsPageRead(); seconds += 1.0 / fps) pacer.Advance(1.0 / fps);
      EXPECT_NEAR(seconds, characters * 0.02, 1.01 / fps) << NameOf(mode) << " at " << fps;
    }
  }
}

TEST(PacerTest, WindowsShareARowAndNeverRunPastIt) {
  const std::tuple<int, int, std::vector<int>> cases[] = {
      {22, 3, {8, 8, 6}}, {22, 5, {5, 5, 5, 5, 2}}, {5, 4, {2, 2, 1}}, {4, 3, {2, 2}}, {4, 4, {4}}, {4, 0, {4}}};
  for (const auto& [length, windows, expected] : cases) {
    std::vector<int> shown;
    for (Pacer pacer({WINDOWREADING, 1, 22, windows}, Rows({length})); !pacer.IsPageRead();
         pacer.Advance(pacer.StepSeconds())) {
      shown.push_back(pacer.Focus().Length());
    }
    EXPECT_EQ(shown, expected);
  }
}

TEST(PacerTest, TypingLooksAheadAcrossRowsAndSpendsNoTimeOnTheirEnds) {
  Pacer pacer({RHYTHMICREADING, 1, 2}, Rows({2, 2, 1}));
  EXPECT_EQ(pacer.LookAheadEnd(), 4);
  pacer.Advance(2);
  EXPECT_EQ(pacer.Focus(), (TextSpan{3, 4}));
  EXPECT_EQ(pacer.LookAheadEnd(), 5);
}

TEST(PacerTest, SpeedingUpSkipsNothingAndAnEmptyPageStays) {
  Pacer pacer({LINEREADING, 1, 10}, Rows({10, 10, 10}));
  pacer.Advance(9);
  pacer.SetSecondsPerCharacter(0.1);
  pacer.Advance(0.2);
  EXPECT_EQ(pacer.LastRow(), 1);

  Pacer empty({CHARACTERSREADING, 0, 0, 0}, {});
  empty.Advance(5);
  EXPECT_FALSE(empty.IsPageRead());
}

}  // namespace
