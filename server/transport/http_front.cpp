#include "server/transport/http_front.h"

#include <fmt/format.h>
#include <httplib.h>
#include <linux/sockios.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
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
#include <fstream>
#include <functional>
#include <future>
#include <list>

#include "server/core/crypto.h"
#include "server/core/doors.h"
#include "server/transport/descriptors.h"
#include "server/transport/dispatcher.h"
#include "server/transport/growing_pool.h"

namespace server {
namespace {

using namespace doors;

namespace net = boost::asio;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using IoError = boost::system::error_code;

/// How often the connections are looked at, at most; while newcomers wait for a place, more often.
constexpr auto kWatchInterval = std::chrono::milliseconds(250), kWatchIntervalWhenFull = std::chrono::milliseconds(20);
constexpr auto kPauseWhenExhausted = std::chrono::milliseconds(100);
/// The queue of connections that the kernel holds while the front accepts none.
constexpr int kAcceptQueue = 4096;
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

/// The path of a request's target, without its query and with its escapes decoded. A target in absolute form names
/// its scheme and host before its path, which the head's Host names as well.
std::string PathOf(std::string_view target) {
  if (const size_t scheme = target.find("://"); !target.starts_with('/') && scheme != target.npos) {
    const size_t path = target.find('/', scheme + 3);
    target = path == target.npos ? "/" : target.substr(path);
  }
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

/// How many bytes the bodies being read have announced: those with checked credentials in all, by client address and
/// by token, and those without in all and by client address. Only the front's thread uses it.
class BodyBudget {
 public:
  /// False, taking nothing, if any of the body's shares would hold more than it may.
  bool Take(Holder holder, const std::string& client, const std::string& token, size_t bytes) {
    const auto shares = SharesOf(holder, client, token);
    const bool fits = std::ranges::all_of(shares, [&](const Share& share) {
      const auto found = held.find(share.key);
      return (found == held.end() ? 0 : found->second) + bytes <= share.most;
    });
    if (fits) {
      for (const Share& share : shares) held[share.key] += bytes;
    }
    return fits;
  }
  void Give(Holder holder, const std::string& client, const std::string& token, size_t bytes) {
    for (const Share& share : SharesOf(holder, client, token)) {
      if ((held[share.key] -= bytes) == 0) held.erase(share.key);
    }
  }

 private:
  struct Share {
    std::string key;
    size_t most;
  };
  static std::vector<Share> SharesOf(Holder holder, const std::string& client, const std::string& token) {
    switch (holder) {
      case Holder::Stranger:
        return {{"strangers", kMostStrangersBodyBytes}, {"stranger " + client, kMostStrangersBodyBytesPerClient}};
      case Holder::Guest:
        return {{"guests", kMostGuestsBodyBytes},
                {"guest " + client, kMostBodyBytesPerClient},
                {"token " + token, kMostBodyBytesPerToken}};
      case Holder::Member: break;
    }
    return {{"signed in", kMostBodyBytes},
            {"client " + client, kMostBodyBytesPerClient},
            {"token " + token, kMostBodyBytesPerToken}};
  }

  std::map<std::string, size_t> held;
};

/// Nothing if the request's head says plainly where it ends and whom it is for: one Host and one Origin, and no
/// Transfer-Encoding but chunked last, and once, and then no Content-Length. Otherwise the status that refuses it,
/// before anything more is read, since a server or a proxy before it that read the head otherwise would take the body
/// for the next request.
std::optional<HttpStatus> FramingRefusal(const http::fields& fields) {
  if (fields.count(http::field::host) > 1 || fields.count(http::field::origin) > 1) return HttpStatus::BadRequest;
  const bool isEncoded = fields.count(http::field::transfer_encoding) > 0;
  if (isEncoded && fields.count(http::field::content_length) > 0) return HttpStatus::BadRequest;
  std::vector<std::string> codings;
  for (const auto& field : fields) {
    if (field.name() != http::field::transfer_encoding) continue;
    if (Split(std::string_view(field.value().data(), field.value().size())).empty()) codings.emplace_back();
    for (std::string coding : Split(std::string_view(field.value().data(), field.value().size()))) {
      coding = LowerCase(coding);
      const auto first = coding.find_first_not_of(" \t"), last = coding.find_last_not_of(" \t");
      codings.push_back(first == coding.npos ? "" : coding.substr(first, last + 1 - first));
    }
  }
  if (codings.empty()) return std::nullopt;
  constexpr std::array<std::string_view, 6> kKnownButNotTaken{"gzip",     "x-gzip",     "deflate",
                                                              "compress", "x-compress", "identity"};
  const bool isKnown = std::ranges::all_of(codings, [&](const std::string& coding) {
    return coding == "chunked" || std::ranges::find(kKnownButNotTaken, coding) != kKnownButNotTaken.end();
  });
  if (codings.back() != "chunked" || std::ranges::count(codings, "chunked") > 1 || !isKnown) {
    return HttpStatus::BadRequest;
  }
  if (codings.size() > 1) return HttpStatus::NotImplemented;
  return std::nullopt;
}

/// The login token of a gate's form, from its first bytes as the app sends them: `data=` and the envelope in Base64,
/// whose first fields are its kind and its token. Nothing while more bytes are needed, unless `isAll`; empty for a form
/// that holds none.
std::optional<std::string> TokenOfForm(std::string_view form, bool isAll) {
  const auto undecided = [&]() -> std::optional<std::string> {
    return isAll ? std::optional<std::string>("") : std::nullopt;
  };
  constexpr std::string_view kField = "data=";
  if (form.size() < kField.size()) return kField.starts_with(form) ? undecided() : "";
  if (!form.starts_with(kField)) return "";
  std::string text;
  for (size_t at = kField.size(); at < form.size() && form[at] != '&'; ++at) {
    if (form[at] != '%') {
      text += form[at];
      continue;
    }
    if (at + 2 >= form.size()) break;
    const std::string digits(form.substr(at + 1, 2));
    if (!std::isxdigit(digits[0]) || !std::isxdigit(digits[1])) return "";
    text += static_cast<char>(std::stoi(digits, nullptr, 16));
    at += 2;
  }
  const auto bytes = FromBase64(text.substr(0, text.size() / 4 * 4));
  if (!bytes) return "";
  // The kind, a number, and then the token, of some length.
  size_t at = 0;
  const auto number = [&]() -> std::optional<uint64_t> {
    uint64_t value = 0;
    for (int shift = 0; at < bytes->size() && shift < 64; shift += 7) {
      const auto byte = static_cast<uint8_t>((*bytes)[at++]);
      value |= uint64_t{byte & 0x7fu} << shift;
      if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  };
  constexpr char kKindTag = 0x08, kTokenTag = 0x12;
  if (bytes->empty()) return undecided();
  if ((*bytes)[at++] != kKindTag) return "";
  if (!number()) return undecided();
  if (at == bytes->size()) return undecided();
  if ((*bytes)[at++] != kTokenTag) return "";
  const auto length = number();
  if (!length || bytes->size() - at < *length) return undecided();
  return bytes->substr(at, *length);
}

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

namespace {

/// The gate's answer, and the user whom the request's token named, if any.
void AskGateFor(Dispatcher& dispatcher, const std::string& client, const std::string& form,
                std::function<void(WebReply, UserId)> answered) {
  if (form.size() > kMaxGateBody) return answered(Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH)), kNobody);
  auto request = ReadForm(form);
  if (!request) return answered(Envelope(FailureOf({}, ERROR_HTTP_PROTO_ERROR)), kNobody);
  dispatcher.Submit(Road::Gate, client, std::move(*request), [answered = std::move(answered)](auto answer) {
    if (!answer) return answered(WebReply(HttpStatus::Unavailable), kNobody);
    answered(Envelope(answer->reply), answer->user);
  });
}

}  // namespace

void AskGate(Dispatcher& dispatcher, const std::string& client, const std::string& form,
             std::function<void(WebReply)> answered) {
  AskGateFor(dispatcher, client, form,
             [answered = std::move(answered)](WebReply reply, UserId) { answered(std::move(reply)); });
}

WebReply AnswerGate(Dispatcher& dispatcher, const std::string& client, const std::string& form) {
  const auto promise = std::make_shared<std::promise<WebReply>>();
  AskGate(dispatcher, client, form, [promise](WebReply reply) { promise->set_value(std::move(reply)); });
  return promise->get_future().get();
}

namespace {

class Connection;

/// How far a connection has come with what its place is for, the least first: which makes way for a newcomer.
enum class Standing {
  /// Nothing of a request for longer than an app takes to send one whole.
  Nothing,
  /// A body that comes, or a page's answer that is read, slower than the least pace.
  Slow,
  /// A kept connection that has answered its client and waits for nothing of its next request.
  Idle,
  /// The same, of a signed-in user, which makes way only when no stranger's or guest's may.
  SignedInIdle,
};

/// What every connection shares: the server it answers for, the workers, the budget of bodies and the list of
/// connections, which only the front's thread uses.
struct Shared {
  Backend& backend;
  Dispatcher& dispatcher;
  net::io_context& context;
  const ServedHosts served;
  const DoorCaps caps;
  BodyBudget bodies;
  /// The open connections, the first accepted first, in all and by client address.
  std::list<Connection*> open;
  std::map<std::string, std::list<Connection*>> openOf;
  /// Of each client address's, those whose answer has said that they close, which it no longer keeps.
  std::map<std::string, size_t> leavingOf;
  /// Whether the front has stopped accepting, full of connections none of which may make way.
  bool isFull = false;
  /// Whether the front was full when it last looked for a place for a newcomer.
  bool isWanted = false;
  /// Asks the front to look at the connections by then: it wakes only when one of them is due.
  std::function<void(Clock::time_point)> watchBy;
  /// Tells the front that a connection has closed.
  std::function<void()> closed;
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
    ofClient = &shared.openOf[this->client];
    placeOfClient = ofClient->insert(ofClient->end(), this);
  }
  ~Connection() { Close(); }

