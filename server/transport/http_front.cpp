#include "server/transport/http_front.h"

#include <fmt/format.h>
#include <httplib.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <future>
#include <list>

#include "server/core/crypto.h"
#include "server/core/waiting.h"
#include "server/transport/descriptors.h"
#include "server/transport/dispatcher.h"

namespace server {
namespace {

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using IoError = boost::system::error_code;

/// Workers only answer requests that have come whole, so a few keep a core busy each; more start while requests wait,
/// as a held one may, up to the most.
constexpr size_t kFirstWorkers = 4, kMostWorkers = 256;
/// A head, with a small body, must arrive whole within this time of the connection's first byte, however it trickles;
/// an app sends it in one piece.
constexpr auto kLongestHeadTime = std::chrono::seconds(10);
constexpr uint32_t kMostHeadBytes = 32 << 10;
/// A body this small is read for anyone who asks, as a head is; the gate's forms are of this size.
constexpr size_t kMostSmallBody = 16 << 10;
/// A longer body must arrive whole within this time of its head; a book of the largest size takes a second here.
constexpr auto kLongestBodyTime = std::chrono::seconds(30);
/// A body longer than a small one, or an answer, moves at least this fast over each window, the first one included:
/// a phone on a poor line sends or reads 100 KB a second.
constexpr size_t kLeastBytesASecond = 16 << 10;
constexpr auto kRateWindow = std::chrono::seconds(4);
/// A kept connection may wait this long for its next request.
constexpr auto kLongestIdle = std::chrono::seconds(15);
/// A connection that has waited this long for a head or a body, or for its answer to be read, is slow: beyond its
/// address's share or the server's, the slow and the idle make way, the longest waiting first.
constexpr auto kPromptness = std::chrono::seconds(1);
constexpr auto kWatchInterval = std::chrono::milliseconds(250);
constexpr auto kPauseWhenExhausted = std::chrono::milliseconds(100);
constexpr size_t kMaxGateBody = 2 << 20;
/// The bytes that the bodies being read may announce: together, of one client address and of one token's. An address
/// and a token each hold one of the largest that a route takes, a book of 16 MB sent from a computer.
constexpr size_t kMostBodyBytes = 48 << 20, kMostBodyBytesPerClient = 16 << 20, kMostBodyBytesPerToken = 16 << 20;
/// What is read of a file, or written of an answer, at once.
constexpr size_t kPiece = 16 << 10;
/// Allocations this large are mapped apart and given back when freed, whatever came before: the C library would
/// otherwise raise its threshold to the largest freed and keep every body and answer of that size.
constexpr int kMappedFrom = 256 << 10;
constexpr std::string_view kStorePath = "/store/";

/// Without the doubled slash of a base that ends in one, and without the test deployment's folder.
std::string PlainPath(std::string_view path) {
  constexpr std::string_view kTestFolder = "/kvox";
  while (path.starts_with("//")) path.remove_prefix(1);
  if (path.starts_with(kTestFolder)) path.remove_prefix(kTestFolder.size());
  return std::string(path);
}

/// The path of a request's target, without its query and with its escapes decoded.
std::string PathOf(std::string_view target) {
  target = target.substr(0, target.find('?'));
  std::string path;
  for (size_t at = 0; at < target.size(); ++at) {
    const auto digits = target.substr(at + 1, 2);
    const auto code = target[at] == '%' && digits.size() == 2 && std::isxdigit(digits[0]) && std::isxdigit(digits[1])
                          ? std::optional(std::stoi(std::string(digits), nullptr, 16))
                          : std::nullopt;
    path += code ? static_cast<char>(*code) : target[at];
    if (code) at += 2;
  }
  return PlainPath(path);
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

/// Starts workers as the requests need them, and keeps them until it is destroyed, when the jobs that it has are
/// finished. An answer only reckons, so as many answer at once as the server has cores, and more only while some of
/// them wait for another thread's work, such as the writer's commit, up to `kMostWorkers`: a hundred requests at once
/// on one core would otherwise each have a thread, which the core would switch between. A worker that ends a job
/// takes the next that waits without sleeping.
class GrowingPool final : private WaitListener {
 public:
  GrowingPool() : mostRunning(CoresOfThisThread()) {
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
    bool wakes = false;
    {
      const std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
      wakes = MayTakeAnother();
    }
    if (wakes) woken.notify_one();
  }

 private:
  /// The cores that this thread, and the threads that it starts, may run on.
  static size_t CoresOfThisThread() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) return std::max(1u, std::thread::hardware_concurrency());
    return std::max(1, CPU_COUNT(&cores));
  }

