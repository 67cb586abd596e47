#include "server/transport/http_front.h"

#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>
#include <list>

#include "server/core/crypto.h"
#include "server/transport/dispatcher.h"

namespace server {
namespace {

using asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// A connection has a worker only once its head is in, while its body is read and it is answered; an app that talks
/// to its own server needs only the first few, and a school's apps at once one each.
constexpr size_t kFirstWorkers = 4, kMostWorkers = 256;
/// A head, with a small body, must arrive whole within this time, however it trickles; an app sends it in one piece.
constexpr auto kLongestHeadTime = std::chrono::seconds(10);
constexpr size_t kMostHeadBytes = 32 << 10;
constexpr size_t kHeadPiece = 4 << 10;
/// A body this small comes with its head before a worker takes the request, so that trickling one holds none; the
/// gate's forms are of this size.
constexpr size_t kMostBodyReadAhead = 16 << 10;
/// Connections still sending their head or small body, of a client address and in all. A newcomer beyond them takes
/// the place of the oldest, so that slow clients never shut out an app of the same address.
constexpr size_t kMostHeadsPerClient = 256, kMostHeads = 1024;
/// Once the head is in, the body and all else that is read must arrive within this time, however it trickles; a book
/// of the largest size takes a second here.
constexpr auto kLongestBodyTime = std::chrono::seconds(30);
/// What a single read or write waits for, as the library's own streams do.
constexpr auto kPatience = std::chrono::seconds(5);
constexpr size_t kMaxGateBody = 2 << 20;
/// The bytes of all the bodies being read at once; a body that would take more is refused.
constexpr size_t kMostBodyBytes = 48 << 20;
constexpr size_t kFilePiece = 64 << 10;
constexpr std::string_view kStorePath = "/store/";

/// Without the doubled slash of a base that ends in one, and without the test deployment's folder.
std::string PlainPath(std::string_view path) {
  constexpr std::string_view kTestFolder = "/kvox";
  while (path.starts_with("//")) path.remove_prefix(1);
  if (path.starts_with(kTestFolder)) path.remove_prefix(kTestFolder.size());
  return std::string(path);
}

bool IsGate(std::string_view path) {
  constexpr std::string_view kGatePath = "/gate/app/post";
  return path.starts_with(kGatePath) && path.find_first_not_of("0123456789", kGatePath.size()) == path.npos;
}

std::optional<Msg_C2S> ReadForm(const std::string& form) {
  httplib::Params fields;
  httplib::detail::parse_query_text(form, fields);
  const auto data = fields.find("data");
  const auto bytes = data == fields.end() ? std::nullopt : FromBase64(data->second);
  auto request = bytes ? ProtobufSerilizer::DeSerialize<Msg_C2S>(*bytes) : std::nullopt;
  return request && request->has_protoid() ? request : std::nullopt;
}

WebReply Envelope(const Msg_S2C& reply) {
  return {ToBase64(ProtobufSerilizer::Serialize(reply).value()), "text/plain"};
}

/// Starts workers as the connections need them, up to `kMostWorkers`, and keeps them until it is destroyed, when the
/// jobs that it has are finished.
class GrowingPool {
 public:
  GrowingPool() {
    const std::lock_guard lock(mutex);
    while (workers.size() < kFirstWorkers) StartWorker();
  }

  ~GrowingPool() {
    {
      const std::lock_guard lock(mutex);
      isShuttingDown = true;
    }
    woken.notify_all();
    // Nothing is queued once the front has stopped, so the list no longer grows.
    for (std::thread& worker : workers) worker.join();
  }

  void Enqueue(std::function<void()> job) {
    {
      const std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
      if (idle < jobs.size() && workers.size() < kMostWorkers) StartWorker();
    }
    woken.notify_one();
  }

 private:
  void StartWorker() {
    ++idle;
    workers.emplace_back([this] { Work(); });
  }

  void Work() {
    pthread_setname_np(pthread_self(), "server worker");
    std::unique_lock lock(mutex);
    for (;;) {
      woken.wait(lock, [this] { return !jobs.empty() || isShuttingDown; });
      if (jobs.empty()) return;
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      --idle;
      lock.unlock();
      job();
      lock.lock();
      ++idle;
    }
  }

