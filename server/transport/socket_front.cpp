#include "server/transport/socket_front.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "server/transport/dispatcher.h"
#include "server/transport/push_router.h"

namespace server {
namespace {

using asio::ip::tcp;

constexpr uint32_t kMaxFrame = 1 << 20;
/// A frame's body is read as it arrives, so that announcing a long one costs nothing until it is sent.
constexpr size_t kReadPiece = 16 << 10;
constexpr size_t kMaxUnsentFrames = 1024;
/// The apps of one machine share its address; a hundred of them still fit.
constexpr int kMostSocketsPerClient = 256;
constexpr int kMostSockets = 1024;
/// An app names its user in its first frame and sends a heartbeat every ten seconds.
constexpr Time kTimeToSignIn = 30 * kSecond;
constexpr Time kLongestSilence = kMinute;
constexpr auto kWatchInterval = std::chrono::seconds(1);

std::string FrameOf(const Msg_S2C& message) {
  const std::string body = ProtobufSerilizer::Serialize(message).value();
  const uint32_t length = htonl(static_cast<uint32_t>(body.size()));
  return std::string(reinterpret_cast<const char*>(&length), sizeof length) + body;
}

}  // namespace

/// How many sockets are open, in all and per client address. Any thread may call it.
class SocketCount {
 public:
  /// False, counting nothing, if the client or the server has as many as it may.
  bool Enter(const std::string& client) {
    const std::lock_guard lock(mutex);
    if (total >= kMostSockets || perClient[client] >= kMostSocketsPerClient) return false;
    ++total;
    ++perClient[client];
    return true;
  }
  void Leave(const std::string& client) {
    const std::lock_guard lock(mutex);
    --total;
    if (--perClient[client] == 0) perClient.erase(client);
  }

 private:
  std::mutex mutex;
  int total = 0;
  std::map<std::string, int> perClient;
};

/// What every socket shares: where requests go, whose socket is whose, the server's clock and the count.
struct SocketShared {
  Dispatcher& dispatcher;
  PushRouter& router;
  std::function<Time()> now;
  SocketCount count;
};

namespace {

/// One app's socket. It lives as long as a read, a write, its watch or a held request refers to it.
class Connection : public Outlet, public std::enable_shared_from_this<Connection> {
 public:
  /// The socket must have been counted for the client.
  Connection(tcp::socket socket, std::string client, SocketShared& shared)
      : socket(std::move(socket)),
        executor(this->socket.get_executor()),
        watch(executor),
        client(std::move(client)),
        shared(shared),
        openedAt(shared.now()),
        heardAt(openedAt) {}
  ~Connection() override {
    shared.router.Detach(*this);
    shared.count.Leave(client);
  }

  void Start() {
    Watch();
    ReadLength();
  }

  void Send(const Msg_S2C& message) override {
    asio::post(executor, [weak = weak_from_this(), frame = FrameOf(message)] {
      if (const auto self = weak.lock()) self->Queue(frame);
    });
  }

 private:
  /// Closes a socket that has not named its user soon enough, or that has gone silent.
  void Watch() {
    watch.expires_after(kWatchInterval);
    watch.async_wait([self = shared_from_this()](std::error_code error) {
      if (error || !self->socket.is_open()) return;
      const Time now = self->shared.now();
      const bool isLate = !self->isNamed && now - self->openedAt > kTimeToSignIn;
      if (isLate || now - self->heardAt > kLongestSilence) return self->Close();
      self->Watch();
    });
  }

  void ReadLength() {
    asio::async_read(socket, asio::buffer(&bigEndianLength, sizeof bigEndianLength),
                     [self = shared_from_this()](std::error_code error, size_t) {
                       if (error) return self->Close();
                       self->heardAt = self->shared.now();
                       self->StartBody();
                     });
  }

  void StartBody() {
    const uint32_t length = ntohl(bigEndianLength);
    if (length == 0) return ReadLength();
    if (length > kMaxFrame) return Close();
    bodyLength = length;
    body.clear();
    ReadPiece();
  }

  void ReadPiece() {
    const size_t received = body.size();
    body.resize(std::min(received + kReadPiece, bodyLength));
    socket.async_read_some(asio::buffer(body.data() + received, body.size() - received),
                           [self = shared_from_this(), received](std::error_code error, size_t count) {
                             if (error) return self->Close();
                             self->heardAt = self->shared.now();
                             self->body.resize(received + count);
                             if (self->body.size() < self->bodyLength) return self->ReadPiece();
                             self->Submit();
                           });
  }

  void Submit() {
    auto request = ProtobufSerilizer::DeSerialize<Msg_C2S>(body);
    if (!request || !request->has_protoid()) return Close();
    body = {};
    const bool wantsReply = request->protoid() != SYSTEM_HEART_C2S;
    shared.dispatcher.Submit(Road::Socket, client, std::move(*request),
                             [self = shared_from_this(), wantsReply](auto answer) {
                               if (!answer) return;
                               if (answer->user != kNobody) self->isNamed = true;
                               self->shared.router.Attach(*self, answer->user);
                               if (wantsReply) self->shared.router.Reply(*self, answer->reply);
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
    shared.router.Detach(*this);
    watch.cancel();
    std::error_code ignored;
    socket.close(ignored);
  }

  tcp::socket socket;
  const asio::any_io_executor executor;
  asio::steady_timer watch;
  const std::string client;
  SocketShared& shared;
  const Time openedAt;
  /// When the last bytes came; only the socket's thread uses it.
  Time heardAt;
  /// Set by the thread that answers a request, which a held request makes another.
  std::atomic<bool> isNamed = false;
  uint32_t bigEndianLength = 0;
  size_t bodyLength = 0;
  std::string body;
  std::deque<std::string> unsent;
};

}  // namespace

class SocketFront::Listener {
 public:
  Listener(SocketShared& shared, const std::string& host, int port)
      : shared(shared), acceptor(context, {asio::ip::make_address_v4(host), static_cast<uint16_t>(port)}) {
    Accept();
  }

  int Port() const { return acceptor.local_endpoint().port(); }
  void Run() { context.run(); }
  void Stop() { context.stop(); }

 private:
  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      std::string client = error ? "" : socket.remote_endpoint(error).address().to_string();
      // Beyond its share, a client's socket is closed at once.
      if (!error && shared.count.Enter(client)) {
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<Connection>(std::move(socket), std::move(client), shared)->Start();
      }
      Accept();
    });
  }

  SocketShared& shared;
  asio::io_context context;
  tcp::acceptor acceptor;
};

SocketFront::SocketFront(Dispatcher& dispatcher, PushRouter& router, std::function<int64_t()> now,
                         const std::string& host, int port)
    : shared(std::make_unique<SocketShared>(dispatcher, router, std::move(now))),
      listener(std::make_unique<Listener>(*shared, host, port)),
      port(listener->Port()),
      thread([this] { listener->Run(); }) {}

SocketFront::~SocketFront() {
  listener->Stop();
  thread.join();
}

}  // namespace server
