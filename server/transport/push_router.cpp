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
  if (queue.size() > kMaxWaiting) queue.pop_front();
}

void PushRouter::Reply(Outlet& outlet, const Msg_S2C& message) {
  ++sentCount;
  outlet.Send(message);
}

void PushRouter::Attach(Outlet& outlet, UserId user) {
  const std::lock_guard lock(mutex);
  owners[&outlet] = user;
  if (const auto queue = waiting.extract(user)) {
    for (const Msg_S2C& message : queue.mapped()) Reply(outlet, message);
  }
}

void PushRouter::Detach(Outlet& outlet) {
  const std::lock_guard lock(mutex);
  owners.erase(&outlet);
}

}  // namespace server
