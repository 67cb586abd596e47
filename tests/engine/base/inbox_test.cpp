#include "engine/base/inbox.h"

#include <atomic>
#include <thread>

#include "tests/support/engine_test.h"

namespace {

using InboxTest = EngineTest;

TEST_F(InboxTest, APostFromAnotherThreadWakesTheMainOneAndIsDeliveredThere) {
  std::atomic<int> wakes = 0;
  Service<Inbox>().SetWaker([&] { ++wakes; });
  int delivered = 0;
  std::thread([sender = Service<Inbox>().MakeSender(AppLifetime()), &delivered] {
    sender.Post([&delivered] { ++delivered; });
  }).join();
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(delivered, 0);
  RunFrames();
  EXPECT_EQ(delivered, 1);
}

}  // namespace