  std::mutex mutex;
  std::condition_variable woken;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> workers;
  /// Workers that wait for a job, counted from when they are started.
  size_t idle = 0;
  bool isShuttingDown = false;
};

/// How many bytes of body come with a head before it is handed on: the length it announces, if small and plain.
size_t ReadAheadOf(std::string_view head) {
  const std::string lower = LowerCase(std::string(head));
  constexpr std::string_view kLength = "\r\ncontent-length:";
  const size_t at = lower.find(kLength);
  if (at == lower.npos || lower.find("\r\ntransfer-encoding:") != lower.npos) return 0;
  std::string_view value = std::string_view(lower).substr(at + kLength.size());
  value = value.substr(0, value.find("\r\n"));
  const size_t first = value.find_first_not_of(" \t"), last = value.find_last_not_of(" \t");
  const auto length = first == value.npos ? std::nullopt : ParseInteger(value.substr(first, last + 1 - first));
  return length && *length > 0 && static_cast<uint64_t>(*length) <= kMostBodyReadAhead ? *length : 0;
}

struct Endpoint {
  std::string address;
  int port = 0;
};

/// A connection whose head has come in whole, with what was read of it and its body so far.
struct Arrival {
  int socket = -1;
  std::string read;
  Endpoint remote, local;
};

/// The library's view of an arrival: what was read comes first, then the socket. Each wait is bounded, and so is all
/// that is read; writes are not, so that a large file may take its time.
class ArrivalStream : public httplib::Stream {
 public:
  explicit ArrivalStream(Arrival arrival) : arrival(std::move(arrival)), deadline(Clock::now() + kLongestBodyTime) {}
  ~ArrivalStream() override {
    ::shutdown(arrival.socket, SHUT_RDWR);
    ::close(arrival.socket);
  }
  ArrivalStream(const ArrivalStream&) = delete;
  ArrivalStream& operator=(const ArrivalStream&) = delete;

  bool is_readable() const override { return offset < arrival.read.size() || Wait(POLLIN, deadline); }
  bool is_writable() const override { return Wait(POLLOUT, Clock::time_point::max()); }

  ssize_t read(char* bytes, size_t size) override {
    if (offset < arrival.read.size()) {
      const size_t count = std::min(size, arrival.read.size() - offset);
      std::memcpy(bytes, arrival.read.data() + offset, count);
      offset += count;
      return static_cast<ssize_t>(count);
    }
    return Retry(POLLIN, deadline, [&] { return ::recv(arrival.socket, bytes, size, 0); });
  }

  ssize_t write(const char* bytes, size_t size) override {
    return Retry(POLLOUT, Clock::time_point::max(), [&] { return ::send(arrival.socket, bytes, size, MSG_NOSIGNAL); });
  }

  void get_remote_ip_and_port(std::string& address, int& port) const override {
    address = arrival.remote.address;
    port = arrival.remote.port;
  }
  void get_local_ip_and_port(std::string& address, int& port) const override {
    address = arrival.local.address;
    port = arrival.local.port;
  }
  socket_t socket() const override { return arrival.socket; }

 private:
  /// Whether the socket is ready within the patience, and before the deadline.
  bool Wait(short events, Clock::time_point until) const {
    const auto left = std::min<Clock::duration>(until - Clock::now(), kPatience);
    if (left <= Clock::duration::zero()) return false;
    pollfd polled{.fd = arrival.socket, .events = events};
    return ::poll(&polled, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count())) > 0;
  }

  /// The front left the socket non-blocking, so a call that would block waits and is made again.
  template <typename Call>
  ssize_t Retry(short events, Clock::time_point until, const Call& call) const {
    for (;;) {
      if (!Wait(events, until)) return -1;
      const ssize_t done = call();
      if (done >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return done;
    }
  }

  Arrival arrival;
  const Clock::time_point deadline;
  size_t offset = 0;
};

/// How many bytes of bodies are set aside for the requests being read. Any thread may call it.
class BodyBudget {
 public:
  bool Take(size_t bytes) {
    const std::lock_guard lock(mutex);
    if (held + bytes > kMostBodyBytes) return false;
    held += bytes;
    return true;
  }
  void Give(size_t bytes) {
    const std::lock_guard lock(mutex);
    held -= bytes;
  }

 private:
  std::mutex mutex;
  size_t held = 0;
};

/// What a request sets aside of the budget while its body is read and answered.
class BodyShare {
 public:
  BodyShare(BodyBudget& budget, size_t bytes) : budget(budget), isGranted(budget.Take(bytes)), bytes(bytes) {}
  ~BodyShare() {
    if (isGranted) budget.Give(bytes);
  }
  BodyShare(const BodyShare&) = delete;
  BodyShare& operator=(const BodyShare&) = delete;

  bool IsGranted() const { return isGranted; }

