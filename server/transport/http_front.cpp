#include "server/transport/http_front.h"

#include <fmt/format.h>
#include <httplib.h>
#include <pthread.h>

#include <asio/ip/address_v4.hpp>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <future>

#include "server/core/crypto.h"
#include "server/transport/dispatcher.h"

namespace server {
namespace {

/// Each connection keeps a worker while it is read, so there may be many more than the clients that stall on purpose;
/// an app that talks to its own server needs only the first few.
constexpr size_t kFirstWorkers = 4, kMostWorkers = 128;
/// A body must arrive whole within this time, however it trickles; a book of the largest size takes a second here.
constexpr auto kLongestBodyTime = std::chrono::seconds(30);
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

/// Starts workers as the connections need them, up to `kMostWorkers`, and keeps them until it shuts down.
class GrowingPool : public httplib::TaskQueue {
 public:
  GrowingPool() {
    const std::lock_guard lock(mutex);
    while (workers.size() < kFirstWorkers) StartWorker();
  }

  void enqueue(std::function<void()> job) override {
    {
      const std::lock_guard lock(mutex);
      jobs.push_back(std::move(job));
      if (idle < jobs.size() && workers.size() < kMostWorkers) StartWorker();
    }
    woken.notify_one();
  }

  void shutdown() override {
    {
      const std::lock_guard lock(mutex);
      isShuttingDown = true;
    }
    woken.notify_all();
    // Nothing is queued once the listener has stopped, so the list no longer grows.
    for (std::thread& worker : workers) worker.join();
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

enum class BodyFault { TooLarge, TooSlow };

std::optional<uint64_t> AnnouncedLength(const httplib::Request& request) {
  const auto announced = ParseInteger(request.get_header_value("Content-Length"));
  if (!announced || *announced < 0) return std::nullopt;
  return static_cast<uint64_t>(*announced);
}

/// The library would wait for the connection to close on a request that announces no body. Its time-out is per read,
/// so the whole body's time is bounded here.
std::variant<std::string, BodyFault> ReadBody(const httplib::Request& request, const httplib::ContentReader& reader,
                                              size_t limit) {
  std::string body;
  if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return body;
  // A body that announces more than it may hold is refused before a byte of it is read.
  if (const auto announced = AnnouncedLength(request); announced && *announced > limit) return BodyFault::TooLarge;
  const auto deadline = std::chrono::steady_clock::now() + kLongestBodyTime;
  std::optional<BodyFault> fault;
  reader([&](const char* data, size_t size) {
    if (body.append(data, size).size() > limit) fault = BodyFault::TooLarge;
    if (std::chrono::steady_clock::now() > deadline) fault = BodyFault::TooSlow;
    return !fault;
  });
  if (fault) return *fault;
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

class HttpFront::Listener : public httplib::Server {
 public:
  Listener(Backend& backend, Dispatcher& dispatcher) : backend(backend), dispatcher(dispatcher) {
    new_task_queue = [] { return new GrowingPool; };
    // A kept connection would keep its worker too.
    set_keep_alive_max_count(1);
    set_tcp_nodelay(true);
    // The default would let a second server share the port.
    set_socket_options([](int socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    Get(".*", std::bind_front(&Listener::AnswerGet, this));
    // Reading the body ourselves also avoids the library's small limit on forms.
    const HandlerWithContentReader withBody = std::bind_front(&Listener::AnswerWithBody, this);
    Post(".*", withBody);
    Put(".*", withBody);
  }

  int Bind(const std::string& host, int port) {
    const int bound = port == 0 ? bind_to_any_port(host) : bind_to_port(host, port) ? port : -1;
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    served.emplace(host, bound);
    set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      const auto refusal = served->RefusalOf(request);
      if (!refusal) return HandlerResponse::Unhandled;
      Send(*refusal, request, response);
      return HandlerResponse::Handled;
    });
    // The library's backlog of 5 makes a burst of clients wait a second.
    ::listen(svr_sock_, SOMAXCONN);
    return bound;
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
  std::optional<ServedHosts> served;
  BodyBudget bodies;
};

HttpFront::HttpFront(Backend& backend, Dispatcher& dispatcher, const std::string& host, int port)
    : listener(std::make_unique<Listener>(backend, dispatcher)), port(listener->Bind(host, port)), thread([this] {
        pthread_setname_np(pthread_self(), "server http");
        listener->listen_after_bind();
      }) {
  // Until then the library ignores a stop.
  while (!listener->is_running()) std::this_thread::yield();
}

HttpFront::~HttpFront() {
  listener->stop();
  thread.join();
}

}  // namespace server
