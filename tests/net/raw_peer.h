#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

/// A listener on loopback that a test works by hand, to say what no sound server would. It never waits for the client.
class RawPeer {
 public:
  RawPeer() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(listener, generic, size) || listen(listener, SOMAXCONN) || getsockname(listener, generic, &size)) {
      throw std::system_error(errno, std::generic_category());
    }
    host = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~RawPeer() {
    HangUp();
    close(listener);
  }
  RawPeer(const RawPeer&) = delete;

  const std::string& Host() const { return host; }

  /// Takes a connection if it has none, and says whether it has one now.
  bool IsConnected() {
    if (connection < 0) connection = accept(listener, nullptr, nullptr);
    return connection >= 0;
  }
  /// All that this connection has brought so far.
  const std::string& Received() {
    char piece[1 << 16];
    for (ssize_t count; IsConnected() && (count = recv(connection, piece, sizeof piece, MSG_DONTWAIT)) > 0;) {
      received.append(piece, count);
    }
    return received;
  }
  void Send(std::string_view bytes) { send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  void HangUp() {
    if (connection >= 0) close(connection);
    connection = -1;
    received.clear();
  }

 private:
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int connection = -1;
  std::string host, received;
};
