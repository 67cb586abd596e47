#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "server/core/call.h"

namespace server {

/// An open socket, as far as pushes need it.
class Outlet {
 public:
  virtual ~Outlet() = default;
  /// Any thread may call it.
  virtual void Send(const Msg_S2C& message) = 0;
  /// Closes it, from any thread, once another of its user's has taken its place.
  virtual void Evict() = 0;
};

/// Knows whose socket is whose, and keeps the latest pushes of a user who has none. Any thread may call it.
class PushRouter {
 public:
  void Push(UserId user, const Msg_S2C& message);
  void Reply(Outlet& outlet, const Msg_S2C& message);
  /// Gives the socket to the user whom a frame has named, and sends what was waiting. A user beyond `most` sockets
  /// loses the oldest.
  void Attach(Outlet& outlet, UserId user, size_t most);
  void Detach(Outlet& outlet);

  int SentCount() const { return sentCount; }

 private:
  /// Under the lock.
  void Unlist(Outlet& outlet, UserId user);

  std::mutex mutex;
  std::map<Outlet*, UserId> owners;
  /// Each user's sockets, the first named first.
  std::map<UserId, std::deque<Outlet*>> byUser;
  std::map<UserId, std::deque<Msg_S2C>> waiting;
  std::atomic<int> sentCount = 0;
};

}  // namespace server
