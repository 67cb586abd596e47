#pragma once

#include <memory>
#include <string>
#include <thread>

namespace server {

class Dispatcher;
class PushRouter;

/// Listens for the apps' sockets while it exists. A frame is a big-endian length of four bytes and one envelope.
class SocketFront {
 public:
  /// Port 0 picks a free one. Throws if the port is taken.
  SocketFront(Dispatcher& dispatcher, PushRouter& router, const std::string& host, int port);
  ~SocketFront();

  int Port() const { return port; }

 private:
  class Listener;

  std::unique_ptr<Listener> listener;
  int port;
  std::thread thread;
};

}  // namespace server
