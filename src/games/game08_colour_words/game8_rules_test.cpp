/*
 * Checks the rules of a colour word without starting the game: how an answer is judged, how words
 * are drawn, and which palette colours are kept.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/base/random.h"
#include "games/game08_colour_words/game8.h"

using namespace Games;

namespace {

TEST(Game8Rules, AWordMatchesOnlyItsOwnInk) {
  constexpr struct {
    ColourWord word;
    bool saysMatch, isRight;
  } kCases[] = {
      {{3, 3}, true, true},
      {{3, 3}, false, false},
      {{3, 4}, false, true},
      {{3, 4}, true, false},
  };
  for (const auto& [word, saysMatch, isRight] : kCases) EXPECT_EQ(word.IsRightAnswer(saysMatch), isRight);
}

TEST(Game8Rules, AboutHalfOfTheWordsMatchAndAllStayInThePalette) {
  Random random(7);
  // With four colours the expected share is 0.5 + 0.5 / 4 = 0.625, so about 2500 of the 4000 draws
  // match, give or take 120.
  constexpr int kDraws = 4000, kColours = 4;
  int matches = 0;
  for (int draw = 0; draw < kDraws; ++draw) {
    const ColourWord word = ColourWord::Draw(kColours, random);
    ASSERT_TRUE(word.colorIndex >= 0 && word.colorIndex < kColours && word.strsIndex >= 0 && word.strsIndex < kColours);
    matches += word.IsMatch();
  }
  // Half are made to match, and a quarter of the rest match by chance.
  EXPECT_NEAR(matches, kDraws * (0.5 + 0.5 / kColours), kDraws * 0.03);
  // With a palette of one colour both indices can only be 0, so a match is certain.
  EXPECT_TRUE(ColourWord::Draw(1, random).IsMatch());
}

TEST(Game8Rules, TheColourBlindPaletteReplacesTheStandardOne) {
  // Each entry holds its own position, so the kept range can be read from the values.
  std::vector<int> palette(kStandardColours + kColourBlindColours);
  std::iota(palette.begin(), palette.end(), 0);
  std::vector<int> standard = palette, colourBlind = palette;
  KeepPalette(standard, false);
  KeepPalette(colourBlind, true);
  EXPECT_EQ(standard, std::vector<int>(palette.begin(), palette.begin() + kStandardColours));
  EXPECT_EQ(colourBlind, std::vector<int>(palette.begin() + kStandardColours, palette.end()));
}

}  // namespace
