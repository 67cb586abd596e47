#pragma once

#include "server/core/call.h"

namespace server {

/// A plain HTTP request to a route.
struct WebRequest {
  /// What follows the route's path.
  std::string rest;
  /// By their names in lower case.
  std::map<std::string, std::string> headers;
  std::string body;
  /// The address that it came from.
  std::string client;
  /// What the route's check made of the body beside the writer, for the answer to keep in its place.
  std::vector<std::string> made;

  std::string Header(const std::string& name) const { return headers.contains(name) ? headers.at(name) : ""; }
};

enum class HttpStatus {
  Ok = 200,
  BadRequest = 400,
  Forbidden = 403,
  NotFound = 404,
  Timeout = 408,
  Conflict = 409,
  TooLarge = 413,
  UnsupportedType = 415,
  BadRange = 416,
  Misdirected = 421,
  TooManyRequests = 429,
  ServerFault = 500,
  NotImplemented = 501,
  Unavailable = 503,
  /// The disk is full or cannot be written.
  InsufficientStorage = 507,
};

/// A route's answer. What the route wrote is committed whatever the status.
struct WebReply {
  WebReply(HttpStatus status) : status(status) {}
  WebReply(std::string body, std::string type) : body(std::move(body)), type(std::move(type)) {}
  /// Bytes that every answer that sends them shares, in place of `body`, so that many readers at once hold them once.
  WebReply(std::shared_ptr<const std::string> shared, std::string type)
      : type(std::move(type)), shared(std::move(shared)) {}
  static WebReply Of(const Json& json) { return {json.dump(), "application/json"}; }

  HttpStatus status = HttpStatus::Ok;
  std::string body;
  std::string type = "text/plain";
  std::shared_ptr<const std::string> shared;
};

enum class Access { SignedIn, Everyone };
/// What becomes of a request whose writes fail, as on a full disk: refused, or answered as far as it reads (run again
/// beside the writer, with `Call::IsWithoutRoom`, it must then write nothing).
enum class WithoutRoom { Refused, Reads };

/// What a route takes for a body. Its check runs on the headers alone, before a byte of the body is read.
struct BodyRule {
  size_t mostBytes = 64 << 10;
  /// `HttpStatus::Ok` to read the body; any other is the answer.
  HttpStatus (*admit)(Call&, const WebRequest& headers) = nullptr;
  /// Costly work on the body once it is read, done beside the writer rather than in its turn, so that no other call
  /// waits for it, and what it makes of the body (`WebRequest::made`). Nothing to answer it; else the answer, a
  /// refusal whose body says why.
  std::optional<WebReply> (*check)(WebRequest& request) = nullptr;
};

/// One subject of the server: its tables, the requests that it answers and the events that it follows.
/// See docs/server.md for a whole one.
class Domain {
 public:
  using ReplyBody = std::unique_ptr<google::protobuf::Message>;

  struct Migration {
    int number;
    Sql script;
  };
  /// Runs work under the server's lock, as a call of its own.
  using Peek = std::function<void(const std::function<void(Call&)>&)>;
  struct Handler {
    ProtoId id;
    Access access;
    WithoutRoom withoutRoom;
    std::function<ReplyBody(Call&, const Msg_C2S&)> answer;
    /// Costly work done before `answer`, outside the lock that every call waits for.
    std::function<void(const Peek&, const Msg_C2S&)> ahead;
  };
  struct Route {
    std::string method;
    std::string path;
    WebReply (*answer)(Call&, const WebRequest&);
    BodyRule body;
  };
  struct Listener {
    std::type_index event;
    std::function<void(Call&, const void*)> notify;
  };
  struct Task {
    std::string name;
    /// The arguments that it takes, as a help text shows them.
    std::string usage;
    /// Answers with a line that says what was done. Throwing `Refusal` undoes it.
    std::string (*run)(Call&, const std::vector<std::string>& arguments);
  };

  /// Each script runs once for a database, in order from 1. Never change one that has been released: add the next.
  /// A column that names a user is declared `REFERENCES users ON DELETE CASCADE`, so its rows go with the account.
  void Migrate(int number, Sql script) { migrations.push_back({number, script}); }

