#include <gtest/gtest.h>

#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"

namespace {

// Were it to go back at once, as it once did, it would try little of a screen that it has just reached.
TEST(MonkeyTest, StaysAWhileOnTheScreenThatItHasJustReached) {
  // The last is a share sheet, each of whose controls closes it, and so is the layer around it.
  for (const char* road :
       {"tap btnMainMy\ntap achievementBtn\nsee MedalNode", "tap btnMainMy\ntap settingBtn\nsee SettingNode",
        "tap dateBtn\ntap shareBtn\nsee ShareNode"}) {
    Driver driver;
    driver.Run(std::string("signin\n") + road + "\nmonkey 35");
    const std::string screen = std::string(road).substr(std::string(road).rfind(' ') + 1);
    EXPECT_TRUE(NodeManager::GetNode(screen)) << screen;
  }
}

}  // namespace