  /// Under the lock: whether a worker that sleeps may take a job now, one being started for it if none sleeps.
  bool MayTakeAnother() {
    if (jobs.empty() || running >= mostRunning) return false;
    if (idle == 0 && workers.size() < kMostWorkers) StartWorker();
    return idle > 0;
  }

  void StartWorker() {
    ++idle;
    workers.emplace_back([this] { Work(); });
  }

  void Work() {
    pthread_setname_np(pthread_self(), "server worker");
    threadWaitListener = this;
    std::unique_lock lock(mutex);
    for (;;) {
      woken.wait(lock, [this] { return (!jobs.empty() && running < mostRunning) || isShuttingDown; });
      if (jobs.empty()) return;
      std::function<void()> job = std::move(jobs.front());
      jobs.pop_front();
      --idle;
      ++running;
      lock.unlock();
      job();
      lock.lock();
      --running;
      ++idle;
    }
  }

  void Waits() override {
    bool wakes = false;
    {
      const std::lock_guard lock(mutex);
      --running;
      wakes = MayTakeAnother();
    }
    if (wakes) woken.notify_one();
  }

  void GoesOn() override {
    const std::lock_guard lock(mutex);
    ++running;
  }

  const size_t mostRunning;
  std::mutex mutex;
  std::condition_variable woken;
  std::deque<std::function<void()>> jobs;
  std::vector<std::thread> workers;
  /// Workers that wait for a job, counted from when they are started.
  size_t idle = 0;
  /// Workers at a job that wait for nothing else.
  size_t running = 0;
  bool isShuttingDown = false;
};

/// How many bytes the bodies being read have announced, in all, by client address and by token. Only the front's
/// thread uses it.
class BodyBudget {
 public:
  /// False, taking nothing, if the server, the client or the token would hold more than its share.
  bool Take(const std::string& client, const std::string& token, size_t bytes) {
    if (total + bytes > kMostBodyBytes || held[client] + bytes > kMostBodyBytesPerClient ||
        (!token.empty() && held[token] + bytes > kMostBodyBytesPerToken)) {
      Forget(client);
      if (!token.empty()) Forget(token);
      return false;
    }
    total += bytes;
    held[client] += bytes;
    if (!token.empty()) held[token] += bytes;
    return true;
  }
  void Give(const std::string& client, const std::string& token, size_t bytes) {
    total -= bytes;
    held[client] -= bytes;
    Forget(client);
    if (!token.empty()) {
      held[token] -= bytes;
      Forget(token);
    }
  }

 private:
  void Forget(const std::string& key) {
    if (const auto found = held.find(key); found != held.end() && found->second == 0) held.erase(found);
  }

  size_t total = 0;
  /// Client addresses and tokens, which are never alike.
  std::map<std::string, size_t> held;
};

/// Whether a request names this server, so that a web page whose own name has been pointed at it cannot reach it: the
/// host is an address literal or this machine's name, with the port listened on, and the origin, if any, is that host.
class ServedHosts {
 public:
  ServedHosts(std::string host, int port) : host(std::move(host)), port(std::to_string(port)) {}

  /// Nothing if the request may be answered.
  std::optional<HttpStatus> RefusalOf(const WebRequest& request) const {
    const std::string named = request.Header("host");
    if (!IsServed(named)) return HttpStatus::Misdirected;
    const bool isSameSite = !request.headers.contains("origin") || request.Header("origin") == "http://" + named;
    return isSameSite ? std::nullopt : std::optional(HttpStatus::Forbidden);
  }

