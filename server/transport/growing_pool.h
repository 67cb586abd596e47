#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "server/core/waiting.h"

namespace server {

/// Starts workers as the requests need them, and keeps them until it is destroyed, when the jobs that it has are
/// finished. An answer only reckons, so as many answer at once as the server has cores, and more only while some of
/// them wait for another thread's work, such as the writer's commit, up to `kMostWorkers`: a hundred requests at once
/// on one core would otherwise each have a thread, which the core would switch between. A worker that ends a job
/// takes the next that waits without sleeping.
class GrowingPool final : private WaitListener {
 public:
  /// Workers only answer requests that have come whole, so a few keep a core busy each; more start while requests
  /// wait, as a held one may, up to the most.
  static constexpr size_t kFirstWorkers = 4, kMostWorkers = 256;
  /// A worker beyond the first that has had no job for this long ends: a burst of writes waiting for their commits, as
  /// many lookups of certificates that count their misses make, leaves no more threads than the first behind.
  static constexpr auto kIdleWorkerLife = std::chrono::seconds(10);

  GrowingPool() : GrowingPool(kIdleWorkerLife) {}
  explicit GrowingPool(std::chrono::milliseconds idleWorkerLife);
  ~GrowingPool();
  GrowingPool(const GrowingPool&) = delete;
  GrowingPool& operator=(const GrowingPool&) = delete;

  void Enqueue(std::function<void()> job);

  /// The workers that have not ended.
  size_t Workers();

 private:
  struct Worker {
    std::thread thread;
    /// Set under the lock as its thread ends.
    bool hasEnded = false;
  };

  bool MayTakeAnother();
  void StartWorker();
  void Work(Worker& self);
  void Waits() override;
  void GoesOn() override;

  const size_t mostRunning;
  const std::chrono::milliseconds idleWorkerLife;
  std::mutex mutex;
  std::condition_variable woken;
  std::deque<std::function<void()>> jobs;
  /// In a list, so that each thread's place stays where it is.
  std::list<Worker> workers;
  size_t ended = 0;
  /// Workers that wait for a job, counted from when they are started.
  size_t idle = 0;
  /// Workers at a job that wait for nothing else.
  size_t running = 0;
  bool isShuttingDown = false;
};

}  // namespace server
