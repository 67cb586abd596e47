#include <gtest/gtest.h>

#include "assessment/medals/medal_manager.h"
#include "games/framework/game_node.h"

namespace {

/// A screen of a kind that holds the popup back, under a name of its own.
class PracticeGameNode : public GameNode {
  REFLECTED(PracticeGameNode)
};

/// A screen that does not.
class NoticeNode : public Node {
  REFLECTED(NoticeNode)
};

}  // namespace

REFLECT(PracticeGameNode, GameNode)
REFLECT(NoticeNode, Node)

namespace {

TEST(MedalPopup, WaitsForEveryKindOfBusyScreen) {
  for (const auto& [name, holdsBack] : {std::pair("GameNode", true), std::pair("PracticeGameNode", true),
                                        std::pair("NoticeNode", false), std::pair("Node", false)}) {
    const TypeInfo* screen = TypeInfo::Find(name);
    ASSERT_TRUE(screen) << name;
    EXPECT_EQ(MedalManager::HoldsBackPopup(*screen), holdsBack) << name;
  }
}

}  // namespace
