#pragma once

#include <memory>
#include <string>
#include <thread>

namespace server {

class Backend;
class Dispatcher;
struct WebReply;

/// The gate's answer to the body of a post from the client's address: a form whose `data` is an envelope in base64.
WebReply AnswerGate(Dispatcher& dispatcher, const std::string& client, const std::string& form);

/// Listens for HTTP while it exists: the gate, the object store and the domains' routes. A connection is answered by a
/// worker once its head has come in, whole and in time, so that clients that send it slowly hold none.
class HttpFront {
 public:
  /// Port 0 picks a free one. Throws if the port is taken.
  HttpFront(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port);
  ~HttpFront();

  int Port() const { return port; }

 private:
  class Doorway;
  class Listener;

  std::unique_ptr<Doorway> doorway;
  int port;
  std::unique_ptr<Listener> listener;
  std::thread thread;
};

}  // namespace server