 private:
  bool IsServed(std::string_view named) const {
    const size_t colon = named.rfind(':');
    if (colon == named.npos || named.substr(colon + 1) != port) return false;
    const std::string name(named.substr(0, colon));
    IoError notAnAddress;
    net::ip::make_address_v4(name, notAnAddress);
    const bool isAnyAddress = host == "0.0.0.0";
    return name == "localhost" || (!notAnAddress && (isAnyAddress || name == host));
  }

  std::string host, port;
};

/// The part of a file that a request's range asks for, as HTTP has it; several ranges are ignored, as HTTP allows.
struct Span {
  uint64_t first = 0, last = 0;
  bool isPartial = false;
};

/// Nothing if the range lies outside the file.
std::optional<Span> SpanOf(std::string_view range, uint64_t size) {
  Span whole{.first = 0, .last = size - 1};
  constexpr std::string_view kBytes = "bytes=";
  if (!range.starts_with(kBytes) || range.find(',') != range.npos) return whole;
  range.remove_prefix(kBytes.size());
  const size_t dash = range.find('-');
  if (dash == range.npos) return whole;
  const auto from = ParseInteger(range.substr(0, dash)), to = ParseInteger(range.substr(dash + 1));
  if ((dash > 0 && (!from || *from < 0)) || (dash + 1 < range.size() && (!to || *to < 0))) return whole;
  Span span{.isPartial = true};
  if (!from) {
    if (!to) return whole;
    span.first = size - std::min<uint64_t>(size, *to);
    span.last = size - 1;
  } else {
    span.first = *from;
    span.last = to ? std::min<uint64_t>(*to, size - 1) : size - 1;
  }
  if (span.first > span.last || span.first >= size) return std::nullopt;
  return span;
}

}  // namespace

void AskGate(Dispatcher& dispatcher, const std::string& client, const std::string& form,
             std::function<void(WebReply)> answered) {
  if (form.size() > kMaxGateBody) return answered(Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH)));
  auto request = ReadForm(form);
  if (!request) return answered(Envelope(FailureOf({}, ERROR_HTTP_PROTO_ERROR)));
  dispatcher.Submit(Road::Gate, client, std::move(*request), [answered = std::move(answered)](auto answer) {
    answered(answer ? Envelope(answer->reply) : WebReply(HttpStatus::Unavailable));
  });
}

WebReply AnswerGate(Dispatcher& dispatcher, const std::string& client, const std::string& form) {
  const auto promise = std::make_shared<std::promise<WebReply>>();
  AskGate(dispatcher, client, form, [promise](WebReply reply) { promise->set_value(std::move(reply)); });
  return promise->get_future().get();
}

namespace {

class Connection;

/// What every connection shares: the server it answers for, the workers, the budget of bodies and the list of
/// connections, which only the front's thread uses.
struct Shared {
  Backend& backend;
  Dispatcher& dispatcher;
  net::io_context& context;
  const ServedHosts served;
  BodyBudget bodies;
  /// The open connections, the first accepted first.
  std::list<Connection*> open;
  std::map<std::string, size_t> openPerClient;
  /// Asks the front to look at the connections by then: it wakes only when one of them is due.
  std::function<void(Clock::time_point)> watchBy;
  /// Last, so that its workers finish before what they use is gone.
  GrowingPool pool;
};

/// One client's connection, for as many requests as it sends. It lives as long as a read, a write or a worker's job
/// refers to it; everything else happens on the front's thread.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  enum class Stage { Waiting, Head, Body, Answering, Writing };

  Connection(Shared& shared, tcp::socket socket, std::string client)
      : shared(shared), socket(std::move(socket)), client(std::move(client)), buffer(2 * kMostHeadBytes) {
    place = shared.open.insert(shared.open.end(), this);
    ++shared.openPerClient[this->client];
  }
  ~Connection() { Close(); }

  void Start() { ReadHead(); }

  const std::string& Client() const { return client; }

  /// Whether it may make way for a newcomer: idle between requests, or slow with one.
  bool IsWaiting(Clock::time_point now) const {
    if (stage == Stage::Waiting && served > 0) return true;
    return (stage == Stage::Waiting || stage == Stage::Head || stage == Stage::Body || stage == Stage::Writing) &&
           now - movedAt >= kPromptness;
  }
  Clock::time_point WaitingSince() const { return movedAt; }

