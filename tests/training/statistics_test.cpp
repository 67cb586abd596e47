/*
 * Checks the arithmetic of the statistics charts: the order and margins of a line, the top of the
 * hours axis, and the level that a value falls in.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "training/statistics/statistics_rules.h"

namespace {

using testing::ElementsAre;

Figures FiguresOf(std::initializer_list<std::string> texts) { return {texts.begin(), texts.end()}; }

TEST(StatisticsRules, ALineRunsFromTheOldestValueAndLeavesRoomForItsTips) {
  const ChartLine line = FitLine(OldestFirst(FiguresOf({"90", "80"})));
  EXPECT_THAT(line.values, ElementsAre(80, 90));
  // The margins are a tenth of the outer values: 80 - 8 and 90 + 9.
  EXPECT_FLOAT_EQ(line.axisYMin, 72);
  EXPECT_FLOAT_EQ(line.axisYMax, 99);
  // A single value gets a zero before it, so there are two points to join.
  EXPECT_THAT(FitLine({50}).values, ElementsAre(0, 50));
  EXPECT_TRUE(FitLine(OldestFirst(FiguresOf({"90", "many"}))).values.empty());
}

TEST(StatisticsRules, TheAxisOfHoursEndsAtOneOrAtATen) {
  EXPECT_EQ(TopHours({}), 1);
  EXPECT_EQ(TopHours({0.5f, 1}), 1);
  EXPECT_EQ(TopHours({12.3f, 2}), 20);
}

TEST(StatisticsRules, ALevelIncludesItsMaximum) {
  const std::vector<AbilityEvaluateModal> levels = {{"1", 0, 60, ""}, {"2", 61, 80, ""}};
  EXPECT_EQ(LevelOf(levels, 60), 0);
  // 60.5 lies between the two ranges and goes to the upper one.
  EXPECT_EQ(LevelOf(levels, 60.5f), 1);
  EXPECT_EQ(LevelOf(levels, 81), std::nullopt);
}

}  // namespace
