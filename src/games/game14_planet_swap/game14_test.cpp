/*
 * Tests the swap durations, the limits on a config row and the picking of pairs on their own,
 * without a scene, and leaves the full game to the bot.
 */
#include "games/game14_planet_swap/game14.h"

#include <set>

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using namespace Games;

namespace {

// Only the ring size, the chosen planets and the pairs vary; the timing is fixed at five steps
// from 1.0 s, less 0.2 s each, down to 0.5 s.
Json Row(int stars, int targets, int pairs) {
  return Json{{"RoundId", 1},          {"CorrectScore", 10},   {"IncorrectScore", 10},     {"BonusScore", 10},
              {"BonusTime", 5},        {"StarNum", stars},     {"TargetStarNum", targets}, {"ChangeTime", 1.0},
              {"ChangeTimeDown", 0.2}, {"ChangeTimeMin", 0.5}, {"ChangeNum", 5},           {"ChangeGroup", pairs}};
}

TEST(Game14, EveryGradeCanBeWonAndLost) { GameBot(14).PlayEveryGrade(); }

TEST(Game14, SwapsSpeedUpToTheirLeastDuration) {
  EXPECT_EQ(SwapDurations(Game14RoundConfig(Row(8, 2, 2))), (std::vector<float>{1.0f, 0.8f, 0.6f, 0.5f, 0.5f}));
}

TEST(Game14, RowsWhosePairsCannotBePickedAreRefused) {
  // Sits exactly on two limits: 4 pairs use all 8 places, and 4 chosen planets leave 4 others.
  EXPECT_NO_THROW(Game14RoundConfig(Row(8, 4, 4)));
  EXPECT_ANY_THROW(Game14RoundConfig(Row(6, 2, 4)));  // more pairs than the ring holds
  EXPECT_ANY_THROW(Game14RoundConfig(Row(8, 3, 1)));  // the chosen planets do not fit in one step
}

TEST(Game14, AStepSwapsDistinctPlanetsAndTheSpecialOneMovesEveryChosenPlanet) {
  // A fixed seed makes the fifty trials repeatable.
  Random random(4);
  for (int trial = 0; trial < 50; ++trial) {
    // Three pairs take six places: the three chosen ones and three of the seven others.
    const std::vector<int> places = PickSwaps({2, 5, 7}, 10, 3, true, random);
    ASSERT_EQ(places.size(), 6u);
    const std::set<int> distinct(places.begin(), places.end());
    EXPECT_EQ(distinct.size(), 6u);
    for (const int target : {2, 5, 7}) EXPECT_TRUE(distinct.contains(target));
    for (const int place : places) EXPECT_TRUE(place >= 0 && place < 10);
  }
}

}  // namespace
