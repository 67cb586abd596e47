#include "server/transport/socket_front.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include "server/transport/dispatcher.h"
#include "server/transport/push_router.h"

namespace server {
namespace {

using asio::ip::tcp;

constexpr uint32_t kMaxFrame = 1 << 20;
constexpr size_t kMaxUnsentFrames = 1024;

std::string FrameOf(const Msg_S2C& message) {
  const std::string body = ProtobufSerilizer::Serialize(message).value();
  const uint32_t length = htonl(static_cast<uint32_t>(body.size()));
  return std::string(reinterpret_cast<const char*>(&length), sizeof length) + body;
}

/// One app's socket. It lives as long as a read, a write or a held request refers to it.
class Connection : public Outlet, public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, Dispatcher& dispatcher, PushRouter& router)
      : socket(std::move(socket)), executor(this->socket.get_executor()), dispatcher(dispatcher), router(router) {}
  ~Connection() override { router.Detach(*this); }

  void ReadLength() { Read(asio::buffer(&bigEndianLength, sizeof bigEndianLength), &Connection::ReadBody); }

  void Send(const Msg_S2C& message) override {
    asio::post(executor, [weak = weak_from_this(), frame = FrameOf(message)] {
      if (const auto self = weak.lock()) self->Queue(frame);
    });
  }

 private:
  void Read(asio::mutable_buffer buffer, void (Connection::*next)()) {
    asio::async_read(socket, buffer, [self = shared_from_this(), next](std::error_code error, size_t) {
      std::invoke(error ? &Connection::Close : next, self);
    });
  }

  void ReadBody() {
    const uint32_t length = ntohl(bigEndianLength);
    if (length == 0) return ReadLength();
    if (length > kMaxFrame) return Close();
    body.resize(length);
    Read(asio::buffer(body), &Connection::Submit);
  }

  void Submit() {
    auto request = ProtobufSerilizer::DeSerialize<Msg_C2S>(body);
    if (!request || !request->has_protoid()) return Close();
    const bool wantsReply = request->protoid() != SYSTEM_HEART_C2S;
    dispatcher.Submit(Road::Socket, std::move(*request), [self = shared_from_this(), wantsReply](auto answer) {
      if (!answer) return;
      self->router.Attach(*self, answer->user);
      if (wantsReply) self->router.Reply(*self, answer->reply);
    });
    ReadLength();
  }

  void Queue(const std::string& frame) {
    if (unsent.size() >= kMaxUnsentFrames) return Close();
    unsent.push_back(frame);
    if (unsent.size() == 1) WriteNext();
  }

  void WriteNext() {
    asio::async_write(socket, asio::buffer(unsent.front()), [self = shared_from_this()](std::error_code error, size_t) {
      if (error) return self->Close();
      self->unsent.pop_front();
      if (!self->unsent.empty()) self->WriteNext();
    });
  }

  void Close() {
    router.Detach(*this);
    std::error_code ignored;
    socket.close(ignored);
  }

  tcp::socket socket;
  const asio::any_io_executor executor;
  Dispatcher& dispatcher;
  PushRouter& router;
  uint32_t bigEndianLength = 0;
  std::string body;
  std::deque<std::string> unsent;
};

}  // namespace

class SocketFront::Listener {
 public:
  Listener(Dispatcher& dispatcher, PushRouter& router, const std::string& host, int port)
      : dispatcher(dispatcher),
        router(router),
        acceptor(context, {asio::ip::make_address_v4(host), static_cast<uint16_t>(port)}) {
    Accept();
  }

  int Port() const { return acceptor.local_endpoint().port(); }
  void Run() { context.run(); }
  void Stop() { context.stop(); }

 private:
  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (!error) {
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<Connection>(std::move(socket), dispatcher, router)->ReadLength();
      }
      Accept();
    });
  }

  Dispatcher& dispatcher;
  PushRouter& router;
  asio::io_context context;
  tcp::acceptor acceptor;
};

SocketFront::SocketFront(Dispatcher& dispatcher, PushRouter& router, const std::string& host, int port)
    : listener(std::make_unique<Listener>(dispatcher, router, host, port)),
      port(listener->Port()),
      thread([this] { listener->Run(); }) {}

SocketFront::~SocketFront() {
  listener->Stop();
  thread.join();
}

}  // namespace server