  /// When `Watch` has next to look at it.
  Clock::time_point DueAt() const {
    switch (stage) {
      case Stage::Waiting: return stageSince + (served > 0 ? kLongestIdle : kLongestHeadTime);
      case Stage::Head: return stageSince + kLongestHeadTime;
      case Stage::Body:
        return isSmallBody ? stageSince + kLongestHeadTime
                           : std::min(stageSince + kLongestBodyTime, windowStart + kRateWindow);
      case Stage::Writing: return windowStart + kRateWindow;
      case Stage::Answering: break;
    }
    return Clock::time_point::max();
  }

  /// Cuts what has taken too long, or moves too slowly.
  void Watch(Clock::time_point now) {
    switch (stage) {
      case Stage::Waiting:
        if (served > 0 && now - stageSince > kLongestIdle) Close();
        if (served == 0 && now - stageSince > kLongestHeadTime) Close();
        return;
      case Stage::Head:
        if (now - stageSince > kLongestHeadTime) Close();
        return;
      case Stage::Body:
        if (now - stageSince > (isSmallBody ? kLongestHeadTime : kLongestBodyTime) ||
            (!isSmallBody && IsTooSlow(now))) {
          // The read that waits ends without a word.
          IoError ignored;
          socket.cancel(ignored);
          Refuse(HttpStatus::Timeout);
        }
        return;
      case Stage::Writing:
        if (IsTooSlow(now)) Close();
        return;
      case Stage::Answering: return;
    }
  }

  void Close() {
    if (isClosed) return;
    isClosed = true;
    {
      // A worker that sends an answer at once sends it before this, or not at all.
      const std::lock_guard lock(sending);
      IoError ignored;
      socket.shutdown(tcp::socket::shutdown_both, ignored);
      socket.close(ignored);
    }
    ReleaseBody();
    shared.open.erase(place);
    if (--shared.openPerClient[client] == 0) shared.openPerClient.erase(client);
  }

 private:
  void Enter(Stage next) {
    stage = next;
    stageSince = movedAt = windowStart = Clock::now();
    moved = 0;
    takenAtWindowStart = Taken();
    shared.watchBy(DueAt());
  }