  void Start() { ReadHead(); }

  const std::string& Client() const { return client; }

  /// How little it has done with its place, if it may close for a newcomer without losing what its client sent or is
  /// owed: the least progress first. A connection that has sent nothing for a second, or whose request has not come
  /// whole at the least pace, has made none; an answer that stalled is a page's, which may be asked for again; a kept
  /// connection idle for a second has answered its client already. One whose request is being answered, or that
  /// writes any other answer, never makes way; nor one younger than these times, which an app never takes.
  std::optional<Standing> StandingAt(Clock::time_point now) {
    switch (stage) {
      case Stage::Waiting:
        // Whether nothing of its next request waits unread is asked only of the one chosen, as a call of the system.
        // Sooner when its address holds more than an even share of a server that newcomers wait for.
        if (served > 0) {
          const auto idle = IsAboveEvenShare() ? kStalledHead : kPromptness;
          if (now - stageSince < idle || buffer.size() > 0) return std::nullopt;
          return isSignedIn ? Standing::SignedInIdle : Standing::Idle;
        }
        if (buffer.size() == 0 && (!head || !head->got_some())) {
          return now - stageSince >= kSilence ? std::optional(Standing::Nothing) : std::nullopt;
        }
        return now - requestSince >= kStalledHead ? std::optional(Standing::Nothing) : std::nullopt;
      case Stage::Head: return now - requestSince >= kStalledHead ? std::optional(Standing::Nothing) : std::nullopt;
      case Stage::Body:
        if (IsReadAsHead())
          return IsBehind(now, requestSince, kStalledHead) ? std::optional(Standing::Nothing) : std::nullopt;
        return IsBehind(now, stageSince, kPromptness) ? std::optional(Standing::Slow) : std::nullopt;
      case Stage::Writing:
        if (method != "GET" && method != "HEAD") return std::nullopt;
        return now - movedAt >= kPromptness ? std::optional(Standing::Slow) : std::nullopt;
      case Stage::Answering: return std::nullopt;
    }
    return std::nullopt;
  }

