/*
 * Feeds made-up ability entries to the two rules behind a report: the choice of best and weakest
 * ability, and the corners of the radar shape. Scales and proportions arrive as text, so both
 * tests also cover a value that is no number.
 */
#include "training/report/report_rules.h"

#include <gtest/gtest.h>

#include "training/report/brain_chart.h"

namespace {

using namespace protocol;

AbilityDescribe Entry(GameAbility ability, int gameId, const char* scale) {
  AbilityDescribe entry;
  entry.set_ability(ability);
  entry.set_gameid(gameId);
  entry.set_scale(scale);
  return entry;
}

TEST(ReportRules, TheWeakestIsAnotherAbilityIfThereIsOne) {
  struct Case {
    std::vector<AbilityDescribe> entries;
    int best, weakest;
  };
  // In the first case 0.1 is the lowest scale but shares the best entry's ability, so the 0.5 of
  // another ability counts as weakest. Equal scales go by order, and an unreadable scale drops its
  // entry, which leaves one for both roles.
  const Case cases[] = {
      {{Entry(READ_VISION, 1, "0.9"), Entry(READ_VISION, 2, "0.1"), Entry(READ_MEMORY, 3, "0.5")}, 1, 3},
      {{Entry(READ_VISION, 1, "0.5"), Entry(READ_MEMORY, 2, "0.5"), Entry(READ_UNDERSTAND, 3, "0.5")}, 1, 2},
      {{Entry(READ_VISION, 1, "none"), Entry(READ_VISION, 2, "0.2")}, 2, 2},
  };
  for (const auto& [entries, best, weakest] : cases) {
    EXPECT_EQ(FindBestAndWeakest(entries)->best.gameid(), best);
    EXPECT_EQ(FindBestAndWeakest(entries)->weakest.gameid(), weakest);
  }
  EXPECT_FALSE(FindBestAndWeakest({}));
}

TEST(ReportRules, EachAbilityHasItsCornerOfTheRadar) {
  CensusAbilities census;
  // The zero gets no corner. Each other radius is (proportion + 0.4) × 0.23 × √3, so 0.5 gives
  // 0.3585.
  for (const char* proportion : {"0", "0.5", "0.1", "0.8", "0.6"}) census.Add()->set_abilityproportion(proportion);
  const std::vector<Vec2> expected = {{0, 0.3585f}, {-0.1992f, 0}, {0, -0.3984f}, {0.4780f, 0}};
  const std::vector<Vec2> corners = RadarCorners(census, true, 0.4f, 0.23f);
  ASSERT_EQ(corners.size(), expected.size());
  for (size_t i = 0; i < corners.size(); ++i) EXPECT_LT(glm::distance(corners[i], expected[i]), 1e-4f) << i;

  // One unreadable proportion empties the whole shape, not just its corner.
  census[2].set_abilityproportion("none");
  EXPECT_TRUE(RadarCorners(census, true, 0.4f, 0.23f).empty());
  EXPECT_TRUE(RadarCorners({}, true, 0.4f, 0.23f).empty());

  // Untrained abilities have no corner, even with the halo's margin, so four zeros draw no shape at all.
  for (CensusAbility& ability : census) ability.set_abilityproportion("0");
  EXPECT_TRUE(RadarCorners(census, true, 0.03f, 0.28f).empty());
}

}  // namespace
