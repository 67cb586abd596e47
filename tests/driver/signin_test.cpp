#include <gtest/gtest.h>

#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"

namespace {

// A launch days later, as after the app was killed, meets a campaign's landing page over the login screen, while the
// saved login is still being tried; a day later, one whose login has ended meets it once the code is in.
TEST(SignInTest, ReachesTheHomeScreenPastACampaignsLandingPage) {
  for (const auto& [campaign, page] : {std::pair{"flash", "SecKillActivityNode"}, {"spring", "ActivityFestivalNode"}}) {
    SCOPED_TRACE(campaign);
    Driver driver;
    driver.Run(std::string("signin\n server campaign start ") + campaign + "\n restart\n signin");
    EXPECT_TRUE(NodeManager::GetNode("MainNode"));
    EXPECT_FALSE(NodeManager::GetNode(page));

    driver.Run("server expire\n server clock 1 days\n restart\n signin");
    EXPECT_TRUE(NodeManager::GetNode("MainNode"));
    EXPECT_FALSE(NodeManager::GetNode(page));
  }
}

}  // namespace
