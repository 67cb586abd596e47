/*
 * Opens the server-choosing panel twice against the test's own server, then checks that the second
 * opening duplicated no rows, that the common HTTP address points at that server, and that signing
 * in works.
 */
#include "account/login/test_net_change.h"

#include "engine/templates/templates.h"
#include "tests/net/net_test.h"

namespace {

using TestNetChangeTest = NetTest;

// Without a phone to ask, the channel is "Test".
TEST_F(TestNetChangeTest, OpeningChoosesTheTestServerWhoseGateAnswers) {
  const auto panel = Templates::Instantiate("UIResources/TestNetChange")->GetComponent<TestNetChange>();
  panel->Open();
  panel->Open();
  constexpr int kServersAndPrototype = 6;
  EXPECT_EQ(panel->Host()->FindDescendant("changeContent")->ChildCount(), kServersAndPrototype);
  EXPECT_THAT(NetWorkConfigUtils::HttpCommonUrl(), testing::StartsWith(server.Url() + "/kvox/gate/app/post"));
  SignIn();
}

}  // namespace