 private:
  BodyBudget& budget;
  const bool isGranted;
  const size_t bytes;
};

/// Too large, or not whole within its time: cut short or too slow.
enum class BodyFault { TooLarge, NotWhole };

std::optional<uint64_t> AnnouncedLength(const httplib::Request& request) {
  const auto announced = ParseInteger(request.get_header_value("Content-Length"));
  if (!announced || *announced < 0) return std::nullopt;
  return static_cast<uint64_t>(*announced);
}

/// The library would wait for the connection to close on a request that announces no body. The whole body's time is
/// bounded by the stream.
std::variant<std::string, BodyFault> ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                                              size_t limit) {
  std::string body;
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return body;
  // A body that announces more than it may hold is refused before a byte of it is read.
  if (const auto announced = AnnouncedLength(request); announced && *announced > limit) return BodyFault::TooLarge;
  std::optional<BodyFault> fault;
  const bool isWhole = reader([&](const char* data, size_t size) {
    if (body.append(data, size).size() > limit) fault = BodyFault::TooLarge;
    return !fault;
  });
  if (fault) return *fault;
  if (!isWhole) return BodyFault::NotWhole;
  return body;
}

WebRequest WebRequestOf(const httplib::Request& request, std::string body) {
  WebRequest plain{.body = std::move(body), .client = request.remote_addr};
  for (const auto& [name, value] : request.headers) plain.headers[LowerCase(name)] = value;
  return plain;
}

/// The library cuts the answer by the request's ranges without checking them, so they are corrected in place.
httplib::Ranges& RangesOf(const httplib::Request& request) { return const_cast<httplib::Ranges&>(request.ranges); }

void Send(const WebReply& reply, const httplib::Request& request, httplib::Response& response) {
  RangesOf(request).clear();
  response.status = static_cast<int>(reply.status);
  response.set_content(reply.body, reply.type);
}

/// Fits a single range to the file; several are ignored, as HTTP allows. False if it lies outside.
bool FitRange(httplib::Ranges& ranges, ssize_t size) {
  constexpr ssize_t kOpen = -1;
  if (ranges.size() != 1) {
    ranges.clear();
    return true;
  }
  auto& [first, last] = ranges.front();
  if (first == kOpen) {
    first = std::max<ssize_t>(size - last, 0);
    last = kOpen;
  }
  if (last == kOpen || last >= size) last = size - 1;
  return first <= last;
}

void SendFile(const std::filesystem::path& path, const httplib::Request& request, httplib::Response& response) {
  const char* type = path.extension() == ".html" ? "text/html; charset=utf-8" : "application/octet-stream";
  const auto size = std::filesystem::file_size(path);
  if (!FitRange(RangesOf(request), static_cast<ssize_t>(size))) {
    response.set_header("Content-Range", fmt::format("bytes */{}", size));
    return Send(HttpStatus::BadRange, request, response);
  }
  if (size == 0) return Send({"", type}, request, response);

  response.set_header("Accept-Ranges", "bytes");
  const auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
  response.set_content_provider(size, type, [file](size_t offset, size_t length, httplib::DataSink& sink) {
    std::string piece(std::min(length, kFilePiece), '\0');
    file->seekg(static_cast<std::streamoff>(offset)).read(piece.data(), std::ssize(piece));
    return file->good() && sink.write(piece.data(), piece.size());
  });
}

}  // namespace

WebReply AnswerGate(Dispatcher& dispatcher, const std::string& client, const std::string& form) {
  if (form.size() > kMaxGateBody) return Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH));
  auto request = ReadForm(form);
  if (!request) return Envelope(FailureOf({}, ERROR_HTTP_PROTO_ERROR));

  const auto promise = std::make_shared<std::promise<std::optional<Answer>>>();
  dispatcher.Submit(Road::Gate, client, std::move(*request),
                    [promise](auto answer) { promise->set_value(std::move(answer)); });
  const auto answer = promise->get_future().get();
  return answer ? Envelope(answer->reply) : HttpStatus::Unavailable;
}

/// Whether a request names this server, so that a web page whose own name has been pointed at it cannot reach it: the
/// host is an address literal or this machine's name, with the port listened on, and the origin, if any, is that host.
class ServedHosts {
 public:
  ServedHosts(std::string host, int port) : host(std::move(host)), port(std::to_string(port)) {}

  /// Nothing if the request may be answered.
  std::optional<HttpStatus> RefusalOf(const httplib::Request& request) const {
    const std::string named = request.get_header_value("Host");
    if (!IsServed(named)) return HttpStatus::Misdirected;
    const bool isSameSite = !request.has_header("Origin") || request.get_header_value("Origin") == "http://" + named;
    return isSameSite ? std::nullopt : std::optional(HttpStatus::Forbidden);
  }

