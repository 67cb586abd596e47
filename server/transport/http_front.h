#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace server {

class Backend;
class Dispatcher;
struct WebReply;

/// The gate's answer to the body of a post from the client's address: a form whose `data` is an envelope in base64.
/// `answered` is called once, at once or, for a held request, on the thread that releases it.
void AskGate(Dispatcher& dispatcher, const std::string& client, const std::string& form,
             std::function<void(WebReply)> answered);
/// The same, waiting for the answer.
WebReply AnswerGate(Dispatcher& dispatcher, const std::string& client, const std::string& form);

/// Listens for HTTP while it exists: the gate, the object store and the domains' routes. One thread reads every
/// request whole, its body too, and writes what of an answer its socket does not take at once, so that a client that
/// sends or reads slowly holds only its connection; workers only answer what has come, and send what the socket takes
/// without waiting.
class HttpFront {
 public:
  /// Port 0 picks a free one. Throws if the port is taken.
  HttpFront(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port);
  ~HttpFront();

  int Port() const { return port; }

 private:
  class Doors;

  std::unique_ptr<Doors> doors;
  int port;
  std::thread thread;
};

}  // namespace server
