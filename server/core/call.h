#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <typeindex>

#include "net/protocol/protocol.h"
#include "server/core/calendar.h"
#include "server/core/content.h"
#include "server/core/database.h"
#include "server/core/options.h"

namespace server {

// Nearly every line of a domain names a message.
using namespace protocol;

/// A row of the table `users`. Ids are never used again.
using UserId = int64_t;
constexpr UserId kNobody = 0;

class Call;

/// Thrown by a handler to answer with a failure and undo whatever it had written.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(ErrorCode code, const std::string& params = "") : std::runtime_error(params), code(code) {}
  ErrorCode code;
};

/// Refuses the request unless the condition holds.
inline void Require(bool condition, ErrorCode code = ERRPR_PARAM_ERROR) {
  if (!condition) throw Refusal(code);
}

/// Everything that outlasts a call.
struct World {
  explicit World(Options options);

  Options options;
  Database db;
  Tables tables;
  ObjectStore store;
  std::string url;
  std::string socketHost;
  std::multimap<std::type_index, std::function<void(Call&, const void* event)>> listeners;
  std::map<std::type_index, std::any> memory;
  std::mutex memoryLock;
};

/// One transaction: who asks and when, and the way to everything a handler may use. Calls that change something run
/// one at a time, on the writer's connection; a call that only reads may run beside them and beside other readers, on
/// a connection of its own. Whatever a reading call would change makes it throw `NeedsWriter`, and it is run again
/// by the writer.
class Call {
 public:
  Call(World& world, Time now) : Call(world, world.db, now) {}
  Call(World& world, Database& db, Time now);

  /// Sends a `…_S2C` body to the user's sockets, once this call has been committed.
  void Push(UserId receiver, const google::protobuf::Message& body);
  /// Does what must follow only a kept write, such as a message sent out or what memory keeps of it, on the writer's
  /// thread once this call has been committed; nothing if it is undone.
  void OnceKept(std::function<void()> work) {
    if (IsReading()) throw NeedsWriter();
    kept.push_back(std::move(work));
  }

  /// Calls every listener of this kind of event (see events.h), in this transaction.
  template <class Event>
  void Notify(const Event& event) {
    const auto [first, last] = world.listeners.equal_range(typeid(Event));
    for (auto listener = first; listener != last; ++listener) listener->second(*this, &event);
  }

  /// The server's one `T`, kept in memory and not rolled back. Made on first use, from the tables if it takes them;
  /// what is made from the tables is never changed, and only that is open to a reading call.
  template <class T>
  T& Memory() {
    if constexpr (!std::is_constructible_v<T, Tables&>) {
      if (IsReading()) throw NeedsWriter();
    }
    const std::lock_guard lock(world.memoryLock);
    std::any& slot = world.memory[typeid(T)];
    if (slot.has_value()) return std::any_cast<T&>(slot);
    if constexpr (std::is_constructible_v<T, Tables&>) {
      return slot.emplace<T>(tables);
    } else {
      return slot.emplace<T>();
    }
  }

  /// The server's one `T` that guards itself, each of its calls under a lock of its own, which a reading call may use
  /// too: for what every call counts, as the misses of a client. Made on first use, and not rolled back.
  template <class T>
  T& Guarded() {
    const std::lock_guard lock(world.memoryLock);
    std::any& slot = world.memory[typeid(Guarding<T>)];
    if (!slot.has_value()) slot.emplace<Guarding<T>>();
    return *std::any_cast<Guarding<T>&>(slot).value;
  }

  /// A copy of the server's one `T`, which a reading call may take too: for what changes seldom and is read whole,
  /// as the operator's word on the service. It is changed by `Change` alone, and not rolled back.
  template <class T>
  T Copy() {
    const std::lock_guard lock(world.memoryLock);
    const std::any& slot = world.memory[typeid(Shared<T>)];
    return slot.has_value() ? std::any_cast<const Shared<T>&>(slot).value : T();
  }

  template <class T, class Changing>
  void Change(Changing&& change) {
    if (IsReading()) throw NeedsWriter();
    const std::lock_guard lock(world.memoryLock);
    std::any& slot = world.memory[typeid(Shared<T>)];
    if (!slot.has_value()) slot.emplace<Shared<T>>();
    std::forward<Changing>(change)(std::any_cast<Shared<T>&>(slot).value);
  }

  /// Runs the work in this transaction once the handler is done, however many times the call asks for it: a
  /// reckoning that several events ask for is done once, on all that they changed.
  void AtEnd(void (*work)(Call&));
  /// Runs what `AtEnd` has been asked for since. The server calls it after the handler.
  void End();
  /// What this call's events leave for its `AtEnd` work to read: one `T` a call, made on first use.
  template <class T>
  T& ForTheEnd() {
    std::any& slot = forTheEnd[typeid(T)];
    return slot.has_value() ? std::any_cast<T&>(slot) : slot.emplace<T>();
  }

  using ReplyRead = std::function<void(Call&, google::protobuf::Message& reply)>;
  /// Reads what the reply shows once this call has been committed, on a reading connection and beside other calls,
  /// so that the writer holds only the writes: the reply then shows what was committed, which may include writes of
  /// others committed with this one. `Reply` is the handler's reply; the read must only read.
  template <class Reply>
  void ReadForReply(void (*read)(Call&, Reply&)) {
    ReadForReplyBy<Reply>(read);
  }
  /// The same, by a read that holds what the handler found, as the rows that it wrote.
  template <class Reply, std::invocable<Call&, Reply&> Read>
  void ReadForReplyBy(Read read) {
    replyReads.push_back([read = std::move(read)](Call& call, google::protobuf::Message& reply) {
      read(call, dynamic_cast<Reply&>(reply));
    });
  }

  /// Only reads, beside the writer.
  bool IsReading() const { return &db != &world.db; }
  /// Whether writes fail, as on a full disk: the database was opened without room, or this call is run again to
  /// read its way in after its writes failed.
  bool IsWithoutRoom() const { return writesFailed || db.IsReadOnly(); }

  /// The address of a path in the object store. The empty text and whole addresses stay as they are.
  std::string AddressOf(const std::string& path) const;
  /// What to keep of an address: its path if it is in the object store, whose port may be another tomorrow.
  std::string PathOf(const std::string& address) const;

  World& world;
  Database& db;
  Tables& tables;
  const Time now;
  const Day today;
  /// From the token. `kNobody` only where a handler is open to everyone.
  UserId user = kNobody;
  std::string token;
  /// The address that the request came from, so that one client cannot spend what is everyone's; empty for the
  /// server's own work.
  std::string client;
  /// Set by the server as it runs a call again after its writes failed.
  bool writesFailed = false;
  /// The bytes that this call stores under a quota of their own, as a picture or a book sent from a computer, which
  /// the day's quota of every stored byte does not count again.
  int64_t storedUnderOwnQuota = 0;
  std::vector<std::pair<UserId, Msg_S2C>> pushes;
  std::vector<std::function<void()>> kept;
  std::vector<ReplyRead> replyReads;

 private:
  /// Kept apart from what `Memory` keeps of the same type.
  template <class T>
  struct Shared {
    T value;
  };
  /// Held by a pointer, as what guards itself holds a mutex, which does not move.
  template <class T>
  struct Guarding {
    std::shared_ptr<T> value = std::make_shared<T>();
  };

  std::vector<void (*)(Call&)> atEnd;
  std::map<std::type_index, std::any> forTheEnd;
};

}  // namespace server
