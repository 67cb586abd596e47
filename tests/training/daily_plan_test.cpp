#include <gtest/gtest.h>

#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "tests/games/game_bot.h"
#include "tests/support/roads.h"

namespace {

/// A user who does the plan with their own hands, from the first tap to the report.
class DailyPlan : public testing::Test {
 protected:
  /// Starts the task whose detail screen is opening, after its lesson, and goes on to the next one.
  void PlayTask(int gameId, PlayerSkill skill, const std::string& beforePlay = "", const std::string& afterPlay = "",
                bool isFirst = true) {
    driver.Run("see GameDetailNode\nwait 1\ntap GameDetailNode/playButton");
    if (isFirst) driver.Run("see reteachingButton 40\ntap TeachingNode/playButton");
    driver.Run("see GameNode\n" + beforePlay);
    driver.WaitFor("the first round", [] { return Games::Game::Current() && Games::Game::Current()->IsGaming(); }, 30);
    ASSERT_EQ(Games::Game::Current()->GameID(), gameId);
    bot.Finish(skill);
    CloseMedals();
    driver.Run(afterPlay + "\ntap button2");
  }

  void CloseMedals() {
    driver.Wait(3);
    while (NodeManager::GetNode("MedalGetNewNode")) driver.Run("tap MedalGetNewNode/btnClose\nwait 2");
  }

  GameBot bot{8};
  Driver& driver = bot.driver;
};

TEST_F(DailyPlan, ADayOfRealPlayReachesTheReportAndTheDaysAfterIt) {
  driver.Run(kFirstTaskAsMember);
  PlayTask(8, PlayerSkill::Good);
  // A play without a right answer leaves its task to be done.
  PlayTask(2, PlayerSkill::Bad, "", "tap guidParent");
  PlayTask(2, PlayerSkill::Good, "", "", false);
  PlayTask(1, PlayerSkill::Good, R"(tap choiceGameModel/"确定")");

  // Quitting before the reading loses neither the place nor the membership.
  driver.Run("see ReaderDetailNode\nrestart\nsee MainNode\nwait 3");
  EXPECT_TRUE(UserInfoModel::Instance()->IsVip());
  driver.Run(R"(
    tap trainBtn
    tap ReaderDetailNode/playBtn
    wait 16
    tap mPlayBtn
    tap mIKnowClose
    tap "下一步"
    tap ReadReadPageNode/"开始阅读"
    wait 70
    key back)");
  CloseMedals();
  driver.Run("tap mFinishReadingBtn");
  CloseMedals();
  driver.Run(R"(
    tap "查看今日报告"
    wait 3
    drag 540 300 540 1500 2
    see advantageBgColor/"信息搜索"
    see inferiorBgColor/"阅读记忆"
    tap goTrain
    wait 2
    drag 540 1500 540 300 1
    see trainBtn/"已完成"
    see continueText/"1"
    server clock 2 days
    see continueText/"--"
    see trainBtn/"开始训练"
  )");
}

}  // namespace
