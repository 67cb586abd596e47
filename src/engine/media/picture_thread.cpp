/*
 * Runs picture-making functions on a fixed set of threads and hands each outcome back to the main
 * thread. Make queues a job under the mutex and wakes one thread; Run takes the oldest job, runs
 * it with the lock released, and posts the picture or the error text through the job's own Inbox
 * sender.
 */
#include "engine/media/picture_thread.h"

#include <pthread.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/inbox.h"
#include "engine/base/service.h"

struct PictureThread::Workers {
  struct Job {
    std::function<Picture()> make;
    Inbox::Sender mainThread;
    Done done;
  };

  void Run(const std::stop_token& stop) {
    pthread_setname_np(pthread_self(), "pictures");
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex);
        // When a stop is requested the wait still answers whether jobs are left, so a thread
        // returns only once the queue is empty, and destroying the workers finishes what was
        // queued.
        if (!wake.wait(lock, stop, [this] { return !jobs.empty(); })) return;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      auto picture = std::make_shared<Picture>();
      auto error = std::make_shared<std::string>();
      try {
        *picture = job.make();
      } catch (const std::exception& failure) {
        *error = failure.what();
      }
      job.mainThread.Post([done = std::move(job.done), picture, error] { done(std::move(*picture), *error); });
    }
  }

  Workers() {
    for (std::jthread& thread : threads) thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
  }

  std::mutex mutex;
  std::condition_variable_any wake;
  std::deque<Job> jobs;
  // Last, so that they stop before what they use goes.
  std::array<std::jthread, kSideBySide> threads;
};

PictureThread::PictureThread() : workers(std::make_unique<Workers>()) {}

PictureThread::~PictureThread() = default;

void PictureThread::Make(std::function<Picture()> make, Done done, const Owner& owner) {
  {
    const std::lock_guard lock(workers->mutex);
    workers->jobs.push_back({std::move(make), Service<Inbox>().BeginWork(owner), std::move(done)});
  }
  workers->wake.notify_one();
}
