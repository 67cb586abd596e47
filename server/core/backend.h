#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "server/core/domain.h"

namespace server {

/// The answer to a request, and the user whom its token named.
struct Answer {
  Msg_S2C reply;
  UserId user = kNobody;
};

/// Who sends a request, as far as the shares that protect signed-in users go: a guest, whose account names no person,
/// holds no more of them than a stranger does.
enum class Holder { Stranger, Guest, Member };

/// A body that a route will read.
struct Admission {
  size_t mostBytes = 0;
  /// Whom the credentials that its headers carry named, checked before a byte of the body was read.
  Holder holder = Holder::Stranger;
};

/// The common result that refuses a request.
Msg_S2C FailureOf(const Msg_C2S& request, ErrorCode code, const std::string& params = "");

/// The server without its sockets: the domains over one database. Any thread may call it.
class Backend {
 public:
  using PushSink = std::function<void(UserId, const Msg_S2C&)>;

  Backend(Options options, PushSink push);

  /// Never throws: a refusal or a fault becomes a common result.
  /// The client is the address that the request came from.
  Answer Handle(const Msg_C2S& request, const std::string& client);
  /// Nothing if no domain serves the path.
  std::optional<WebReply> Serve(const std::string& method, const std::string& path, WebRequest request);
  /// Before its body is read: the most bytes that the route takes, and whether its headers' credentials were checked,
  /// or its answer to the headers alone. Nothing if no domain serves the path.
  std::optional<std::variant<Admission, WebReply>> Admit(const std::string& method, const std::string& path,
                                                         WebRequest headers);
  /// Whom a login token names now, without renewing it: the front asks before it reads a longer body.
  Holder HolderOf(const std::string& token);
  /// What kind of holder a user is.
  Holder HolderOf(UserId user);
  /// Runs the work as one transaction, and then sends its pushes.
  void Transact(const std::function<void(Call&)>& work);
  /// The same, beside other calls if the work only reads; otherwise, or if that is not known, as `Transact` does.
  /// `wrote` says whether the work changed something the last time, and is updated.
  void ReadOrTransact(const std::function<void(Call&)>& work, std::atomic<bool>& wrote);

  /// What the writer and the idle readers have run so far, with how SQLite means to run it.
  std::map<std::string, std::vector<std::string>> PlansOfKept();
  std::map<std::string, StatementWork> WorkOfKept();

  const ObjectStore& Store() const { return world.store; }
  /// How many writes wait for the writer, the one it is doing left out.
  size_t WritesWaiting();
  Time Now() const;
  void AdvanceClock(Time amount) { clockOffset += amount; }

 private:
  const Domain::Route* RouteOf(const std::string& method, const std::string& path) const;

  void Add(const Domain& domain);
  void Migrate(const Domain& domain);
  void ReportFault(std::string_view about, const std::exception& fault) const;
  static void ReportTrouble(std::string_view about, const StorageTrouble& trouble);

  World world;
  PushSink push;
  struct Entry {
    Domain::Handler handler;
    /// Whether its last call changed something, so that the next goes to the writer at once.
    std::atomic<bool> wrote = false;
  };

  struct PendingWrite;
  /// Runs the work on the writer's connection, on the writer's thread, after the writes asked before it. Returns
  /// whether it changed anything.
  bool Write(const std::function<void(Call&)>& work);
  /// The writer's thread: takes the writes that wait and commits them together.
  void WriteInTurn(std::stop_token stop);
  void WriteTogether(const std::vector<PendingWrite*>& batch);
  /// Answers the first of the writes, which answer the rest.
  static void AnswerAll(const std::vector<PendingWrite*>& writes);
  /// Runs the work on a reading connection of its own, beside other calls, as a transaction that sees the database
  /// as it stood at its start. Throws `NeedsWriter` at whatever the work would change.
  void Read(const std::function<void(Call&)>& work, Time now);
  /// The same on a reader that is lent already.
  void ReadOn(Database& reader, const std::function<void(Call&)>& work, Time now);
  /// A connection that only reads, while it is lent.
  std::unique_ptr<Database> LendReader();
  /// What the first calls would wait for, made on a thread of its own at the first call: see `Domain::Ready`.
  void StartReadying();
  void ReadyForFirstCalls(std::stop_token stop);
  void TakeBack(std::unique_ptr<Database> reader);

  std::map<ProtoId, Entry> handlers;
  std::vector<void (*)(Call&)> readies;
  UserId (*userOfToken)(Call&, const std::string& token) = nullptr;
  bool (*isGuest)(Call&, UserId) = nullptr;
  std::vector<Domain::Route> routes;
  std::atomic<Time> clockOffset = 0;
  std::mutex readersLock;
  std::condition_variable readerReturned;
  std::vector<std::unique_ptr<Database>> idleReaders;
  /// Lent or idle.
  size_t readersOpened = 0;
  std::mutex writesLock;
  std::condition_variable_any writesWaiting;
  std::deque<PendingWrite*> writes;
  /// Last, so that they stop before what they use is gone.
  std::once_flag readyingStarted;
  std::jthread writer, readying;
};

}  // namespace server
