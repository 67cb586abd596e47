/*
 * Carries actions from other threads to the one that calls Deliver, through a Queue guarded by one
 * mutex. The Inbox and its senders share that Queue, so a sender may outlive the Inbox; once the
 * Queue is closed, Post does nothing. BeginWork also counts its sender as work, which WaitForWork
 * watches.
 */
#include "engine/base/inbox.h"

#include <condition_variable>
#include <mutex>
#include <vector>

struct Inbox::Queue {
  std::mutex mutex;
  std::condition_variable workEnded, hasPosted;
  std::vector<Callback<>> posted;
  std::function<void()> wake;
  int workInFlight = 0;
  bool isClosed = false;

  std::vector<Callback<>> Take() {
    const std::lock_guard lock(mutex);
    // Swapped out, so that actions run and are destroyed without the lock: they may post, for the
    // next Deliver, or release a sender that counts as work.
    return std::exchange(posted, {});
  }
  void CountWork(int change) {
    const std::lock_guard lock(mutex);
    workInFlight += change;
    workEnded.notify_all();
  }
};

void Inbox::Sender::Post(Action action) const {
  if (!queue) return;
  std::function<void()> wake;
  {
    const std::lock_guard lock(queue->mutex);
    if (queue->isClosed) return;
    queue->posted.emplace_back(owner, std::move(action));
    // Copied, to be called after the lock is released, so the waker may use the inbox itself.
    wake = queue->wake;
  }
  queue->hasPosted.notify_all();
  if (wake) wake();
}

Inbox::Inbox() : queue(std::make_shared<Queue>()) {}

Inbox::~Inbox() {
  {
    const std::lock_guard lock(queue->mutex);
    queue->isClosed = true;
  }
  queue->Take();  // An undelivered action may hold a sender, and so the queue itself.
}

Inbox::Sender Inbox::MakeSender(const Owner& owner) {
  Sender sender;
  sender.queue = queue;
  sender.owner = owner;
  return sender;
}

Inbox::Sender Inbox::BeginWork(const Owner& owner) {
  Sender sender = MakeSender(owner);
  queue->CountWork(+1);
  // The pointer is null, but its deleter still runs, once, when the last copy goes.
  sender.workInFlight = std::shared_ptr<void>(nullptr, [queue = queue](void*) { queue->CountWork(-1); });
  return sender;
}

int Inbox::WorkInFlight() const {
  const std::lock_guard lock(queue->mutex);
  return queue->workInFlight;
}

bool Inbox::WaitForWork(int tolerated, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(queue->mutex);
  return queue->workEnded.wait_for(lock, timeout, [&] { return queue->workInFlight <= tolerated; });
}

void Inbox::WaitForPost(std::chrono::steady_clock::time_point deadline) const {
  std::unique_lock lock(queue->mutex);
  queue->hasPosted.wait_until(lock, deadline, [&] { return !queue->posted.empty(); });
}

void Inbox::SetWaker(std::function<void()> wake) {
  const std::lock_guard lock(queue->mutex);
  queue->wake = std::move(wake);
}

void Inbox::Deliver() {
  for (const Callback<>& action : queue->Take()) action();
}
