#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "engine/base/signal.h"

/// The road from other threads to the main one. The engine delivers what was posted at the start of each frame.
class Inbox {
  struct Queue;

 public:
  /// A thread's address for the main thread. It is safe to use after the engine has shut down: nothing is delivered.
  class Sender {
   public:
    void Post(Action action) const;

   private:
    friend Inbox;
    std::shared_ptr<Queue> queue;
    Owner owner;
    std::shared_ptr<void> workInFlight;
  };

  Inbox();
  ~Inbox();

  /// What is posted is dropped once `owner` is gone.
  Sender MakeSender(const Owner& owner);
  /// Likewise, and counts as work in flight, which the virtual clock waits for, until its last copy is destroyed.
  Sender BeginWork(const Owner& owner);

  int WorkInFlight() const;
  /// Blocks until at most `tolerated` pieces of work are in flight. False if that took longer than `timeout`.
  bool WaitForWork(int tolerated, std::chrono::milliseconds timeout) const;

  /// Blocks until something is posted that has not been delivered yet, or until `deadline`.
  void WaitForPost(std::chrono::steady_clock::time_point deadline) const;

  /// Calls `wake`, on the posting thread, after each post: to rouse a main thread that is waiting for events.
  void SetWaker(std::function<void()> wake);

  void Deliver();

 private:
  std::shared_ptr<Queue> queue;
};