 private:
  bool IsServed(std::string_view named) const {
    const size_t colon = named.rfind(':');
    if (colon == named.npos || named.substr(colon + 1) != port) return false;
    const std::string name(named.substr(0, colon));
    std::error_code notAnAddress;
    asio::ip::make_address_v4(name, notAnAddress);
    const bool isAnyAddress = host == "0.0.0.0";
    return name == "localhost" || (!notAnAddress && (isAnyAddress || name == host));
  }

  std::string host, port;
};

/// Accepts connections and reads their heads, all on one thread, and hands on each whose head has come whole in time.
class HttpFront::Doorway {
 public:
  Doorway(const std::string& host, int port) : acceptor(Listen(context, host, port)) {}

  int Port() const { return acceptor.local_endpoint().port(); }
  int Socket() { return acceptor.native_handle(); }

  void Run(std::function<void(Arrival)> handOn) {
    this->handOn = std::move(handOn);
    Accept();
    context.run();
  }
  void Stop() { context.stop(); }

 private:
  struct Head {
    explicit Head(tcp::socket socket) : socket(std::move(socket)), deadline(this->socket.get_executor()) {}

    tcp::socket socket;
    asio::steady_timer deadline;
    std::string client, read;
    /// How much must be read before it is handed on, once the head's end is known.
    size_t whole = 0;
  };
  using HeadRef = std::shared_ptr<Head>;

  /// Port 0 picks a free one; a port that is taken is not shared.
  static tcp::acceptor Listen(asio::io_context& context, const std::string& host, int port) {
    try {
      if (port < 0 || port > 65535) throw std::out_of_range("no such port");
      return {context, {asio::ip::make_address_v4(host), static_cast<uint16_t>(port)}};
    } catch (const std::exception&) {
      throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    }
  }

  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (!error) Admit(std::move(socket));
      Accept();
    });
  }

  void Admit(tcp::socket socket) {
    std::error_code error;
    const auto head = std::make_shared<Head>(std::move(socket));
    head->client = head->socket.remote_endpoint(error).address().to_string();
    head->socket.set_option(tcp::no_delay(true), error);
    if (!error) head->socket.non_blocking(true, error);
    if (error) return;
    MakeRoomFor(head->client);
    heads.push_back(head);
    head->deadline.expires_after(kLongestHeadTime);
    head->deadline.async_wait([this, head](std::error_code error) {
      if (!error) Drop(head);
    });
    ReadMore(head);
  }

  /// Reads what has come at once, and the rest once it is there, so that a connection that trickles holds only the
  /// bytes it sent.
  void ReadMore(const HeadRef& head) {
    std::array<char, kHeadPiece> piece;
    std::error_code error;
    const size_t count = head->socket.read_some(asio::buffer(piece), error);
    if (error == asio::error::would_block) {
      return head->socket.async_wait(tcp::socket::wait_read, [this, head](std::error_code error) {
        if (error) return Drop(head);
        ReadMore(head);
      });
    }
    if (error) return Drop(head);
    constexpr std::string_view kEnd = "\r\n\r\n";
    const size_t from = head->read.size() < kEnd.size() ? 0 : head->read.size() - (kEnd.size() - 1);
    head->read.append(piece.data(), count);
    if (head->whole == 0) {
      const size_t end = head->read.find(kEnd, from);
      if (end == std::string::npos && head->read.size() >= kMostHeadBytes) return Drop(head);
      if (end != std::string::npos) {
        head->whole = end + kEnd.size() + ReadAheadOf(std::string_view(head->read).substr(0, end + 2));
      }
    }
    if (head->whole != 0 && head->read.size() >= head->whole) return HandOn(head);
    ReadMore(head);
  }

  void HandOn(const HeadRef& head) {
    std::erase(heads, head);
    head->deadline.cancel();
    std::error_code error;
    const auto remote = head->socket.remote_endpoint(error);
    const auto local = head->socket.local_endpoint(error);
    if (error) return Drop(head);
    const int socket = head->socket.release(error);
    if (error) return Drop(head);
    handOn({.socket = socket,
            .read = std::move(head->read),
            .remote = {remote.address().to_string(), remote.port()},
            .local = {local.address().to_string(), local.port()}});
  }

  /// Closes a head that has taken too long or too much, or whose place another takes; once is enough.
  void Drop(HeadRef head) {
    std::erase(heads, head);
    head->deadline.cancel();
    std::error_code ignored;
    head->socket.close(ignored);
  }

  /// Closes the oldest head of this client if it has as many as it may, or else the oldest of all if the server has.
  void MakeRoomFor(const std::string& client) {
    const auto isClients = [&](const HeadRef& head) { return head->client == client; };
    if (static_cast<size_t>(std::ranges::count_if(heads, isClients)) >= kMostHeadsPerClient) {
      return Drop(*std::ranges::find_if(heads, isClients));
    }
    if (heads.size() >= kMostHeads) Drop(heads.front());
  }

  asio::io_context context;
  tcp::acceptor acceptor;
  std::function<void(Arrival)> handOn;
  /// The connections still sending their head, the oldest first.
  std::list<HeadRef> heads;
};

