#include "server/transport/growing_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>

namespace server {
namespace {

using namespace std::literals;

constexpr auto kIdleLife = 200ms;

/// The workers, once they number `wanted` or the time has passed.
size_t WorkersOnceThey(GrowingPool& pool, size_t wanted, std::chrono::milliseconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (pool.Workers() != wanted && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
  return pool.Workers();
}

/// Jobs that each wait for another thread's work, as a write waits for its commit, until the promise is kept: the
/// pool starts a worker for each job that waits behind them.
void HoldWaitingJobs(GrowingPool& pool, int count, std::shared_future<void> released) {
  std::latch started(count);
  for (int i = 0; i < count; ++i) {
    pool.Enqueue([&started, released] {
      const WaitingForOthers waiting;
      started.count_down();
      released.wait();
    });
  }
  started.wait();
}

// A burst of lookups that each waited for the writer once grew the pool to 239 threads; the workers beyond the first
// end once they have been idle for their life, whether nothing comes after the burst or a trickle of jobs does.
TEST(GrowingPoolTest, WorkersBeyondTheFirstEndOnceIdle) {
  for (const bool trickles : {false, true}) {
    GrowingPool pool(kIdleLife);
    std::promise<void> release;
    constexpr int kHeld = 40;
    HoldWaitingJobs(pool, kHeld, release.get_future().share());
    EXPECT_GE(pool.Workers(), size_t{kHeld}) << "the waiting jobs grew no workers";
    release.set_value();
    std::atomic<int> done = 0;
    const auto end = std::chrono::steady_clock::now() + 6 * kIdleLife;
    while (trickles && std::chrono::steady_clock::now() < end) {
      pool.Enqueue([&done] { ++done; });
      std::this_thread::sleep_for(kIdleLife / 50);
    }
    EXPECT_EQ(WorkersOnceThey(pool, GrowingPool::kFirstWorkers, 6 * kIdleLife), GrowingPool::kFirstWorkers)
        << (trickles ? "beside a trickle of jobs" : "with nothing to do");
  }
}

// Held for longer than their life, jobs that wait keep their workers, and the pool still answers beside them.
TEST(GrowingPoolTest, WorkersAtWaitingJobsStayAndOthersAreAnswered) {
  GrowingPool pool(kIdleLife);
  std::promise<void> release;
  HoldWaitingJobs(pool, 10, release.get_future().share());
  std::this_thread::sleep_for(3 * kIdleLife);
  std::promise<void> answered;
  pool.Enqueue([&answered] { answered.set_value(); });
  EXPECT_EQ(answered.get_future().wait_for(1s), std::future_status::ready);
  EXPECT_GE(pool.Workers(), size_t{10});
  release.set_value();
}

}  // namespace
}  // namespace server
