#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace server {

class Dispatcher;
class PushRouter;
struct SocketShared;

/// Listens for the apps' sockets while it exists. A frame is a big-endian length of four bytes and one envelope.
/// A socket that stays silent, or that names no user soon after it opens, is closed by the server's clock.
class SocketFront {
 public:
  /// Port 0 picks a free one. Throws if the port is taken.
  SocketFront(Dispatcher& dispatcher, PushRouter& router, std::function<int64_t()> now, const std::string& host,
              int port);
  ~SocketFront();

  int Port() const { return port; }

 private:
  class Listener;

  std::unique_ptr<SocketShared> shared;
  std::unique_ptr<Listener> listener;
  int port;
  std::thread thread;
};

}  // namespace server
