/*
 * Checks how ScoreSelfTest() turns a reading and a table of percent bands into a speed, a score,
 * month figures and texts, and checks the time text and the curve marker by themselves. The
 * scoring tests build their readings with one helper that fixes the article's length and the speed
 * cap, so only time, answers and weights vary between them.
 */
#include "assessment/selftest/self_test_score.h"

#include <gmock/gmock.h>

namespace {

const Json kBands = Json::parse(R"([
  {"Percent": "80,90", "MonthPercent": 1.1, "VipMonthPercent": 1.2},
  {"Percent": "90,100", "MonthPercent": 1.0, "VipMonthPercent": 1.0}
])");

SelfTestReading Reading(int seconds, int correct, int questions, std::string weight = "0.5,0.5") {
  return {.articleLength = 1200,
          .seconds = seconds,
          .correct = correct,
          .questions = questions,
          .speedMax = 600,
          .weight = std::move(weight)};
}

TEST(SelfTestScoreTest, WeighsSpeedUpToItsCapAgainstUnderstanding) {
  // 1200 characters in 120 seconds are 600 a minute, just the cap, so the score is 0.5 * 1 + 0.5 *
  // 4/5 = 0.9.
  const SelfTestScore atCap = ScoreSelfTest(Reading(120, 4, 5), kBands);
  EXPECT_EQ(atCap.speed, 600);
  EXPECT_DOUBLE_EQ(atCap.score, 0.9);
  EXPECT_EQ(atCap.speedText, "600字/分钟");
  EXPECT_EQ(atCap.readMake, "80%");
  EXPECT_EQ(atCap.usedTime, "00:02:00");
  // 0.9 lies in the second band, whose lower bound belongs to it.
  EXPECT_DOUBLE_EQ(atCap.month, 0.9);
  EXPECT_EQ(atCap.position, "0.9,0.9,0.9");

  // The speed is reported as measured, 1200 * 60 / 100 = 720, but counts in the score only up to
  // 600.
  const SelfTestScore faster = ScoreSelfTest(Reading(100, 4, 5), kBands);
  EXPECT_EQ(faster.speed, 720);
  EXPECT_DOUBLE_EQ(faster.score, 0.9);
}

TEST(SelfTestScoreTest, CapsTheScoreAndLeavesAPerfectOneOutsideBandsThatEndAtAHundred) {
  // The weights add up to 1.6, which the score cuts to 1. A band leaves out its upper bound, so
  // 100 percent lies in neither band and both month figures are -1.
  const SelfTestScore perfect = ScoreSelfTest(Reading(60, 5, 5, "0.8,0.8"), kBands);
  EXPECT_DOUBLE_EQ(perfect.score, 1);
  EXPECT_EQ(perfect.month, -1);
  EXPECT_EQ(perfect.vipMonth, -1);
  const Json open = Json::parse(R"([{"Percent": "90,101", "MonthPercent": 1.0, "VipMonthPercent": 1.5}])");
  EXPECT_DOUBLE_EQ(ScoreSelfTest(Reading(60, 5, 5, "0.8,0.8"), open).vipMonth, 1.5);
}

TEST(SelfTestScoreTest, SurvivesNoTimeAndNoQuestions) {
  // No time counts as one second, hence 1200 * 60 = 72000. No questions count as none right, so
  // the score is the speed's half alone.
  const SelfTestScore instant = ScoreSelfTest(Reading(0, 0, 0), kBands);
  EXPECT_EQ(instant.speed, 72000);
  EXPECT_EQ(instant.usedTime, "00:00:01");
  EXPECT_EQ(instant.readMake, "0%");
  EXPECT_DOUBLE_EQ(instant.score, 0.5);
}

TEST(SelfTestScoreTest, RoundsTheShareRightAndFormsTheTime) {
  // Halves go to the even number: 1 of 8 is 12.5 and gives 12%, 3 of 8 is 37.5 and gives 38%.
  for (const auto& [correct, expected] : {std::pair{1, "12%"}, {3, "38%"}, {4, "50%"}})
    EXPECT_EQ(ScoreSelfTest(Reading(60, correct, 8), kBands).readMake, expected) << correct;
  EXPECT_EQ(SelfTestUsedTime(75), "00:01:15");
  EXPECT_EQ(SelfTestUsedTime(3725), "01:02:05");
}

TEST(SelfTestScoreTest, PutsTheMarkerOnTheCurve) {
  const std::vector<Vec2> tent = {{0, 0}, {0.5f, 1}, {1, 0}};
  // A quarter falls halfway up the tent's first side. A curve of a single point gives that point
  // for the share asked below.
  const Vec2 quarter = CurveAnchor(tent, 0.25);
  EXPECT_FLOAT_EQ(quarter.x, 0.25f);
  EXPECT_FLOAT_EQ(quarter.y, 0.5f);
  EXPECT_EQ(CurveAnchor(tent, 1), Vec2(1, 0));
  EXPECT_EQ(CurveAnchor({{0, 0}}, 0.5), Vec2(0, 0));
}

}  // namespace
