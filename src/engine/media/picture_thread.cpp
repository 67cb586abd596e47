#include "engine/media/picture_thread.h"

#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/base/inbox.h"
#include "engine/base/service.h"

struct PictureThread::Worker {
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

  std::mutex mutex;
  std::condition_variable_any wake;
  std::deque<Job> jobs;
  // Last, so that it stops before what it uses goes.
  std::jthread thread{[this](const std::stop_token& stop) { Run(stop); }};
};

PictureThread::PictureThread() : worker(std::make_unique<Worker>()) {}

PictureThread::~PictureThread() = default;

void PictureThread::Make(std::function<Picture()> make, Done done, const Owner& owner) {
  {
    const std::lock_guard lock(worker->mutex);
    worker->jobs.push_back({std::move(make), Service<Inbox>().BeginWork(owner), std::move(done)});
  }
  worker->wake.notify_one();
}
