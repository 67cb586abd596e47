/*
 * Routes messages to users' sockets. `owners` says whose each socket is, `byUser` keeps the order
 * in which a user's were named, and `waiting` holds pushes for a user with no socket until
 * `Attach` drains them. One mutex covers all three.
 */
#include "server/transport/push_router.h"

namespace server {
namespace {

constexpr size_t kMaxWaiting = 64;

}  // namespace

void PushRouter::Push(UserId user, const Msg_S2C& message) {
  const std::lock_guard lock(mutex);
  bool isSent = false;
  for (const auto& [outlet, owner] : owners) {
    if (owner != user) continue;
    Reply(*outlet, message);
    isSent = true;
  }
  if (isSent) return;
  auto& queue = waiting[user];
  queue.push_back(message);
  // The 65th waiting message drops the first.
  if (queue.size() > kMaxWaiting) queue.pop_front();
}

// Takes no lock, because `Push` and `Attach` call it while holding the mutex, which is not
// recursive.
void PushRouter::Reply(Outlet& outlet, const Msg_S2C& message) {
  ++sentCount;
  outlet.Send(message);
}

void PushRouter::Attach(Outlet& outlet, UserId user, size_t most) {
  const std::lock_guard lock(mutex);
  const auto [owner, isNew] = owners.try_emplace(&outlet, user);
  if (isNew || owner->second != user) {
    if (!isNew) Unlist(outlet, std::exchange(owner->second, user));
    if (user != kNobody) {
      auto& sockets = byUser[user];
      sockets.push_back(&outlet);
      if (sockets.size() > most) {
        Outlet* oldest = sockets.front();
        sockets.pop_front();
        // Forgotten before it closes, so the `Detach` that follows finds no owner and returns.
        owners.erase(oldest);
        oldest->Evict();
      }
    }
  }
  // Extracted under the lock `Push` takes, so no message is queued behind the drain.
  if (const auto queue = waiting.extract(user)) {
    for (const Msg_S2C& message : queue.mapped()) Reply(outlet, message);
  }
}

void PushRouter::Detach(Outlet& outlet) {
  const std::lock_guard lock(mutex);
  const auto owner = owners.find(&outlet);
  if (owner == owners.end()) return;
  Unlist(outlet, owner->second);
  owners.erase(owner);
}

void PushRouter::Unlist(Outlet& outlet, UserId user) {
  const auto sockets = byUser.find(user);
  if (sockets == byUser.end()) return;
  std::erase(sockets->second, &outlet);
  if (sockets->second.empty()) byUser.erase(sockets);
}

}  // namespace server