  /// Whether less than the least has moved over the window that ended now.
  bool IsTooSlow(Clock::time_point now) {
    if (now - windowStart < kRateWindow) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - windowStart).count();
    const int64_t taken = Taken();
    if (taken - takenAtWindowStart < static_cast<int64_t>(kLeastBytesASecond) * seconds) return true;
    windowStart = now;
    takenAtWindowStart = taken;
    return false;
  }

  /// The bytes that have moved; of an answer, those that the client has taken, not those that the socket's queue
  /// holds still. The queue takes megabytes at once and is writable again only once half of them have gone, so that
  /// a phone that reads 100 KB a second would otherwise seem to take nothing for many seconds at a time.
  int64_t Taken() {
    if (stage != Stage::Writing) return static_cast<int64_t>(moved);
    int queued = 0;
    if (ioctl(socket.native_handle(), SIOCOUTQ, &queued) != 0) queued = 0;
    return static_cast<int64_t>(moved) - queued;
  }

  void Moved(size_t count) {
    moved += count;
    if (count > 0) movedAt = Clock::now();
  }

  /// The first request's head is timed from the connection's start, a kept connection's from its first byte.
  void ReadHead() {
    Enter(Stage::Waiting);
    if (served > 0 && buffer.size() == 0) {
      return socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](IoError error) {
        if (self->isClosed || self->stage != Stage::Waiting) return;
        if (error) return self->Close();
        self->Enter(Stage::Head);
        self->ReadHeadBytes();
      });
    }
    ReadHeadBytes();
  }

  void ReadHeadBytes() {
    head.emplace();
    head->header_limit(kMostHeadBytes);
    head->body_limit(std::numeric_limits<uint64_t>::max());
    http::async_read_header(socket, buffer, *head, [self = shared_from_this()](IoError error, size_t) {
      if (self->isClosed || (self->stage != Stage::Waiting && self->stage != Stage::Head)) return;
      if (error == http::error::end_of_stream || error == http::error::header_limit || error == net::error::eof ||
          error == net::error::operation_aborted || error == http::error::buffer_overflow) {
        return self->Close();
      }
      if (error) return self->Refuse(HttpStatus::BadRequest);
      self->OnHead();
    });
  }

  void OnHead() {
    const auto& message = head->get();
    request = WebRequest{.client = client};
    for (const auto& field : message) {
      request.headers[LowerCase(std::string(field.name_string()))] = std::string(field.value());
    }
    method = std::string(message.method_string());
    path = PathOf(std::string_view(message.target().data(), message.target().size()));
    keepAlive = message.keep_alive();
    range = request.Header("range");
    if (const auto refusal = shared.served.RefusalOf(request)) return Refuse(*refusal);
    const bool isGet = method == "GET" || method == "HEAD";
    if (!isGet && method != "POST" && method != "PUT") return Refuse(HttpStatus::NotFound);
    if (!isGet && request.Header("content-type").starts_with("multipart/form-data"))
      return Refuse(HttpStatus::UnsupportedType);
    if (isGet || IsGate(path)) return ReadBody(isGet ? kMostSmallBody : kMaxGateBody);

    // What the headers carry is checked first, so that nobody without the right to send a body has it read.
    Enter(Stage::Answering);
    shared.pool.Enqueue([self = shared_from_this(), headers = request] {
      auto admission = self->shared.backend.Admit(self->method, self->path, headers);
      net::post(self->shared.context, [self, admission = std::move(admission)] {
        if (self->isClosed) return;
        if (!admission) return self->Refuse(HttpStatus::NotFound);
        if (const auto* refusal = std::get_if<WebReply>(&*admission)) return self->Refuse(*refusal);
        self->ReadBody(std::get<size_t>(*admission));
      });
    });
  }

  /// The token that a body is sent with, which holds its share of the bodies being read.
  std::string TokenOf() const {
    for (const char* name : {"x-security-token", "x-token"}) {
      if (const std::string token = request.Header(name); !token.empty()) return "token " + token;
    }
    return "";
  }

  void ReadBody(size_t limit) {
    const auto announced = head->content_length();
    if (announced && *announced > limit) {
      if (IsGate(path)) return Refuse(Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH)));
      return Refuse(HttpStatus::TooLarge);
    }
    body.emplace(std::move(*head));
    head.reset();
    body->body_limit(limit);
    if (body->is_done()) return Answer();
    isSmallBody = announced && *announced <= kMostSmallBody;
    if (!isSmallBody) {
      bodyToken = TokenOf();
      bodyBytes = announced.value_or(limit);
      if (!shared.bodies.Take(client, bodyToken, bodyBytes)) {
        bodyBytes = 0;
        return Refuse(HttpStatus::Unavailable);
      }
    }
    Enter(Stage::Body);
    if (request.Header("expect") == "100-continue") {
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      return net::async_write(socket, net::buffer(kContinue.data(), kContinue.size()),
                              [self = shared_from_this()](IoError error, size_t) {
                                if (self->isClosed) return;
                                if (error) return self->Close();
                                self->ReadBodyBytes();
                              });
    }
    ReadBodyBytes();
  }

  void ReadBodyBytes() {
    http::async_read_some(socket, buffer, *body, [self = shared_from_this()](IoError error, size_t count) {
      if (self->isClosed || self->stage != Stage::Body) return;
      self->Moved(count);
      if (error == http::error::body_limit) {
        if (IsGate(self->path)) return self->Refuse(Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH)));
        return self->Refuse(HttpStatus::TooLarge);
      }
      // A body cut short is no request, not even of what came: a small one goes with its connection.
      if (error && self->isSmallBody) return self->Close();
      if (error) return self->Refuse(HttpStatus::Timeout);
      if (!self->body->is_done()) return self->ReadBodyBytes();
      self->Answer();
    });
  }

  void Answer() {
    request.body = std::move(body->get().body());
    body.reset();
    Enter(Stage::Answering);
    // The thread that made the answer sends what the socket takes of it at once, so that most answers leave without
    // waiting for the front's turn; the front sends the rest, at the pace that the reader reads it.
    const auto answered = [self = shared_from_this()](WebReply reply) {
      Reply made = self->Prepare(std::move(reply));
      self->SendAtOnce(made);
      net::post(self->shared.context, [self, made = std::move(made)]() mutable {
        if (!self->isClosed) self->SendMade(std::move(made));
      });
    };
    shared.pool.Enqueue([self = shared_from_this(), answered] {
      if (IsGate(self->path)) return AskGate(self->shared.dispatcher, self->client, self->request.body, answered);
      const bool isGet = self->method == "GET" || self->method == "HEAD";
      auto reply = self->shared.backend.Serve(isGet ? "GET" : self->method, self->path, std::move(self->request));
      if (reply || !isGet) return answered(reply.value_or(HttpStatus::NotFound));
      // A folder of the web pages answers with its index, as the share links' "/#/…" needs.
      const std::string& path = self->path;
      const std::string page = path.ends_with('/') ? path + "index.html" : path;
      const auto file = self->shared.backend.Store().Find(path.starts_with(kStorePath) ? path.substr(kStorePath.size())
                                                                                       : "web" + page);
      if (!file) return answered(HttpStatus::NotFound);
      net::post(self->shared.context, [self, file = *file] {
        if (!self->isClosed) self->SendFile(file);
      });
    });
  }

  /// Answers without reading what may follow, and closes.
  void Refuse(const WebReply& reply) {
    keepAlive = false;
    head.reset();
    body.reset();
    Send(reply);
  }

  /// An answer's head and bytes, and how many of them have been sent.
  struct Reply {
    std::string head;
    /// Shared with the other answers that send the same bytes; none for a HEAD.
    std::shared_ptr<const std::string> body;
    size_t sent = 0;
  };

  /// On any thread: it reads only what the request's head set, before its answer was asked for.
  Reply Prepare(WebReply reply) const {
    Reply made{.body =
                   reply.shared ? std::move(reply.shared) : std::make_shared<const std::string>(std::move(reply.body))};
    made.head = HeadOf(static_cast<http::status>(reply.status), reply.type, made.body->size(), "");
    if (method == "HEAD") made.body.reset();
    return made;
  }

  /// On the thread that made the answer, while the front leaves the socket alone: as much as it takes without waiting.
  void SendAtOnce(Reply& reply) {
    const std::lock_guard lock(sending);
    if (!socket.is_open()) return;
    std::array<iovec, 2> pieces{
        iovec{reply.head.data(), reply.head.size()},
        iovec{reply.body ? const_cast<char*>(reply.body->data()) : nullptr, reply.body ? reply.body->size() : 0}};
    const msghdr message{.msg_iov = pieces.data(), .msg_iovlen = pieces.size()};
    const ssize_t sent = sendmsg(socket.native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    reply.sent = static_cast<size_t>(std::max<ssize_t>(0, sent));
  }

  void Send(WebReply reply) { SendMade(Prepare(std::move(reply))); }

  void SendMade(Reply reply) {
    ReleaseBody();
    answer = std::move(reply.body);
    Write(std::move(reply.head), reply.sent);
  }

  void SendFile(const std::filesystem::path& path) {
    answer.reset();
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    file.open(path, std::ios::binary);
    if (error || !file) return Send(HttpStatus::NotFound);
    const char* type = path.extension() == ".html" ? "text/html; charset=utf-8" : "application/octet-stream";
    if (size == 0) return Send({"", type});
    const auto span = SpanOf(range, size);
    if (!span) {
      file.close();
      return Write(HeadOf(http::status::range_not_satisfiable, "text/plain", 0,
                          fmt::format("Content-Range: bytes */{}\r\n", size)));
    }
    file.seekg(static_cast<std::streamoff>(span->first));
    fileLeft = method == "HEAD" ? 0 : span->last + 1 - span->first;
    const std::string range =
        span->isPartial ? fmt::format("Content-Range: bytes {}-{}/{}\r\n", span->first, span->last, size) : "";
    Write(HeadOf(span->isPartial ? http::status::partial_content : http::status::ok, type, span->last + 1 - span->first,
                 "Accept-Ranges: bytes\r\n" + range));
  }

  std::string HeadOf(http::status status, std::string_view type, uint64_t length, std::string_view more) const {
    const auto reason = http::obsolete_reason(status);
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}{}\r\n", static_cast<int>(status),
                       std::string_view(reason.data(), reason.size()), type, length, more,
                       keepAlive ? "" : "Connection: close\r\n");
  }

  /// Writes the head, and then the answer or the file a piece at a time, so that a slow reader holds a piece; `sent`
  /// bytes of the head and the answer are gone already.
  void Write(std::string start, size_t sent = 0) {
    Enter(Stage::Writing);
    Moved(sent);
    const size_t headSent = std::min(sent, start.size());
    answerHead = start.substr(headSent);
    answerOffset = answer ? std::min(sent - headSent, answer->size()) : 0;
    if (answerHead.empty() && (!answer || answerOffset == answer->size()) && fileLeft == 0) return Finish();
    // The head goes with the first piece of the answer, and a small answer is written whole at once.
    const size_t first = answer ? std::min(kPiece, answer->size() - answerOffset) : 0;
    const std::array<net::const_buffer, 2> pieces{
        net::buffer(answerHead), net::const_buffer(answer ? answer->data() + answerOffset : nullptr, first)};
    answerOffset += first;
    net::async_write(socket, pieces, [self = shared_from_this()](IoError error, size_t count) {
      if (self->isClosed) return;
      if (error) return self->Close();
      self->Moved(count);
      self->answerHead.clear();
      self->WritePiece();
    });
  }

  void WritePiece() {
    net::const_buffer piece;
    if (answer && answerOffset < answer->size()) {
      piece = net::buffer(answer->data() + answerOffset, std::min(kPiece, answer->size() - answerOffset));
    } else if (fileLeft > 0) {
      filePiece.resize(std::min<uint64_t>(kPiece, fileLeft));
      file.read(filePiece.data(), std::ssize(filePiece));
      if (!file) return Close();
      fileLeft -= filePiece.size();
      piece = net::buffer(filePiece);
    } else {
      return Finish();
    }
    net::async_write(socket, piece, [self = shared_from_this()](IoError error, size_t count) {
      if (self->isClosed) return;
      if (error) return self->Close();
      self->Moved(count);
      if (self->answer) self->answerOffset += count;
      self->WritePiece();
    });
  }

  void Finish() {
    answer.reset();
    filePiece = {};
    file.close();
    file.clear();
    ++served;
    if (!keepAlive) return Close();
    ReadHead();
  }

  void ReleaseBody() {
    if (bodyBytes > 0) shared.bodies.Give(client, bodyToken, std::exchange(bodyBytes, 0));
  }

  Shared& shared;
  tcp::socket socket;
  const std::string client;
  std::list<Connection*>::iterator place;
  boost::beast::flat_buffer buffer;
  bool isClosed = false;
  Stage stage = Stage::Waiting;
  Clock::time_point stageSince, movedAt, windowStart;
  size_t moved = 0;
  int64_t takenAtWindowStart = 0;
  /// The requests answered so far.
  int served = 0;

  // The request being read or answered.
  std::optional<http::request_parser<http::empty_body>> head;
  std::optional<http::request_parser<http::string_body>> body;
  WebRequest request;
  std::string method, path, range;
  bool keepAlive = false, isSmallBody = false;
  std::string bodyToken;
  size_t bodyBytes = 0;

  // The answer being written.
  std::string answerHead;
  /// Shared with the other answers that send the same bytes.
  std::shared_ptr<const std::string> answer;
  size_t answerOffset = 0;
  std::ifstream file;
  uint64_t fileLeft = 0;
  std::string filePiece;
  /// Held while a worker sends at once, and while the socket is closed.
  std::mutex sending;
};

}  // namespace

