#include <gtest/gtest.h>

#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"

namespace {

// A launch days later, as after the app was killed, may meet a campaign's page before the home screen.
TEST(SignInTest, ReachesTheHomeScreenPastAFlashSalesPage) {
  Driver driver;
  driver.Run("signin\nserver campaign start flash\nrestart\nsignin");
  EXPECT_TRUE(NodeManager::GetNode("MainNode"));
  EXPECT_FALSE(NodeManager::GetNode("SecKillActivityNode"));
}

}  // namespace
