#pragma once

namespace server {

/// Told by a thread of a pool when it waits for another thread's work, and when it goes on, so that the pool may
/// run another of its jobs meanwhile.
class WaitListener {
 public:
  virtual void Waits() = 0;
  virtual void GoesOn() = 0;

 protected:
  ~WaitListener() = default;
};

/// The listener of the calling thread, if a pool started it.
inline thread_local WaitListener* threadWaitListener = nullptr;

/// For as long as it lives, the calling thread waits for another's work.
class WaitingForOthers {
 public:
  WaitingForOthers() : listener(threadWaitListener) {
    if (listener) listener->Waits();
  }
  ~WaitingForOthers() {
    if (listener) listener->GoesOn();
  }
  WaitingForOthers(const WaitingForOthers&) = delete;
  WaitingForOthers& operator=(const WaitingForOthers&) = delete;

 private:
  WaitListener* const listener;
};

}  // namespace server
