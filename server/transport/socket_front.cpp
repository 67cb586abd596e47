#include "server/transport/socket_front.h"

#include <pthread.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include "server/transport/descriptors.h"
#include "server/transport/dispatcher.h"
#include "server/transport/push_router.h"

namespace server {
namespace {

using asio::ip::tcp;

constexpr uint32_t kMaxFrame = 1 << 20;
/// Before a frame has named its user, a socket sends only small ones, as the sign-in's.
constexpr uint32_t kMaxSmallFrame = 16 << 10;
/// A frame's body is read as it arrives, and what a long one announces is set aside, so that these bound what is
/// being read.
constexpr size_t kMostFrameBytesPerClient = 8 << 20, kMostFrameBytes = 32 << 20;
constexpr size_t kReadPiece = 16 << 10;
constexpr size_t kMaxUnsentFrames = 1024;
/// An accept that finds no descriptor is tried again after this, rather than at once and for ever.
constexpr auto kPauseWhenExhausted = std::chrono::milliseconds(100);
/// An app names its user in its first frame and sends a heartbeat every ten seconds.
constexpr Time kTimeToSignIn = 30 * kSecond;
constexpr Time kLongestSilence = kMinute;
constexpr auto kWatchInterval = std::chrono::seconds(1);
/// An app keeps one socket, and one more while it reconnects; a family may share an account between two phones. A
/// guest's app is on one phone.
constexpr size_t kMostSocketsPerUser = 4, kMostSocketsPerGuest = 2;
/// Guests' sockets hold at most this part of all, so that signed-in users keep the rest.
constexpr size_t kGuestsPart = 2;

class Connection;

std::string FrameOf(const Msg_S2C& message) {
  const std::string body = ProtobufSerilizer::Serialize(message).value();
  const uint32_t length = htonl(static_cast<uint32_t>(body.size()));
  return std::string(reinterpret_cast<const char*>(&length), sizeof length) + body;
}

}  // namespace

/// How much is held, in all and per client address: sockets, or the bytes of frames being read. Any thread may call it.
class Tally {
 public:
  Tally(size_t mostPerClient, size_t most) : mostPerClient(mostPerClient), most(most) {}

  /// False, counting nothing, if the client or the server would hold more than it may.
  bool Take(const std::string& client, size_t amount = 1) {
    const std::lock_guard lock(mutex);
    size_t& held = perClient[client];
    if (total + amount > most || held + amount > mostPerClient) {
      if (held == 0) perClient.erase(client);
      return false;
    }
    total += amount;
    held += amount;
    return true;
  }
  void Give(const std::string& client, size_t amount = 1) {
    const std::lock_guard lock(mutex);
    total -= amount;
    if ((perClient[client] -= amount) == 0) perClient.erase(client);
  }
  /// Whether the server holds as much as it may.
  bool IsFull() {
    const std::lock_guard lock(mutex);
    return total >= most;
  }
  /// Whether the client holds as much as it may.
  bool IsFull(const std::string& client) {
    const std::lock_guard lock(mutex);
    const auto held = perClient.find(client);
    return held != perClient.end() && held->second >= mostPerClient;
  }

 private:
  const size_t mostPerClient, most;
  std::mutex mutex;
  size_t total = 0;
  std::map<std::string, size_t> perClient;
};

/// What every socket shares: where requests go, whose socket is whose, the server's clock and the tallies.
struct SocketShared {
  Dispatcher& dispatcher;
  PushRouter& router;
  std::function<Time()> now;
  /// When a client or the server has as many as it may, a newcomer takes the place of the oldest that names nobody.
  Tally sockets{Caps().socketsPerClient, Caps().sockets};
  /// The sockets that guests have named: beyond their part, a guest's newcomer takes the place of the oldest of them,
  /// of its own address if that is full.
  Tally guestSockets{Caps().socketsPerClient, Caps().sockets / kGuestsPart};
  std::mutex guestsMutex;
  /// The sockets that guests named, the first named first.
  std::deque<std::weak_ptr<Connection>> guests;
  Tally frameBytes{kMostFrameBytesPerClient, kMostFrameBytes};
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
    Release();
  }

  void Start() {
    Watch();
    ReadLength();
  }

  const std::string& Client() const { return client; }
  bool IsNamed() const { return isNamed; }

  void Send(const Msg_S2C& message) override {
    asio::post(executor, [weak = weak_from_this(), frame = FrameOf(message)] {
      if (const auto self = weak.lock()) self->Queue(frame);
    });
  }