/// Accepts connections, keeps to the limits, and watches every connection's time, all on one thread.
class HttpFront::Doors {
 public:
  Doors(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port)
      : acceptor(Listen(context, host, port)),
        shared{.backend = backend,
               .dispatcher = dispatcher,
               .context = context,
               .served = ServedHosts(host, acceptor.local_endpoint().port())},
        watch(context),
        pause(context) {
    shared.watchBy = [this](Clock::time_point due) { WatchBy(due); };
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  }

  ~Doors() {
    // Every connection is closed, and what refers to it let go, before the workers finish.
    IoError ignored;
    acceptor.close(ignored);
    watch.cancel();
    pause.cancel();
    context.restart();
    for (Connection* connection : std::list(shared.open)) connection->Close();
    context.poll();
  }

  int Port() const { return acceptor.local_endpoint().port(); }

  void Run() {
    Accept();
    context.run();
  }
  void Stop() { context.stop(); }

 private:
  /// Port 0 picks a free one; a port that is taken is not shared.
  static tcp::acceptor Listen(net::io_context& context, const std::string& host, int port) {
    try {
      if (port < 0 || port > 65535) throw std::out_of_range("no such port");
      return {context, {net::ip::make_address_v4(host), static_cast<uint16_t>(port)}};
    } catch (const std::exception&) {
      throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    }
  }

