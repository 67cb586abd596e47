#pragma once

#include <mutex>

#include "server/core/backend.h"

namespace server {

enum class Road { Gate, Socket };

/// Passes the requests of both roads to the backend, except those that a test has asked to hold or to fail.
class Dispatcher {
 public:
  /// Is given nothing where the transport is to fail.
  using Receiver = std::function<void(std::optional<Answer>)>;

  explicit Dispatcher(Backend& backend) : backend(backend) {}

  /// Calls the receiver once: at once or, for a held request, on the thread that releases it.
  /// The client is the address that the request came from.
  void Submit(Road road, std::string client, Msg_C2S request, Receiver receiver);

  /// What kind of holder a user is, for the shares that keep signed-in users' places.
  Holder HolderOf(UserId user) { return backend.HolderOf(user); }

  void Hold(int id);
  void Fail(int id, ErrorCode code);
  void Release(int id);
  /// While closed, held requests are dropped instead, so that no thread waits on a stopping server.
  void SetOpen(bool open);

  int HeldAtGate() const;
  int ReceivedCount(int id) const;
  /// Keeps each request of the gate from now on, in the order of arrival, until `Recorded` hands them over.
  void Record();
  std::vector<Msg_C2S> Recorded();

 private:
  struct Held {
    Road road;
    std::string client;
    Msg_C2S request;
    Receiver receiver;
  };

  Backend& backend;
  mutable std::mutex mutex;
  bool isOpen = false;
  std::map<int, std::vector<Held>> holds;
  std::map<int, ErrorCode> failures;
  std::map<int, int> received;
  std::optional<std::vector<Msg_C2S>> recorded;
};

}  // namespace server
