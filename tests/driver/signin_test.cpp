#include <gtest/gtest.h>

#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"

namespace {

// A launch days later, as after the app was killed, meets a flash sale's page over the login screen, while the
// saved login is still being tried; a day later, one whose login has ended meets it once the code is in.
TEST(SignInTest, ReachesTheHomeScreenPastAFlashSalesPage) {
  Driver driver;
  driver.Run("signin\n server campaign start flash\n restart\n signin");
  EXPECT_TRUE(NodeManager::GetNode("MainNode"));
  EXPECT_FALSE(NodeManager::GetNode("SecKillActivityNode"));

  driver.Run("server expire\n server clock 1 days\n restart\n signin");
  EXPECT_TRUE(NodeManager::GetNode("MainNode"));
  EXPECT_FALSE(NodeManager::GetNode("SecKillActivityNode"));
}

}  // namespace
