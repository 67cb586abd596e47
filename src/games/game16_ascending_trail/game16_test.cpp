/*
 * Checks the rules by calling them directly, and the judging of touches by running a game through
 * a bot. Labels and placement need no screen: LabelOf and PlaceElements get hand-made counts and
 * layouts, and the row limits are tried through CheckRoundRow. The touch test hands elements
 * straight to OnPointerEnterItem, so its result doesn't depend on where the shapes drift.
 */
#include "games/game16_ascending_trail/game16.h"

#include "engine/base/random.h"
#include "tests/games/game_bot.h"

using Games::Game16;
using Games::Game16Item;

namespace {

Json Row(int formats, int elements) {
  return Json{{"RoundId", 1},
              {"CorrectScore", 10},
              {"IncorrectScore", 10},
              {"PunishTime", 2},
              {"RoundTimes", 20},
              {"BonusScore", 10},
              {"BonusTime", 10},
              {"ElementTypeCount", formats},
              {"ElementCount", elements}};
}

// The size is 130 but the outline 120 across, so the area check is a little stricter than the
// outline needs.
Games::Game16Layout Layout(Rect area) { return {area, {130, 130}, {{-60, -60}, {60, -60}, {60, 60}, {-60, 60}}, 125}; }

TEST(Game16, EveryGradeCanBeWonAndLost) { GameBot(16).PlayEveryGrade(); }

TEST(Game16, TheNotationsTakeTurnsAlongTheOrder) {
  const auto labels = [](int formats, int count) {
    std::vector<std::string> all;
    for (int value = 0; value < count; ++value) all.push_back(Games::LabelOf(value, formats));
    return all;
  };
  EXPECT_EQ(labels(4, 8), (std::vector<std::string>{"A", "1", "一", "a", "B", "2", "二", "b"}));
  EXPECT_EQ(labels(3, 6), (std::vector<std::string>{"A", "1", "一", "B", "2", "二"}));
  EXPECT_EQ(labels(2, 4), (std::vector<std::string>{"A", "1", "B", "2"}));
  EXPECT_EQ(labels(1, 3), (std::vector<std::string>{"A", "B", "C"}));
  // 32 % 3 = 2 picks the Chinese numerals and 32 / 3 = 10 the place, so the label is the numeral
  // for 11, which takes two characters.
  EXPECT_EQ(Games::LabelOf(32, 3), "十一");
}

/// In a roomy area every outline keeps the spacing and stays inside; in one too small for the count, placing still
/// ends, with the elements shrunk no further than their floor and tilted only in the screen's plane.
TEST(Game16, PlacingKeepsTheSpacingAndEndsEvenWhenCrowded) {
  Random random(3);
  const Games::Game16Layout roomy = Layout({0, 0, 1000, 1500});
  const Games::Game16Placement placed = Games::PlaceElements(roomy, 12, random);
  ASSERT_EQ(placed.centres.size(), 12u);
  for (size_t a = 0; a < placed.centres.size(); ++a) {
    EXPECT_TRUE(roomy.area.Contains(placed.centres[a]));
    EXPECT_LE(std::abs(placed.angles[a]), 10);
    for (size_t b = a + 1; b < placed.centres.size(); ++b) {
      const auto one = Games::PlacedOutline(roomy, placed.centres[a], placed.angles[a], placed.sizeMultiplier);
      const auto two = Games::PlacedOutline(roomy, placed.centres[b], placed.angles[b], placed.sizeMultiplier);
      EXPECT_GE(one.DistanceTo(two), roomy.spacing - 1e-3);
    }
  }

  // Sixteen elements can't keep the spacing here: even at 0.6, a row of four outlines, each 72
  // wide, with three gaps of 125 takes 663, and the area is 500 wide. The checks below therefore
  // leave the spacing out.
  const Games::Game16Layout crowded = Layout({0, 0, 500, 500});
  const Games::Game16Placement squeezed = Games::PlaceElements(crowded, 16, random);
  EXPECT_EQ(squeezed.centres.size(), 16u);
  EXPECT_GE(squeezed.sizeMultiplier, 0.6f - 1e-4);
  EXPECT_LT(squeezed.sizeMultiplier, 1);
  for (const Vec2 centre : squeezed.centres) EXPECT_TRUE(crowded.area.Contains(centre));
}

TEST(Game16, ARowThatCannotBeLabelledOrPlacedIsRefused) {
  EXPECT_NO_THROW(Games::GameTables::CheckRoundRow(16, Row(4, Games::kMostElements)));
  // One step outside each limit: 0 and 5 notations, 0 and 17 elements.
  for (const auto& [formats, elements] :
       std::vector<std::pair<int, int>>{{0, 4}, {5, 4}, {4, 0}, {4, Games::kMostElements + 1}})
    EXPECT_ANY_THROW(Games::GameTables::CheckRoundRow(16, Row(formats, elements))) << formats << " " << elements;
}

/// Touching out of order is wrong; coming straight back over it is not a new touch until the pointer has left it
/// well; touching an element collected earlier is wrong again.
TEST(Game16, TouchesAreJudgedInOrderAndARepeatCountsOnlyAfterLeaving) {
  GameBot bot(16);
  bot.Start(3);
  Game16& game = GameBot::Current<Game16>();
  // Touches are ignored until CommonEnter has made the game interactable.
  bot.driver.WaitFor("the elements", [&] { return game.Interactable(); });
  const auto item = [&](int value) {
    for (const Ref<Game16Item>& one : game.Items())
      if (one->Value == value) return one;
    throw std::logic_error("no such element");
  };
  const auto settle = [&](const Ref<Game16Item>& one) {
    bot.driver.WaitFor("the element at rest", [&] { return !one->Scaling && !one->Shaking; });
  };
  game.OnPointerEnterItem(item(0));
  EXPECT_EQ(game.NextValue(), 1);
  settle(item(0));
  game.OnPointerEnterItem(item(2));
  EXPECT_EQ(game.Rounds().IncorrectTime(), 1);
  // Without this wait the next touch would be dropped because the element still shakes, and the
  // test would not reach the check for the element touched last.
  settle(item(2));
  game.OnPointerEnterItem(item(2));
  EXPECT_EQ(game.Rounds().IncorrectTime(), 1) << "the element touched last, entered again at once";
  game.OnPointerEnterItem(item(1));
  EXPECT_EQ(game.NextValue(), 2);
  settle(item(1));
  // The last touch was element 1, so element 0 is not shielded as the one touched last and counts
  // as a mistake.
  game.OnPointerEnterItem(item(0));
  EXPECT_EQ(game.Rounds().IncorrectTime(), 2) << "an element collected before";
  EXPECT_EQ(game.NextValue(), 2);
}

}  // namespace
