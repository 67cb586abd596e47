#include <gtest/gtest.h>

#include "devtools/drive/driver.h"

namespace {

/// A new user on the plan tab, whose games and readings are settled straight on the server.
class TrainingTest : public testing::Test {
 protected:
  TrainingTest() { driver.Run("signin"); }

  void DoTodaysTasks() {
    driver.Run("server finish-plan \n tap btnReader \n tap btnPromote \n see trainBtn/\"已完成\"");
  }

  Driver driver;
};

TEST_F(TrainingTest, TheFirstReportFollowsTheAnalysisAndMidnightBringsANewPlan) {
  driver.Run(R"(see readAbilityText/"--")");
  DoTodaysTasks();
  driver.Run(R"(
    tap trainBtn
    see AbilityAnalysisNode/"信息搜索是你的强项"
    wait 2
    audit
    tap "查看今日报告"
    see TaskReportNode/"今日训练完成"
    wait 2
    audit
    tap brainItemValues[1]
    see "暂时记在脑中"
    wait 1
    drag 540 300 540 1800 2
    wait 1
    see advantageBgColor/"信息搜索"
    see inferiorBgColor/"阅读记忆"
    audit
    tap goTrain
    gone TaskReportNode
    wait 1
    server clock 1 days
    see trainBtn/"开始训练")");
  DoTodaysTasks();
  driver.Run(R"(
    see continueText/"2"
    wait 1
    server fail 10104
    tap trainBtn
    see TaskReportNode/failedState
    server release 10104
    tap "重试"
    see runingDay/"2"
  )");
}

TEST_F(TrainingTest, EveryScreenShowsTheAbilitiesThatTheDaysGamesAndReadingEarned) {
  // Right after a launch too, while the saved login is still on its way. Reading ability is the mean of the four and
  // the score of the reading speed: (52 + 22 + 37 + 36 + 45) / 5.
  driver.Run(R"(
    restart
    server finish-plan
    tap btnReader
    tap btnPromote
    see readAbilityText/"39"
    tap trainBtn
    see AbilityAnalysisNode/evaluaText/"39"
    see brainItemValues[0]/"52"
    see brainItemValues[1]/"22"
    see brainItemValues[2]/"37"
    see brainItemValues[3]/"36"
    tap "查看今日报告"
    see TaskReportNode/readAbility/"39"
  )");
}

TEST_F(TrainingTest, AModeCanBeChangedAndChangedBack) {
  DoTodaysTasks();
  driver.Run(R"(
    tap trainBtn
    tap "查看今日报告"
    wait 1
    key back
    tap ImprovementPlanBtn
    see "点击选择最适合自己的训练模式"
    wait 1
    tap mask0
    see "自由选择"
    tap mask0
    tap "自定义计划"
    tap customUnit/"信息搜索"
    tap customUnit/"阅读记忆"
    tap customUnit/"阅读专注"
    see "请至少选择3项"
    audit
    tap setBtn
    see "计划已生效"
    tap TaskSchemeSettingsNode/"专注力提升计划"
    tap setBtn
    wait 1
    key back
    gone TaskSchemeSettingsNode
    see modeNameTxt/"专注力提升计划"
    tap ImprovementPlanBtn
    tap "记忆理解计划"
    tap setBtn
    wait 1
    key back
    see modeNameTxt/"记忆理解计划"
    wait 3
  )");
}

}  // namespace