  void Accept() {
    acceptor.async_accept([this](IoError error, tcp::socket socket) {
      if (!acceptor.is_open()) return;
      // Without a descriptor to take it, the connection waits in the queue rather than the loop spinning on it.
      if (error && IsExhaustion(error.value())) {
        pause.expires_after(kPauseWhenExhausted);
        return pause.async_wait([this](IoError) { Accept(); });
      }
      if (!error) Admit(std::move(socket));
      Accept();
    });
  }

  void Admit(tcp::socket socket) {
    IoError error;
    std::string client = socket.remote_endpoint(error).address().to_string();
    socket.set_option(tcp::no_delay(true), error);
    if (error || !MakeRoomFor(client)) return;
    const auto connection = std::make_shared<Connection>(shared, std::move(socket), std::move(client));
    connection->Start();
  }

  /// False if the server is full of working connections. Beyond a client's share, its own make way, and beyond the
  /// server's anyone's: the one waiting longest of those idle or slow. A client's working connections all stay.
  bool MakeRoomFor(const std::string& client) {
    const auto now = Clock::now();
    const auto longestWaiting = [&](bool isClients) {
      Connection* found = nullptr;
      for (Connection* connection : shared.open) {
        if ((isClients && connection->Client() != client) || !connection->IsWaiting(now)) continue;
        if (!found || connection->WaitingSince() < found->WaitingSince()) found = connection;
      }
      return found;
    };
    const auto held = shared.openPerClient.find(client);
    if (held != shared.openPerClient.end() && held->second >= Caps().connectionsPerClient) {
      if (Connection* waiting = longestWaiting(true)) waiting->Close();
    }
    if (shared.open.size() < Caps().connections) return true;
    Connection* waiting = longestWaiting(false);
    if (waiting) waiting->Close();
    return waiting != nullptr;
  }

