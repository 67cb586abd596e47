#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/core/options.h"
#include "server/membership/payment_outcome.h"
#include "server/system/service_state.h"

namespace protocol {
class Msg_C2S;
class Msg_S2C;
}  // namespace protocol

namespace server {

class Call;
struct StatementWork;

/// The local server: gate, status address, socket and object store, as docs/server.md describes them.
/// One thread at a time may control it. Message ids are the numbers of `protocol::ProtoId`.
class Server {
 public:
  /// Opens the database and brings it up to date. Nothing listens until `Start`.
  explicit Server(Options options);
  ~Server();

  /// Throws if a port is taken. Starting a running server, or stopping a stopped one, does nothing.
  void Start();
  void Stop();
  bool IsRunning() const;

  /// "http://127.0.0.1:port", once started. Below it are /gate/app/post, /status/server/status and /store/.
  std::string Url() const;
  /// "127.0.0.1:port", once started.
  std::string SocketHost() const;

  /// Moves the server's time away from its clock, from which it runs on.
  void AdvanceClock(std::chrono::milliseconds amount);
  int64_t Now() const;

  /// Pushes to everyone who is signed in. A user's pushes wait until a frame on a socket names that user.
  void Push(const protocol::Msg_S2C& message);
  /// Puts an official message into every user's message centre, and pushes it.
  void Announce(const std::string& title, const std::string& text);
  /// Ends every login, as if its token had run out.
  void ExpireTokens();

  /// Requests of this id wait, unhandled, until it is released.
  void Hold(int messageId);
  /// Requests of this id are refused with a `protocol::ErrorCode` or, for 0, with the HTTP status 503, until released.
  void Fail(int messageId, int errorCode = 0);
  void Release(int messageId);
  /// How many requests of the gate are waiting because of `Hold`.
  int HeldCount() const;
  /// How many requests of this id have arrived, on either road.
  int ReceivedCount(int messageId) const;
  /// How many writes wait for the one being done.
  size_t WritesWaiting() const;
  /// Keeps the gate's requests, as they arrived, from now until they are taken.
  void RecordGate();
  std::vector<protocol::Msg_C2S> TakeRecordedGate();
  /// How many frames have been handed to sockets; a client that has read fewer has some on the way.
  int SentFrameCount() const;

  /// With a notice, the status address says that the service is down.
  void SetMaintenance(std::optional<std::string> notice);
  void SetAppRelease(AppRelease release);

  /// Ends an open order, and grants its product if paid. Returns whether the order now has that outcome.
  /// Over HTTP: POST /pay/ORDER-ID/paid, /cancelled or /failed; GET /pay/ORDER-ID describes the order.
  bool SettleOrder(const std::string& orderId, PaymentOutcome outcome);

  /// Runs an operator's task, named by the first word, on the other words, and returns what it says it did.
  /// Throws `std::invalid_argument` for an unknown task or one that refused.
  std::string Operate(const std::vector<std::string>& words);
  /// What each task is called and takes, a line each.
  static std::vector<std::string> OperatorTasks();

  /// Runs the work as a handler is run: as one transaction, followed by its pushes.
  void Transact(const std::function<void(Call&)>& work);
  /// What every connection has run so far, with how SQLite means to run it (see `Database::PlansOfKept`).
  std::map<std::string, std::vector<std::string>> PlansOfKept();
  /// What every connection has done for each statement so far, summed (see `Database::WorkOfKept`).
  std::map<std::string, StatementWork> WorkOfKept();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts;
};

}  // namespace server
