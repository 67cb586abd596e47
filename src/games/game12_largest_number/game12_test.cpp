/*
 * Plays the largest number game through a bot, and checks the sizes, numbers and places that
 * `NumberField` deals out, the places over 50 seeds.
 */
#include "games/game12_largest_number/game12.h"

#include "engine/base/random.h"
#include "games/framework/game_node.h"
#include "games/framework/number_field.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

TEST(Game12, EveryGradeCanBeWonAndLost) { GameBot(12).PlayEveryGrade(); }

TEST(NumberField, SizesCloseInAndAFullRangeIsDrawnWhole) {
  // From both ends the sizes step in by 0.2: 0.5 and 1, then 0.7 and 0.8. The last two would
  // cross, and sit at the middle, 0.75.
  const std::vector<float> scales = NumberField::GetAllScale(6, 0.5f, 1, 0.2f), wanted = {.5, .7, .75, .75, .8, 1};
  for (size_t index = 0; index < wanted.size(); ++index) EXPECT_NEAR(scales.at(index), wanted[index], 1e-5);
  Random random(1);
  EXPECT_EQ(NumberField::GetRandomArray(4, 3, 6, random), (std::vector{3, 4, 5, 6}));
  EXPECT_THROW(NumberField::GetRandomArray(5, 3, 6, random), std::out_of_range);
}

TEST(NumberField, ACrowdStaysApartInsideItsAreaAndLargeEnoughToTap) {
  const Rect area{0, 0, 1030, 1150};
  for (int seed = 0; seed < 50; ++seed) {
    Random random(seed);
    const auto circles = NumberField::Place(NumberField::GetAllScale(12, 0.55f, 1.05f, 0.07f), 308, area, random);
    for (const NumberField::Cir& circle : circles) {
      EXPECT_GE(circle.r, 48);
      EXPECT_TRUE(area.Expanded(1 - circle.r).Contains(circle.centre));
      const auto touches = [&](const auto& other) {
        return glm::distance(circle.centre, other.centre) < circle.r + other.r;
      };
      // Each circle touches itself, at distance 0, so a count of 1 means that it overlaps no
      // other.
      EXPECT_EQ(std::ranges::count_if(circles, touches), 1);
    }
  }
}

}  // namespace
