#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/signal.h"

using HttpHeaders = std::map<std::string, std::string>;

struct HttpResponse {
  bool Succeeded() const { return error.empty() && status >= 200 && status < 400; }
  /// Why it did not succeed, for the log.
  std::string Failure() const { return error.empty() ? "HTTP " + std::to_string(status) : error; }

  /// 0 when no answer came.
  int status = 0;
  /// The names are in lower case.
  HttpHeaders headers;
  std::string body;
  /// What went wrong on the way: no connection, a time-out, a cut-off body.
  std::string error;
};

/// Only http and https addresses are fetched, and certificates are verified.
struct HttpRequest {
  std::string url;
  std::string method = "GET";
  HttpHeaders headers;
  std::string body;
  /// For the whole transfer; with 0, it fails only when it stalls.
  double timeoutSeconds = 0;
  /// Takes the body piece by piece in place of `HttpResponse::body`, on the network's thread. The response has its
  /// status and headers by then. Returning false ends the transfer with an error.
  std::function<bool(const HttpResponse& head, std::string_view piece)> onData;
};

/// A request on its way. A routine can await it: `auto transfer = Http::Send(request); co_await transfer;`
class HttpTransfer {
 public:
  struct State;
  HttpTransfer() = default;
  explicit HttpTransfer(std::shared_ptr<State> state) : state(std::move(state)) {}

  bool IsOver() const;
  /// Throws until it is over.
  const HttpResponse& Response() const;
  int64_t ReceivedBytes() const;
  /// From 0 to 1; 0 while the length is unknown.
  float Progress() const;
  /// Ends it with an error. Safe on an empty handle.
  void Cancel() const;

 private:
  std::shared_ptr<State> state;
};

/// The HTTP client. The main thread never waits for it, and the virtual clock always does.
namespace Http {

/// Loads the network library on a thread of its own, for a program whose first request comes soon: that request then
/// need not wait for it. Without it, the first request loads it.
void Prepare();

/// `onDone` runs in a later frame. The request goes through even if the callback's owner is gone by then.
HttpTransfer Send(HttpRequest request, Callback<const HttpResponse&> onDone = {});

}  // namespace Http