  /// Answers the request whose body the function takes. It returns the kind's reply or, for a kind without one,
  /// nothing (or a `CommonResult_S2C` with `params`). A request that came without a body has an empty one.
  template <class Reply, class Body>
  void Handle(Reply (*handler)(Call&, const Body&), Access access = Access::SignedIn,
              WithoutRoom withoutRoom = WithoutRoom::Refused) {
    using Answer = std::conditional_t<std::is_void_v<Reply>, CommonResult_S2C, Reply>;
    AddHandler(Body(), Answer(), access, withoutRoom, [handler](Call& call, const google::protobuf::Message& body) {
      if constexpr (std::is_void_v<Reply>) {
        handler(call, static_cast<const Body&>(body));
        return std::make_unique<Answer>();
      } else {
        return std::make_unique<Answer>(handler(call, static_cast<const Body&>(body)));
      }
    });
  }

  /// Before the handler of the body that the function takes, and outside the lock that every call waits for, does
  /// work that would keep all other calls waiting; `peek` reads what it needs. The handler must be right whether or
  /// not that work was done, and when what it read has changed since.
  template <class Body>
  void Ahead(void (*ahead)(const Peek& peek, const Body&)) {
    AddAhead(Body(), [ahead](const Peek& peek, const google::protobuf::Message& body) {
      ahead(peek, static_cast<const Body&>(body));
    });
  }

  /// Follows the event that the function takes.
  template <class Event>
  void On(void (*listener)(Call&, const Event&)) {
    listeners.push_back({typeid(Event), [listener](Call& call, const void* event) {
                           listener(call, *static_cast<const Event*>(event));
                         }});
  }

  /// Answers plain HTTP for this path or, if it ends in a slash, for everything below it. Nobody is signed in.
  void Serve(std::string method, std::string path, WebReply (*answer)(Call&, const WebRequest&), BodyRule body = {}) {
    routes.push_back({std::move(method), std::move(path), answer, body});
  }

  /// Says whom a request's token names, `kNobody` for none, and whether a user is a guest, whose account names no
  /// person. One domain does, for every handler.
  void Identify(UserId (*identify)(Call&, const std::string& token), bool (*isGuest)(Call&, UserId)) {
    identifies = identify;
    tellsGuests = isGuest;
  }

  /// Makes, as the server starts and on a thread of its own, what the domain's calls would otherwise make at their
  /// first use, such as what it keeps in memory from the tables, so that no first call waits for it. It only reads.
  void Ready(void (*ready)(Call&)) { readies.push_back(ready); }

  /// Offers an operator's task: `velorin-server --data DIR NAME ARGUMENTS…`, or the driver's `server NAME …`.
  void Offer(std::string taskName, std::string usage,
             std::string (*run)(Call&, const std::vector<std::string>& arguments)) {
    tasks.push_back({std::move(taskName), std::move(usage), run});
  }

  std::string name;
  std::vector<Migration> migrations;
  std::vector<Handler> handlers;
  std::vector<Route> routes;
  std::vector<Listener> listeners;
  std::vector<Task> tasks;
  std::vector<void (*)(Call&)> readies;
  UserId (*identifies)(Call&, const std::string& token) = nullptr;
  bool (*tellsGuests)(Call&, UserId) = nullptr;

 private:
  void AddHandler(const google::protobuf::Message& body, const google::protobuf::Message& reply, Access access,
                  WithoutRoom withoutRoom, std::function<ReplyBody(Call&, const google::protobuf::Message&)> answer);
  void AddAhead(const google::protobuf::Message& body,
                std::function<void(const Peek&, const google::protobuf::Message&)> ahead);
};

/// A constant of this type adds a domain to every server. Its name keys its migrations, so it must stay.
struct DomainEntry {
  DomainEntry(const char* name, void (*describe)(Domain&));
};

/// In the order of their names, which is also the order in which they hear of an event.
std::vector<Domain> AllDomains();

}  // namespace server
