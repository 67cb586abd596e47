/*
 * Wraps an Asio socket that makes progress only when its owner calls. `Poll` runs the context
 * until the connect handler has set the status; `Send` and `Receive` poll first, then move what
 * the system takes or has at once. `Closed` is final: no path leads out of it.
 */
#include "engine/io/tcp_socket.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/base/clock.h"
#include "engine/io/network.h"

struct TcpSocket::Connection {
  void CloseOn(const asio::error_code& error) {
    // `would_block` only means that nothing can move right now, so the connection stays open.
    if (error && error != asio::error::would_block) status = Status::Closed;
  }

  asio::io_context context;
  asio::ip::tcp::socket socket{context};
  Status status = Status::Connecting;
};

TcpSocket::TcpSocket(const std::string& ip, int port) : connection(std::make_unique<Connection>()) {
  asio::error_code error;
  const auto address = asio::ip::make_address(ip, error);
  // The range is checked before the cast below, where port 70000 would wrap to 4464.
  if (error || port <= 0 || port > UINT16_MAX || !Network::Current().IsOnline()) {
    connection->status = Status::Closed;
    return;
  }
  // The handler runs only inside `Poll`, as nothing else runs the context.
  connection->socket.async_connect({address, static_cast<uint16_t>(port)}, [this](asio::error_code error) {
    if (!error) connection->socket.set_option(asio::ip::tcp::no_delay(true), error);
    if (!error) connection->socket.non_blocking(true, error);
    connection->status = error ? Status::Closed : Status::Connected;
  });
}

TcpSocket::~TcpSocket() = default;

TcpSocket::Status TcpSocket::Poll() {
  if (!Network::Current().IsOnline()) connection->status = Status::Closed;
  if (connection->status != Status::Connecting) return connection->status;
  // The virtual clock waits for the handshake, as it does for a request.
  Clock::IsVirtual() ? connection->context.run_for(std::chrono::seconds(1)) : connection->context.poll();
  return connection->status;
}

size_t TcpSocket::Send(std::string_view bytes) {
  if (Poll() != Status::Connected) return 0;
  asio::error_code error;
  const size_t count = connection->socket.write_some(asio::buffer(bytes.data(), bytes.size()), error);
  connection->CloseOn(error);
  return count;
}

void TcpSocket::Receive(std::string& bytes) {
  if (Poll() != Status::Connected) return;
  char piece[1 << 16];
  asio::error_code error;
  // One call takes at most 65,536 bytes; the rest waits for the next.
  bytes.append(piece, connection->socket.read_some(asio::buffer(piece), error));
  connection->CloseOn(error);
}
