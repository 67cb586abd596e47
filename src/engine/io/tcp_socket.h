#pragma once

#include <memory>
#include <string>

/// A TCP connection that never blocks: its owner polls it every frame. A closed peer raises no signal.
class TcpSocket {
 public:
  enum class Status { Connecting, Connected, Closed };

  /// Begins to connect. An address that is not an IP literal, or an offline device, gives a closed socket.
  TcpSocket(const std::string& ip, int port);
  ~TcpSocket();

  Status Poll();
  /// How many of the bytes the system took, perhaps none. Offer the rest again.
  size_t Send(std::string_view bytes);
  /// Appends what has arrived. When the peer has gone, the status is `Closed` afterwards.
  void Receive(std::string& bytes);

 private:
  struct Connection;
  std::unique_ptr<Connection> connection;
};
