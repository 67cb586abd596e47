/*
 * Turns the science screen's pages by button and by swipe, and after each move compares the names
 * of all lit dots, joined into one string, with the single name expected, so a second lit dot
 * fails as well.
 */
#include <gtest/gtest.h>

#include "devtools/drive/driver.h"
#include "engine/ui/toggle.h"

namespace {

/// The names of the dots that are on, in their order.
std::string DotsOn(Driver& driver) {
  std::string on;
  for (const auto& dot : driver.See("BgScienceNode/dots")->ChildList()) {
    if (dot->GetComponent<Toggle>()->IsOn()) on += dot->Name() + " ";
  }
  return on;
}

TEST(SciencePagesTest, TheDotOfThePageInTheMiddleIsOn) {
  Driver driver;
  driver.Run("signin\ntap \"训练指南\"\ntap \"训练游戏\"\ntap \"了解背后的科学\"\nsee \"眼睛是跳着读的\"\nwait 1");
  EXPECT_EQ(DotsOn(driver), "eyes ");
  driver.Run("tap \"下一页\"\nsee \"记得住，才读得懂\"\nwait 1");
  EXPECT_EQ(DotsOn(driver), "memory ");
  driver.Run("drag 900 1000 200 1000 0.3\nsee \"专注让速度不掉\"\nwait 1");
  EXPECT_EQ(DotsOn(driver), "focus ");
}

}  // namespace