/// Answers the requests whose heads the doorway has read, each on a worker.
class HttpFront::Listener : public httplib::Server {
 public:
  Listener(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port, int listening)
      : backend(backend), dispatcher(dispatcher), served(host, port) {
    // The library sends a file only while it has a listening socket, which it must never close.
    svr_sock_ = listening;
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      const auto refusal = served.RefusalOf(request);
      if (!refusal) return HandlerResponse::Unhandled;
      Send(*refusal, request, response);
      return HandlerResponse::Handled;
    });
    Get(".*", std::bind_front(&Listener::AnswerGet, this));
    // Reading the body ourselves also avoids the library's small limit on forms.
    const HandlerWithContentReader withBody = std::bind_front(&Listener::AnswerWithBody, this);
    Post(".*", withBody);
    Put(".*", withBody);
  }

  ~Listener() override { svr_sock_ = INVALID_SOCKET; }

  /// Any thread may call it.
  void Take(Arrival arrival) {
    pool.Enqueue([this, stream = std::make_shared<ArrivalStream>(std::move(arrival))] {
      // A connection answers one request: a kept one would keep its worker too.
      bool isClosed = true;
      process_request(*stream, true, isClosed, nullptr);
    });
  }

 private:
  void AnswerGet(const httplib::Request& request, httplib::Response& response) {
    const std::string path = PlainPath(request.path);
    if (const auto reply = backend.Serve("GET", path, WebRequestOf(request, "")))
      return Send(*reply, request, response);
    // A folder of the web pages answers with its index, as the share links' "/#/…" needs.
    const std::string page = path.ends_with('/') ? path + "index.html" : path;
    const auto file =
        backend.Store().Find(path.starts_with(kStorePath) ? path.substr(kStorePath.size()) : "web" + page);
    if (!file) return Send(HttpStatus::NotFound, request, response);
    SendFile(*file, request, response);
  }

  void AnswerWithBody(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader& reader) {
    if (request.is_multipart_form_data()) return Send(HttpStatus::UnsupportedType, request, response);
    const std::string path = PlainPath(request.path);
    // What the headers carry is checked first, so that nobody without the right to send a body has it read.
    size_t limit = kMaxGateBody;
    if (!IsGate(path)) {
      const auto admission = backend.Admit(request.method, path, WebRequestOf(request, ""));
      if (!admission) return Send(HttpStatus::NotFound, request, response);
      if (const auto* refusal = std::get_if<WebReply>(&*admission)) return Send(*refusal, request, response);
      limit = std::get<size_t>(*admission);
    }
    const BodyShare share(bodies, std::min<uint64_t>(AnnouncedLength(request).value_or(limit), limit));
    if (!share.IsGranted()) return Send(HttpStatus::Unavailable, request, response);
    auto read = ReadBody(request, reader, limit);
    if (const auto* fault = std::get_if<BodyFault>(&read)) {
      if (*fault == BodyFault::TooLarge && IsGate(path))
        return Send(Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH)), request, response);
      return Send(*fault == BodyFault::TooLarge ? HttpStatus::TooLarge : HttpStatus::Timeout, request, response);
    }
    std::string& body = std::get<std::string>(read);
    if (IsGate(path)) return Send(AnswerGate(dispatcher, request.remote_addr, body), request, response);
    const auto reply = backend.Serve(request.method, path, WebRequestOf(request, std::move(body)));
    Send(reply.value_or(HttpStatus::NotFound), request, response);
  }

  Backend& backend;
  Dispatcher& dispatcher;
  const ServedHosts served;
  BodyBudget bodies;
  /// Last, so that its workers finish before what they use is gone.
  GrowingPool pool;
};

HttpFront::HttpFront(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port)
    : doorway(std::make_unique<Doorway>(host, port)),
      port(doorway->Port()),
      listener(std::make_unique<Listener>(backend, dispatcher, host, this->port, doorway->Socket())),
      thread([this] {
        pthread_setname_np(pthread_self(), "server http");
        doorway->Run([this](Arrival arrival) { listener->Take(std::move(arrival)); });
      }) {}

HttpFront::~HttpFront() {
  doorway->Stop();
  thread.join();
  // The requests being answered are finished first.
  listener.reset();
}

}  // namespace server
