#include "server/transport/growing_pool.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace server {
namespace {

/// The cores that this thread, and the threads that it starts, may run on.
size_t CoresOfThisThread() {
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return std::max(1u, std::thread::hardware_concurrency());
  return std::max(1, CPU_COUNT(&cores));
}

}  // namespace

GrowingPool::GrowingPool(std::chrono::milliseconds idleWorkerLife)
    : mostRunning(CoresOfThisThread()), idleWorkerLife(idleWorkerLife) {
  const std::lock_guard lock(mutex);
  while (workers.size() < kFirstWorkers) StartWorker();
}

GrowingPool::~GrowingPool() {
  {
    const std::lock_guard lock(mutex);
    isShuttingDown = true;
  }
  woken.notify_all();
  // Nothing is queued once the front has stopped, so the list no longer grows.
  for (Worker& worker : workers) worker.thread.join();
}

void GrowingPool::Enqueue(std::function<void()> job) {
  bool wakes = false;
  {
    const std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    wakes = MayTakeAnother();
  }
  if (wakes) woken.notify_one();
}

size_t GrowingPool::Workers() {
  const std::lock_guard lock(mutex);
  return workers.size() - ended;
}

/// Under the lock: whether a worker that sleeps may take a job now, one being started for it if none sleeps.
bool GrowingPool::MayTakeAnother() {
  if (jobs.empty() || running >= mostRunning) return false;
  if (idle == 0 && workers.size() - ended < kMostWorkers) StartWorker();
  return idle > 0;
}

void GrowingPool::StartWorker() {
  // Those that have ended are joined, which they let at once.
  for (auto worker = workers.begin(); worker != workers.end();) {
    if (!worker->hasEnded) {
      ++worker;
      continue;
    }
    worker->thread.join();
    worker = workers.erase(worker);
    --ended;
  }
  ++idle;
  Worker& worker = workers.emplace_back();
  worker.thread = std::thread([this, &worker] { Work(worker); });
}

void GrowingPool::Work(Worker& self) {
  pthread_setname_np(pthread_self(), "server worker");
  threadWaitListener = this;
  std::unique_lock lock(mutex);
  for (;;) {
    const bool isWoken = woken.wait_for(lock, idleWorkerLife,
                                        [this] { return (!jobs.empty() && running < mostRunning) || isShuttingDown; });
    if (!isWoken && workers.size() - ended > kFirstWorkers) {
      --idle;
      ++ended;
      self.hasEnded = true;
      return;
    }
    if (!isWoken) continue;
    if (jobs.empty()) return;
    std::function<void()> job = std::move(jobs.front());
    jobs.pop_front();
    --idle;
    ++running;
    lock.unlock();
    job();
    lock.lock();
    --running;
    ++idle;
  }
}

void GrowingPool::Waits() {
  bool wakes = false;
  {
    const std::lock_guard lock(mutex);
    --running;
    wakes = MayTakeAnother();
  }
  if (wakes) woken.notify_one();
}

void GrowingPool::GoesOn() {
  const std::lock_guard lock(mutex);
  ++running;
}

}  // namespace server
