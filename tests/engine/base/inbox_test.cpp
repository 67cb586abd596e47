/*
 * Checks that work posted from another thread wakes the main thread at once but runs only as that
 * thread runs its frames, and that a post ends a wait before its deadline.
 */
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
  // The poster is already joined, so these two checks see a finished post: the waker has run, the
  // callback has not.
  EXPECT_EQ(wakes, 1);
  EXPECT_EQ(delivered, 0);
  RunFrames();
  EXPECT_EQ(delivered, 1);
}

TEST_F(InboxTest, AMainThreadWaitingForAPostWakesWhenOneComesAndNotBefore) {
  using Clock = std::chrono::steady_clock;
  const Inbox& inbox = Service<Inbox>();
  const auto soon = Clock::now() + std::chrono::milliseconds(30);
  inbox.WaitForPost(soon);
  EXPECT_GE(Clock::now(), soon);

  std::thread poster([sender = Service<Inbox>().MakeSender(AppLifetime())] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    sender.Post([] {});
  });
  const auto late = Clock::now() + std::chrono::minutes(1);
  inbox.WaitForPost(late);
  EXPECT_LT(Clock::now(), late);
  poster.join();
}

}  // namespace