  /// Looks at the connections when the first of them is due, and no sooner than an interval from now, so that an
  /// idle server, or one whose connections only wait to be used again, sleeps.
  void WatchBy(Clock::time_point due) {
    if (due == Clock::time_point::max()) return;
    due = std::max(due, Clock::now() + kWatchInterval);
    if (isWatching && watch.expiry() <= due) return;
    isWatching = true;
    watch.expires_at(due);
    watch.async_wait([this](IoError error) {
      // Put off for a sooner look, which has a wait of its own.
      if (error) return;
      isWatching = false;
      const auto now = Clock::now();
      // A connection that is closed leaves the list.
      for (Connection* connection : std::list(shared.open)) connection->Watch(now);
      auto next = Clock::time_point::max();
      for (const Connection* connection : shared.open) next = std::min(next, connection->DueAt());
      if (next != Clock::time_point::max()) WatchBy(next);
    });
  }

  net::io_context context;
  tcp::acceptor acceptor;
  Shared shared;
  net::steady_timer watch, pause;
  bool isWatching = false;
};

HttpFront::HttpFront(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port)
    : doors(std::make_unique<Doors>(backend, dispatcher, host, port)), port(doors->Port()), thread([this] {
        pthread_setname_np(pthread_self(), "server http");
        doors->Run();
      }) {}

HttpFront::~HttpFront() {
  doors->Stop();
  thread.join();
  doors.reset();
}

}  // namespace server