  /// Whether nothing has come of a next request that the front has not read yet.
  bool IsUnasked() { return stage != Stage::Waiting || served == 0 || Unread() == 0; }

  bool IsSignedIn() const { return isSignedIn; }

  /// Whether newcomers wait for a place and its address holds more than an even share of the server's. A signed-in
  /// user's connection never does: strangers who share the user's address make the share of the address theirs.
  bool IsAboveEvenShare() const {
    return !isSignedIn && shared.isWanted && KeptByClient() * shared.openOf.size() > shared.open.size();
  }

  /// The client's connections that may take its next requests: not those that close once they have answered.
  size_t KeptByClient() const {
    const auto leaving = shared.leavingOf.find(client);
    return ofClient->size() - (leaving == shared.leavingOf.end() ? 0 : leaving->second);
  }

  /// The client's connections, this one among them.
  size_t HeldByClient() const { return ofClient->size(); }

  /// Whether its address's strangers and guests keep more than the address's share, this one among them. A school's
  /// signed-in pupils behind one address are bound only by the server's share, so that a thousand of them keep their
  /// connections; the share of the address is its strangers'.
  bool IsBeyondShareOfClient() const {
    return !isSignedIn && KeptByClient() > shared.caps.connectionsPerClient &&
           KeptByStrangers(*ofClient) > shared.caps.connectionsPerClient;
  }

