/*
 * Checks the rules that the drawn looks must keep, over many seeded trials, and has a bot play the
 * whole game through. The looks are tested directly, without a scene, on a small palette made
 * here.
 */
#include "games/game20_three_cards/game20.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

const Color kWhite = Color::White(), kInk = Color::Rgb(0x1E2A3A);

// Six groups, one more than the constructor demands. The fourth has no white, so a colour change
// that keeps a white figure can never choose it.
std::vector<Assortment> Palette() {
  return {{Color::Rgb(0xE5383B), {kWhite, kInk}}, {Color::Rgb(0x2F7BE8), {kWhite, kInk}},
          {Color::Rgb(0x22A34A), {kWhite, kInk}}, {Color::Rgb(0xF2B800), {kInk, Color::Rgb(0xB5341A)}},
          {Color::Rgb(0x8E44D9), {kWhite, kInk}}, {Color::Rgb(0xFF7A1A), {kWhite, kInk}}};
}

int Differences(const Own& a, const Own& b) {
  return (a.PreIndex != b.PreIndex) + (a.color != b.color) + (a.FigureIndex != b.FigureIndex) +
         (a.FigureColor != b.FigureColor);
}

TEST(Game20, EveryGradeCanBeWonAndLost) { GameBot(20).PlayEveryGrade(); }

TEST(Game20, OneOptionIsTheTargetAndLookAlikesDifferInOneThingOnly) {
  struct Row {
    int cards, kinds, options, similar;
  };
  Random random(5);
  Game20Looks looks(Palette(), 6, 6);
  // The rows of nine options with eight look-alikes are the tightest: with two cards, six groups
  // and six forms offer 5 + 5 = 10 look-alikes to draw from.
  for (const Row row : {Row{2, 2, 4, 1}, Row{2, 2, 9, 8}, Row{3, 1, 6, 2}, Row{3, 3, 9, 8}, Row{3, 3, 9, 0}}) {
    SCOPED_TRACE(row.options * 10 + row.similar);
    for (int trial = 0; trial < 30; ++trial) {
      const std::vector<Own> cards = looks.InitTarget(row.cards, random);
      ASSERT_EQ(std::ssize(cards), row.cards);
      EXPECT_EQ(cards[0].color, looks.Target().color);
      EXPECT_EQ(cards[1].PreIndex, looks.Target().form);
      EXPECT_EQ(looks.Target().figure.has_value(), row.cards == 3);

      const std::vector<Own> options = looks.InitSelet(row.kinds, row.options, row.similar, random);
      ASSERT_EQ(std::ssize(options), row.options);
      for (size_t index = 0; index < options.size(); ++index) {
        for (size_t other = 0; other < index; ++other) EXPECT_NE(options[index], options[other]);
        // Options without figures must share one figure colour, or two that look the same on
        // screen would compare as different.
        if (row.kinds == 2) EXPECT_EQ(options[index].FigureColor, kWhite);
        const int differences = Differences(options[index], options[0]);
        if (index == 0) continue;
        // Relies on the order of the result: the target, then the look-alikes, then the rest. With
        // four options and one look-alike, index 1 differs in one thing and indexes 2 and 3 in two
        // or more.
        if (static_cast<int>(index) <= row.similar) {
          EXPECT_EQ(differences, 1);
        } else {
          EXPECT_GE(differences, 2);
        }
      }
    }
  }
}

TEST(Game20, ARoundOfTwoCardsForgetsTheFigureOfTheRoundBefore) {
  // Only the first group has this figure colour, so a colour change that kept it would find no group.
  std::vector<Assortment> palette = Palette();
  palette[0].colors = {Color::Rgb(0x00FF00), kInk};
  Random random(2);
  Game20Looks looks(palette, 6, 6);
  for (int trial = 0; trial < 40; ++trial) {
    looks.InitTarget(3, random);
    looks.InitSelet(3, 9, 8, random);
    looks.InitTarget(2, random);
    EXPECT_FALSE(looks.Target().figure);
    // Six forms leave only five other forms, so at least three of the eight look-alikes must
    // change the colour.
    EXPECT_EQ(looks.InitSelet(2, 9, 8, random).size(), 9u);
  }
}

TEST(Game20, PoolsTooSmallForTheLargestRoundAreRefused) {
  EXPECT_THROW(Game20Looks(Palette(), 4, 6), std::invalid_argument);
  std::vector<Assortment> palette = Palette();
  // A single short group is enough for a refusal, even though the other five are large enough.
  palette[2].colors = {kWhite};
  EXPECT_THROW(Game20Looks(palette, 6, 6), std::invalid_argument);
}

}  // namespace