  void Evict() override {
    asio::post(executor, [weak = weak_from_this()] {
      if (const auto self = weak.lock()) self->Close();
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
    const bool isLong = length > kMaxSmallFrame;
    if (length > kMaxFrame || (isLong && !isNamed)) return Close();
    // Small frames are bounded by the count of sockets, so that a sign-in is never refused for others' long ones.
    if (isLong && !shared.frameBytes.Take(client, length)) return Close();
    bodyLength = length;
    isBodyCounted = isLong;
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
    if (std::exchange(isBodyCounted, false)) shared.frameBytes.Give(client, bodyLength);
    body = {};
    if (!request || !request->has_protoid()) return Close();
    const bool wantsReply = request->protoid() != SYSTEM_HEART_C2S;
    shared.dispatcher.Submit(
        Road::Socket, client, std::move(*request), [self = shared_from_this(), wantsReply](auto answer) {
          if (!answer) return;
          if (answer->user != kNobody && !self->isNamed.exchange(true)) {
            self->isGuest = self->shared.dispatcher.HolderOf(answer->user) != Holder::Member;
            if (self->isGuest) self->TakeGuestPlace();
          }
          self->shared.router.Attach(*self, answer->user, self->isGuest ? kMostSocketsPerGuest : kMostSocketsPerUser);
          if (wantsReply) self->shared.router.Reply(*self, answer->reply);
        });
    ReadLength();
  }

  /// Counts it among the guests' sockets, in the place of the oldest of them if they hold their part, or its
  /// address its share of it.
  void TakeGuestPlace() {
    const std::lock_guard lock(shared.guestsMutex);
    std::erase_if(shared.guests, [](const std::weak_ptr<Connection>& weak) { return weak.expired(); });
    if (!shared.guestSockets.Take(client)) {
      const bool isClientFull = shared.guestSockets.IsFull(client);
      const auto oldest = std::ranges::find_if(shared.guests, [&](const std::weak_ptr<Connection>& weak) {
        const auto guest = weak.lock();
        return guest && guest->isGuestCounted && (!isClientFull || guest->client == client);
      });
      if (oldest == shared.guests.end()) return Evict();
      const auto way = oldest->lock();
      shared.guests.erase(oldest);
      if (way->isGuestCounted.exchange(false)) shared.guestSockets.Give(way->client);
      way->Evict();
      if (!shared.guestSockets.Take(client)) return Evict();
    }
    isGuestCounted = true;
    shared.guests.push_back(weak_from_this());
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

 public:
  /// On the socket's thread, as everything that reads or writes the socket.
  void Close() {
    shared.router.Detach(*this);
    watch.cancel();
    std::error_code ignored;
    socket.close(ignored);
    Release();
  }

 private:
  /// What it held is free at once, for whoever comes next.
  void Release() {
    if (std::exchange(isCounted, false)) shared.sockets.Give(client);
    if (isGuestCounted.exchange(false)) shared.guestSockets.Give(client);
    if (std::exchange(isBodyCounted, false)) shared.frameBytes.Give(client, bodyLength);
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
  std::atomic<bool> isNamed = false, isGuestCounted = false;
  /// Set with `isNamed`, by the thread that answers the first request that names a user.
  std::atomic<bool> isGuest = false;
  bool isCounted = true, isBodyCounted = false;
  uint32_t bigEndianLength = 0;
  size_t bodyLength = 0;
  std::string body;
  std::deque<std::string> unsent;
};

}  // namespace

class SocketFront::Listener {
 public:
  Listener(SocketShared& shared, const std::string& host, int port)
      : shared(shared),
        acceptor(context, {asio::ip::make_address_v4(host), static_cast<uint16_t>(port)}),
        pause(context) {
    Accept();
  }

  int Port() const { return acceptor.local_endpoint().port(); }
  void Run() { context.run(); }
  void Stop() { context.stop(); }

 private:
  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (error && IsExhaustion(error.value())) {
        pause.expires_after(kPauseWhenExhausted);
        return pause.async_wait([this](std::error_code) { Accept(); });
      }
      std::string client = error ? "" : socket.remote_endpoint(error).address().to_string();
      if (!error && (shared.sockets.IsFull() || shared.sockets.IsFull(client))) MakeRoomFor(client);
      // Beyond its share, with no room made, a client's socket is closed at once.
      if (!error && shared.sockets.Take(client)) {
        socket.set_option(tcp::no_delay(true), error);
        const auto connection = std::make_shared<Connection>(std::move(socket), std::move(client), shared);
        connection->Start();
        if (unnamed.size() > Caps().sockets) std::erase_if(unnamed, [](const auto& weak) { return weak.expired(); });
        unnamed.push_back(connection);
      }
      Accept();
    });
  }

  /// Closes the oldest socket that names nobody yet, else the oldest that a guest named, of this client's if it is the
  /// client that is full, so that neither silent sockets nor guests shut out others or an app of the same address.
  void MakeRoomFor(const std::string& client) {
    std::erase_if(unnamed, [](const std::weak_ptr<Connection>& weak) {
      const auto connection = weak.lock();
      return !connection || connection->IsNamed();
    });
    const bool isClientFull = shared.sockets.IsFull(client);
    const auto oldest = std::ranges::find_if(unnamed, [&](const std::weak_ptr<Connection>& weak) {
      return !isClientFull || weak.lock()->Client() == client;
    });
    if (oldest != unnamed.end()) {
      const auto connection = oldest->lock();
      unnamed.erase(oldest);
      return connection->Close();
    }
    std::shared_ptr<Connection> guest;
    {
      const std::lock_guard lock(shared.guestsMutex);
      const auto found = std::ranges::find_if(shared.guests, [&](const std::weak_ptr<Connection>& weak) {
        const auto connection = weak.lock();
        return connection && (!isClientFull || connection->Client() == client);
      });
      if (found == shared.guests.end()) return;
      guest = found->lock();
      shared.guests.erase(found);
    }
    guest->Close();
  }

  SocketShared& shared;
  /// The sockets that have not named their user, the oldest first; only the socket thread uses it.
  std::deque<std::weak_ptr<Connection>> unnamed;
  asio::io_context context;
  tcp::acceptor acceptor;
  asio::steady_timer pause;
};

SocketFront::SocketFront(Dispatcher& dispatcher, PushRouter& router, std::function<int64_t()> now,
                         const std::string& host, int port)
    : shared(std::make_unique<SocketShared>(dispatcher, router, std::move(now))),
      listener(std::make_unique<Listener>(*shared, host, port)),
      port(listener->Port()),
      thread([this] {
        pthread_setname_np(pthread_self(), "server sockets");
        listener->Run();
      }) {}

SocketFront::~SocketFront() {
  listener->Stop();
  thread.join();
}

}  // namespace server
