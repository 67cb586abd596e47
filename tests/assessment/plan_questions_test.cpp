/*
 * Checks the four texts that PlanAnswers::Analysis() gives, first with nothing measured and then
 * from a time and a set of answers.
 */
#include "assessment/questionnaire/plan_questions.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

TEST(PlanAnswersTest, AnalysesWhatWasMeasuredAndNothingElse) {
  PlanAnswers results{.textNum = 600};
  EXPECT_THAT(results.Analysis(), testing::Each("--"));

  // 600 characters in 90.9 seconds are 396.04 a minute, shown as 396, and three right answers of
  // four make 75%.
  results.time = 90.9;
  for (const bool isRight : {true, true, false, true}) results.SetAnswer(PlanAnswers::kComprehension, isRight);
  results.SetAnswer(PlanAnswers::kHabits, true);
  results.SetAnswer(PlanAnswers::kAttention, false);
  EXPECT_THAT(results.Analysis(), ElementsAre("396字 / 分钟", "75%", "较好", "较差"));
}
