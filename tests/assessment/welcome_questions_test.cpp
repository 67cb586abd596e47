/*
 * Drives the app from its start through sign-in to the last question on two roads, and compares
 * the bar's fill at each question with the fills expected.
 */
#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "engine/ui/image.h"

namespace {

/// The welcome questionnaire's bar fills as far as the question shown, of those on the road that the age answer takes.
TEST(WelcomeQuestionsTest, TheBarIsFullOnlyAtTheLastQuestionOfTheRoadTaken) {
  struct Road {
    const char* age;
    const char* between;
    std::vector<float> fills;
  };
  // Up to the age answer the bar counts four questions. The second road then has only three, so
  // its third question is the last and the bar goes from 2/4 straight to 3/3.
  for (const Road& road :
       {Road{"19-25岁", "已工作", {0.25f, 0.5f, 0.75f, 1}}, Road{"40岁以上", "", {0.25f, 0.5f, 1}}}) {
    Driver driver;
    driver.Run(
        "wait 0.5\n tap btnOk\n see LoginNode\n wait 0.5\n tap toggleAgree\n tap inputPhone\n type 13800000001\n"
        "tap btnGetVerCode\n wait 0.2\n type $code\n tap PhoneScreen/banner\n gone PhoneScreen/banner\n tap "
        "confirmBtn\n"
        "tap btnStart\n wait 1");
    const Ref<Image> bar = driver.See("progressObj/progress")->GetComponent<Image>();
    // The first fill is read before any answer, so a road has one fill more than it has answers.
    std::vector<float> fills{bar->FillAmount()};
    std::vector<std::string> answers{"女生", road.age};
    if (*road.between) answers.emplace_back(road.between);
    for (const std::string& answer : answers) {
      driver.Run("tap \"" + answer + "\"\n wait 1");
      fills.push_back(bar->FillAmount());
    }
    EXPECT_EQ(fills, road.fills) << road.age;
  }
}

}  // namespace