  /// Of the connections, those of strangers and guests that may take their next requests.
  static size_t KeptByStrangers(const std::list<Connection*>& connections) {
    return std::ranges::count_if(connections,
                                 [](const Connection* one) { return !one->isSignedIn && !one->isLeaving; });
  }

  /// When `Watch` has next to look at it.
  Clock::time_point DueAt() const {
    switch (stage) {
      case Stage::Waiting: return stageSince + (served > 0 ? kLongestIdle : kLongestHeadTime);
      case Stage::Head: return stageSince + kLongestHeadTime;
      case Stage::Body:
        return IsReadAsHead() ? requestSince + kLongestHeadTime
                              : std::min(stageSince + LongestBodyTime(), windowStart + kRateWindow);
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
        if ((IsReadAsHead() && now - requestSince > kLongestHeadTime) ||
            (!IsReadAsHead() && (now - stageSince > LongestBodyTime() || IsTooSlow(now)))) {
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
    ofClient->erase(placeOfClient);
    if (ofClient->empty()) shared.openOf.erase(client);
    if (isLeaving && --shared.leavingOf[client] == 0) shared.leavingOf.erase(client);
    shared.closed();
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

  /// Whether less has moved since `since` than the least pace would have moved after the `allowance`.
  bool IsBehind(Clock::time_point now, Clock::time_point since, Clock::duration allowance) const {
    const auto paced = std::chrono::duration_cast<std::chrono::milliseconds>(now - since - allowance).count();
    return paced >= 0 && static_cast<int64_t>(moved) * 1000 < static_cast<int64_t>(kLeastBytesASecond) * paced + 1;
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

  /// The bytes that the socket holds and the front has not read.
  int Unread() {
    int unread = 0;
    if (ioctl(socket.native_handle(), FIONREAD, &unread) != 0) unread = 0;
    return unread;
  }

  /// A small body, or the first bytes of a gate's longer body, are read in the head's time and hold no share.
  bool IsReadAsHead() const { return isSmallBody || isPeeking; }

  std::chrono::seconds LongestBodyTime() const {
    return kLongestHeadTime + std::chrono::seconds(bodyBytes / kLeastWholeBodyPace);
  }

  void Moved(size_t count) {
    moved += count;
    if (count > 0) movedAt = Clock::now();
  }

  /// The first request, head and small body, is timed from the connection's start, a kept connection's next from its
  /// first byte, however its bytes trickle.
  void ReadHead() {
    Enter(Stage::Waiting);
    requestSince = stageSince;
    if (served > 0 && buffer.size() == 0) {
      return socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](IoError error) {
        if (self->isClosed || self->stage != Stage::Waiting) return;
        if (error) return self->Close();
        self->Enter(Stage::Head);
        self->requestSince = self->stageSince;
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
      // An empty line before a request is passed over, as a client may send one after a body.
      if (error && self->SkipsEmptyLines()) return self->ReadHeadBytes();
      if (error) return self->Refuse(HttpStatus::BadRequest);
      self->OnHead();
    });
  }

  /// Whether the unread bytes begin with line ends that no request has followed yet, which are dropped. Only so many
  /// as could come before one request.
  bool SkipsEmptyLines() {
    const auto bytes = std::string_view(static_cast<const char*>(buffer.data().data()), buffer.size());
    const size_t ends = std::min(bytes.find_first_not_of("\r\n"), bytes.size());
    if (ends == 0 || ends > 4 || std::exchange(hasSkippedLines, true)) return false;
    buffer.consume(ends);
    return true;
  }

  void OnHead() {
    hasSkippedLines = false;
    const auto& message = head->get();
    if (const auto refusal = FramingRefusal(message)) return Refuse(*refusal);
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
    if (isGet) return ReadBody(kMostSmallBody, Holder::Stranger);
    if (IsGate(path)) return ReadBody(kMaxGateBody, Holder::Stranger);

    // What the headers carry is checked first, so that nobody without the right to send a body has it read.
    Enter(Stage::Answering);
    shared.pool.Enqueue([self = shared_from_this(), headers = request] {
      auto admission = self->shared.backend.Admit(self->method, self->path, headers);
      net::post(self->shared.context, [self, admission = std::move(admission)] {
        if (self->isClosed) return;
        if (!admission) return self->Refuse(HttpStatus::NotFound);
        if (const auto* refusal = std::get_if<WebReply>(&*admission)) return self->Refuse(*refusal);
        const auto [mostBytes, holder] = std::get<Admission>(*admission);
        self->isSignedIn = holder == Holder::Member;
        self->ReadBody(mostBytes, holder);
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

  /// Reads a body of at most `limit` bytes, which holds a share of the signed-in users' if its headers' credentials
  /// were checked. A gate's longer body first shows its envelope's token, and holds that token's share if the token
  /// names a user; without one, it is too long.
  void ReadBody(size_t limit, Holder holder) {
    const auto announced = head->content_length();
    if (announced && *announced > limit) return RefuseTooLarge();
    body.emplace(std::move(*head));
    head.reset();
    body->body_limit(limit);
    if (body->is_done()) return Answer();
    isSmallBody = announced && *announced <= kMostSmallBody;
    isPeeking = !isSmallBody && IsGate(path);
    bodyLimit = announced.value_or(limit);
    isAnnounced = announced.has_value();
    if (!isSmallBody && !isPeeking && !TakeShare(holder, holder == Holder::Stranger ? "" : TokenOf())) return;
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

  /// False, having refused the body, if its share of the bodies being read is full.
  bool TakeShare(Holder holder, std::string token) {
    bodyHolder = holder;
    bodyToken = std::move(token);
    bodyBytes = bodyLimit;
    if (shared.bodies.Take(bodyHolder, client, bodyToken, bodyBytes)) return true;
    bodyBytes = 0;
    Refuse(HttpStatus::Unavailable);
    return false;
  }

  void ReadBodyBytes() {
    http::async_read_some(socket, buffer, *body, [self = shared_from_this()](IoError error, size_t count) {
      if (self->isClosed || self->stage != Stage::Body) return;
      self->Moved(count);
      if (error == http::error::body_limit) return self->RefuseTooLarge();
      // A body cut short is no request, not even of what came: one read as a head is goes with its connection.
      if (error && self->IsReadAsHead()) return self->Close();
      if (error) return self->Refuse(HttpStatus::Timeout);
      if (self->isPeeking) return self->Peek();
      // A body sent in chunks is as long as a small one at most, unless its share was taken.
      if (self->isSmallBody && self->body->get().body().size() > kMostSmallBody) return self->RefuseTooLarge();
      if (!self->body->is_done()) return self->ReadBodyBytes();
      self->Answer();
    });
  }

  /// With the first bytes of a gate's longer body: reads on once its token is known to name a user.
  void Peek() {
    const std::string& form = body->get().body();
    const auto token = TokenOfForm(form, body->is_done() || form.size() >= kTokenPrefix);
    if (!token) return ReadBodyBytes();
    isPeeking = false;
    // Without a token, a body in chunks goes on as a small one; one announced longer is refused.
    if (token->empty() && (isAnnounced || form.size() > kMostSmallBody)) return RefuseTooLarge();
    if (token->empty()) isSmallBody = true;
    // What has come whole holds nothing more; the gate checks its token as it answers.
    if (body->is_done()) return Answer();
    if (token->empty()) return ReadBodyBytes();
    Enter(Stage::Answering);
    shared.pool.Enqueue([self = shared_from_this(), token = *token] {
      const Holder holder = self->shared.backend.HolderOf(token);
      net::post(self->shared.context, [self, holder, token] {
        if (self->isClosed) return;
        if (holder == Holder::Stranger) return self->RefuseTooLarge();
        self->isSignedIn = holder == Holder::Member;
        if (!self->TakeShare(holder, "token " + token)) return;
        self->Enter(Stage::Body);
        self->ReadBodyBytes();
      });
    });
  }

  void RefuseTooLarge() {
    if (IsGate(path)) return Refuse(Envelope(FailureOf({}, ERROR_HTTP_PROTO_LENGTH)));
    Refuse(HttpStatus::TooLarge);
  }

  void Answer() {
    request.body = std::move(body->get().body());
    body.reset();
    // Its share is of the bodies being read: this one has come, and the client's next may come as it is answered.
    ReleaseBody();
    // Strangers beyond their address's share keep fewer connections: the answer says that it closes, so that no next
    // request is sent on a connection about to make way; and so do those of an address that holds more than an even
    // share of a server that newcomers wait for. The others' kept connections stay, so that their next requests do
    // not wait with newcomers. Those already leaving count no more, so that answers in flight together close only
    // what is beyond the share.
    if (IsAboveEvenShare() || IsBeyondShareOfClient()) keepAlive = false;
    if (!keepAlive && !std::exchange(isLeaving, true)) ++shared.leavingOf[client];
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
      if (IsGate(self->path)) {
        return AskGateFor(self->shared.dispatcher, self->client, self->request.body,
                          [self, answered](WebReply reply, UserId user) {
                            self->Name(user);
                            answered(std::move(reply));
                          });
      }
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
    // A refusal says what it is, so that whoever reads it, a person too, sees why.
    if (reply.status >= HttpStatus::BadRequest && reply.body.empty() && !reply.shared) {
      const auto reason = http::obsolete_reason(static_cast<http::status>(reply.status));
      reply.body = std::string(reason.data(), reason.size()) + "\n";
    }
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
    // A refusal for want of room says when to come again.
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}{}{}\r\n",
                       static_cast<int>(status), std::string_view(reason.data(), reason.size()), type, length, more,
                       status == http::status::service_unavailable ? "Retry-After: 1\r\n" : "",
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

  /// On a worker, with the user whom a gate request's token named: whether the connection is a signed-in user's is
  /// asked only when the user changes. A connection carries one request at a time, so one worker at a time asks.
  void Name(UserId user) {
    if (user == kNobody || std::exchange(named, user) == user) return;
    isSignedIn = shared.dispatcher.HolderOf(user) == Holder::Member;
  }

  void ReleaseBody() {
    if (bodyBytes > 0) shared.bodies.Give(bodyHolder, client, bodyToken, std::exchange(bodyBytes, 0));
  }

  Shared& shared;
  tcp::socket socket;
  const std::string client;
  std::list<Connection*>::iterator place, placeOfClient;
  /// The client's list of the open connections, which lives as long as one of them.
  std::list<Connection*>* ofClient;
  boost::beast::flat_buffer buffer;
  bool isClosed = false;
  /// Whether its answer says that it closes, which its address's kept connections count.
  bool isLeaving = false;
  Stage stage = Stage::Waiting;
  Clock::time_point stageSince, movedAt, windowStart;
  /// When the request being read began: its head and a small body are whole within the head's time of it.
  Clock::time_point requestSince;
  size_t moved = 0;
  int64_t takenAtWindowStart = 0;
  /// The requests answered so far.
  int served = 0;
  /// Whether the credentials of its last request that carried any were checked as a signed-in user's, not a guest's:
  /// its place is kept before every stranger's and guest's. Set by a worker, read by the front.
  std::atomic<bool> isSignedIn = false;
  /// The user whom its last gate request named, which only the worker that answers it reads.
  UserId named = kNobody;

  // The request being read or answered.
  std::optional<http::request_parser<http::empty_body>> head;
  std::optional<http::request_parser<http::string_body>> body;
  WebRequest request;
  std::string method, path, range;
  bool keepAlive = false, isSmallBody = false, isPeeking = false, isAnnounced = false, hasSkippedLines = false;
  Holder bodyHolder = Holder::Stranger;
  std::string bodyToken;
  /// What the body announced, else the most that its route takes; and what of the bodies' budget it holds.
  size_t bodyLimit = 0, bodyBytes = 0;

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
               .served = ServedHosts(host, acceptor.local_endpoint().port()),
               .caps = Caps()},
        watch(context),
        pause(context) {
    shared.watchBy = [this](Clock::time_point due) { WatchBy(due); };
    shared.closed = [this] {
      // A place has come free for those that the kernel queues.
      if (!shared.isFull) return;
      shared.isFull = false;
      net::post(context, [this] { Accept(); });
    };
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
      tcp::acceptor acceptor(context);
      const tcp::endpoint at{net::ip::make_address_v4(host), static_cast<uint16_t>(port)};
      acceptor.open(at.protocol());
      acceptor.set_option(tcp::acceptor::reuse_address(true));
      acceptor.bind(at);
      acceptor.listen(kAcceptQueue);
      return acceptor;
    } catch (const std::exception&) {
      throw std::runtime_error(fmt::format("cannot listen on {}:{}", host, port));
    }
  }

  /// Accepts the next connection while there is room for it, or a connection that may make way; otherwise newcomers
  /// wait in the kernel's queue, with what they send, until a connection closes or may make way.
  void Accept() {
    if (!acceptor.is_open() || shared.isFull) return;
    shared.isWanted = shared.open.size() >= shared.caps.connections;
    if (shared.isWanted && !WayFor(nullptr, Clock::now())) {
      shared.isFull = true;
      return WatchBy(Clock::now());
    }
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

  /// Beyond the share of a client's strangers, one of their connections makes way, and beyond the server's one of the
  /// client that holds the most, or anyone's. With none that may, the newcomer comes in all the same: at the server's
  /// share the front stopped accepting until one could, so that it is one of a few beyond, which the reserve covers.
  bool MakeRoomFor(const std::string& client) {
    const auto now = Clock::now();
    const auto held = shared.openOf.find(client);
    const size_t share = shared.caps.connectionsPerClient;
    if (held != shared.openOf.end() && held->second.size() >= share &&
        Connection::KeptByStrangers(held->second) >= share) {
      if (Connection* way = WayFor(&client, now)) MakeWay(*way);
    }
    if (shared.open.size() >= shared.caps.connections) {
      if (Connection* way = WayFor(nullptr, now)) MakeWay(*way);
    }
    return true;
  }

  /// The connection that makes way for a newcomer, if one may: a signed-in user's only once nobody else's has been
  /// able to for a while, so that strangers who open connection after connection, none yet old enough to make way,
  /// do not push out an app that waits between a game's steps.
  Connection* WayFor(const std::string* client, Clock::time_point now) {
    Connection* way = WayMaker(client, now);
    if (!way || !way->IsSignedIn()) {
      signedInWaySince.reset();
      return way;
    }
    if (!signedInWaySince) signedInWaySince = now;
    return now - *signedInWaySince >= kSignedInPatience ? way : nullptr;
  }

  void MakeWay(Connection& way) {
    if (way.IsSignedIn()) signedInWaySince.reset();
    way.Close();
  }

  /// Of the client's strangers' connections, or else of anyone's, the one that has made the least progress, of the
  /// clients that hold the most the first accepted: with none that has made nothing of its place, the least progressed
  /// of the client that holds the most, before anyone else's. A signed-in user's idle connection comes after every
  /// other that may make way, whoever holds it, and never makes way for a newcomer of its own address beyond its share,
  /// which is its strangers', so that the pupils of a school do not push each other out in turn.
  Connection* WayMaker(const std::string* client, Clock::time_point now) {
    const auto least = [now](const std::list<Connection*>& connections,
                             bool ofStrangers = false) -> std::pair<Connection*, Standing> {
      std::pair<Connection*, Standing> found{nullptr, Standing::Idle};
      for (Connection* one : connections) {
        if (ofStrangers && one->IsSignedIn()) continue;
        const auto standing = one->StandingAt(now);
        if (!standing || (found.first && *standing >= found.second &&
                          (*standing > found.second || one->HeldByClient() <= found.first->HeldByClient()))) {
          continue;
        }
        if (!one->IsUnasked()) continue;
        found = {one, *standing};
        // The first accepted of those that have made nothing: none made less.
        if (found.second == Standing::Nothing) break;
      }
      return found;
    };
    if (client) {
      const auto held = shared.openOf.find(*client);
      return held == shared.openOf.end() ? nullptr : least(held->second, true).first;
    }
    const auto most = std::ranges::max_element(shared.openOf, {}, [](const auto& held) { return held.second.size(); });
    if (most == shared.openOf.end()) return nullptr;
    const auto ofMost = least(most->second);
    if (ofMost.first && ofMost.second == Standing::Nothing) return ofMost.first;
    const auto ofAnyone = least(shared.open);
    return ofAnyone.first && (!ofMost.first || ofAnyone.second < ofMost.second) ? ofAnyone.first : ofMost.first;
  }

  /// Looks at the connections when the first of them is due, and no sooner than an interval from now, so that an
  /// idle server, or one whose connections only wait to be used again, sleeps.
  void WatchBy(Clock::time_point due) {
    if (due == Clock::time_point::max()) return;
    due = std::max(due, Clock::now() + (shared.isFull ? kWatchIntervalWhenFull : kWatchInterval));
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
      // A connection may have come to make way for those queued.
      if (shared.isFull) {
        shared.isFull = false;
        Accept();
      }
      if (next != Clock::time_point::max()) WatchBy(next);
    });
  }

  net::io_context context;
  tcp::acceptor acceptor;
  Shared shared;
  net::steady_timer watch, pause;
  bool isWatching = false;
  /// Since when only signed-in users' connections could make way for a newcomer.
  std::optional<Clock::time_point> signedInWaySince;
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
