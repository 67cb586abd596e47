#include "server/core/backend.h"

#include <fmt/format.h>
#include <pthread.h>

#include <array>

#include "net/protocol/protobuf_serilizer.h"
#include "server/core/stored_today.h"
#include "server/core/waiting.h"

namespace server {
namespace {

/// Writes that wait for the writer are committed together, this many at most.
constexpr size_t kMostWritesTogether = 64;

/// Reading connections are opened as calls need them, up to one a core: more would not read faster, and each parses
/// the whole schema when it is first used and keeps a cache of its own.
size_t MostReaders() { return std::max<size_t>(4, std::thread::hardware_concurrency()); }
/// A launch of the app asks this many things side by side: so many readers are readied at the first call.
constexpr size_t kReadersReadied = 6;

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

/// What signs in: a guest's device id opens the guest's account.
bool IsSecret(const std::string& name) {
  return name == "token" || name == "tokenCode" || name == "code" || name == "md5Password" || name == "machineCode";
}

void ClearSecrets(Message& message) {
  const auto& values = *message.GetReflection();
  std::vector<const FieldDescriptor*> present;
  values.ListFields(message, &present);
  for (const FieldDescriptor* field : present) {
    if (IsSecret(field->name()) && field->is_required() && field->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
      values.SetString(&message, field, "");  // Blank, so that the echo stays whole.
    } else if (IsSecret(field->name())) {
      values.ClearField(&message, field);
    } else if (field->message_type() && !field->is_repeated()) {
      ClearSecrets(*values.MutableMessage(&message, field));
    }
  }
}

/// A request that lacks a required field is refused before it can change anything.
void RequireComplete(const Msg_C2S& request) {
  if (!request.IsInitialized()) throw Refusal(ERROR_PROTO_PARAM_NOT_ENOUGH, request.InitializationErrorString());
}

/// A peer may rely on every required field of a reply. The check build refuses to send one that lacks any, so that
/// every test and journey checks each reply that it causes.
void CheckComplete([[maybe_unused]] const google::protobuf::Message& reply) {
#ifdef VELORIN_SANITIZED
  const std::string missing = ProtobufSerilizer::MissingRequired(reply);
  if (!missing.empty()) throw std::logic_error(reply.GetTypeName() + " lacks " + missing);
#endif
}

/// A request that lacks a required field is not echoed, or the reply would lack it too.
void Echo(const Msg_C2S& request, CommonResult_S2C& result) {
  result.set_protoid(request.protoid());
  if (!request.IsInitialized()) return;
  *result.mutable_c2s() = request;
  ClearSecrets(*result.mutable_c2s());
}

}  // namespace

Msg_S2C FailureOf(const Msg_C2S& request, ErrorCode code, const std::string& params) {
  CommonResult_S2C result;
  result.set_success(false);
  result.set_errorcode(code);
  result.set_params(params);
  Echo(request, result);
  return ReplyOf(result);
}

Backend::Backend(Options options, PushSink push) : world(std::move(options)), push(std::move(push)) {
  // Domains migrate in the order of their names, so a migration may fill a table that names users before the users'
  // own domain has made its table, on a new database.
  world.db.RunScript("PRAGMA foreign_keys = OFF");
  Transaction transaction(world.db);
  world.db.RunScript(
      "CREATE TABLE IF NOT EXISTS migrations (domain TEXT, number INTEGER, PRIMARY KEY (domain, number))");
  for (const Domain& domain : AllDomains()) {
    Migrate(domain);
    Add(domain);
  }
  if (!userOfToken) throw std::logic_error("no domain says whom a token names");
  transaction.Commit();
  world.db.RunScript("PRAGMA foreign_keys = ON");
  writer = std::jthread([this](std::stop_token stop) { WriteInTurn(stop); });
}

void Backend::StartReadying() {
  std::call_once(readyingStarted,
                 [this] { readying = std::jthread([this](std::stop_token stop) { ReadyForFirstCalls(stop); }); });
}

void Backend::Add(const Domain& domain) {
  for (const auto& handler : domain.handlers) {
    if (!handlers.try_emplace(handler.id, handler).second) {
      throw std::logic_error(fmt::format("{} is the second to handle {}", domain.name, ProtoId_Name(handler.id)));
    }
  }
  if (domain.identifies) {
    if (userOfToken) throw std::logic_error(domain.name + " is the second to say whom a token names");
    userOfToken = domain.identifies;
    isGuest = domain.tellsGuests;
  }
  for (const auto& listener : domain.listeners) world.listeners.emplace(listener.event, listener.notify);
  readies.insert(readies.end(), domain.readies.begin(), domain.readies.end());
  routes.insert(routes.end(), domain.routes.begin(), domain.routes.end());
}

void Backend::Migrate(const Domain& domain) {
  int expected = 0;
  for (const auto& [number, script] : domain.migrations) {
    if (number != ++expected) throw std::logic_error(fmt::format("{} lacks migration {}", domain.name, expected));
    // Asked first, so that a database that is up to date is only read, as it must be on a full disk.
    if (world.db.Exists("SELECT 1 FROM migrations WHERE domain = ? AND number = ?", domain.name, number)) continue;
    world.db.Run("INSERT INTO migrations VALUES (?, ?)", domain.name, number);
    world.db.RunScript(script);
  }
}

Answer Backend::Handle(const Msg_C2S& request, const std::string& client) {
  StartReadying();
  const auto found = handlers.find(request.protoid());
  if (found == handlers.end()) return {FailureOf(request, ERROR_HTTP_PROTO_ERROR)};
  Entry& entry = found->second;
  const Domain::Handler& handler = entry.handler;

  Answer answer;
  try {
    RequireComplete(request);
    const Domain::Peek peek = [&](const std::function<void(Call&)>& work) {
      Transact([&](Call& call) {
        call.client = client;
        work(call);
      });
    };
    if (handler.ahead) handler.ahead(peek, request);
    Domain::ReplyBody body;
    std::vector<Call::ReplyRead> replyReads;
    Time now = 0;
    UserId user = kNobody;
    bool writesFailed = false;
    const auto work = [&](Call& call) {
      call.token = request.token();
      call.client = client;
      call.writesFailed = writesFailed;
      answer.user = call.user = userOfToken(call, call.token);
      Require(call.user != kNobody || handler.access == Access::Everyone, ERROR_LOGIN_TOKEN_EXPIRED);
      body = handler.answer(call, request);
      replyReads = std::move(call.replyReads);
      now = call.now;
      user = call.user;  // A login's, once it has signed in.
    };
    try {
      ReadOrTransact(work, entry.wrote);
    } catch (const StorageTrouble& trouble) {
      if (handler.withoutRoom != WithoutRoom::Reads) throw;
      ReportTrouble(ProtoId_Name(request.protoid()), trouble);
      // Its writes failed, as they do on a disk that filled while the server ran: it reads its way in.
      writesFailed = true;
      try {
        Read(work, Now());
      } catch (const NeedsWriter&) {
        throw Refusal(ERROR_STORAGE_FULL);
      }
    }
    // Once committed, and no longer on the writer's time.
    if (!replyReads.empty()) {
      Read(
          [&](Call& call) {
            call.token = request.token();
            call.client = client;
            call.user = user;
            for (const Call::ReplyRead& read : replyReads) read(call, *body);
          },
          now);
    }
    CheckComplete(*body);
    // An envelope costs more than most handlers, so other calls do not wait for it.
    answer.reply = ReplyOf(*body);
    if (answer.reply.has_commonresult()) {
      answer.reply.mutable_commonresult()->set_success(true);
      Echo(request, *answer.reply.mutable_commonresult());
    }
  } catch (const Refusal& refusal) {
    answer.reply = FailureOf(request, refusal.code, refusal.what());
  } catch (const StorageTrouble& trouble) {
    ReportTrouble(ProtoId_Name(request.protoid()), trouble);
    answer.reply = FailureOf(request, ERROR_STORAGE_FULL);
  } catch (const std::exception& fault) {
    ReportFault(ProtoId_Name(request.protoid()), fault);
    answer.reply = FailureOf(request, ERROR_NORMAL);
  }
  return answer;
}

const Domain::Route* Backend::RouteOf(const std::string& method, const std::string& path) const {
  const auto route = std::ranges::find_if(routes, [&](const Domain::Route& route) {
    return route.method == method && (route.path.ends_with('/') ? path.starts_with(route.path) : path == route.path);
  });
  return route == routes.end() ? nullptr : &*route;
}

std::optional<std::variant<Admission, WebReply>> Backend::Admit(const std::string& method, const std::string& path,
                                                                WebRequest headers) {
  const Domain::Route* route = RouteOf(method, path);
  if (!route) return std::nullopt;
  if (!route->body.admit) return Admission{.mostBytes = route->body.mostBytes};
  headers.rest = path.substr(route->path.size());
  HttpStatus status = HttpStatus::ServerFault;
  UserId admitted = kNobody;
  try {
    Transact([&](Call& call) {
      call.client = headers.client;
      status = route->body.admit(call, headers);
      admitted = call.user;
    });
  } catch (const StorageTrouble& trouble) {
    ReportTrouble(route->path, trouble);
  } catch (const std::exception& fault) {
    ReportFault(route->path, fault);
  }
  if (status != HttpStatus::Ok) return WebReply(status);
  // A route that admits says whom it admitted; one that does not is taken for a guest's.
  return Admission{.mostBytes = route->body.mostBytes,
                   .holder = admitted == kNobody ? Holder::Guest : HolderOf(admitted)};
}

Holder Backend::HolderOf(const std::string& token) {
  Holder holder = Holder::Stranger;
  try {
    Read(
        [&](Call& call) {
          const UserId user = userOfToken(call, token);
          holder = user == kNobody ? Holder::Stranger : isGuest(call, user) ? Holder::Guest : Holder::Member;
        },
        Now());
  } catch (const std::exception& fault) {
    ReportFault("a token's check", fault);
  }
  return holder;
}

Holder Backend::HolderOf(UserId user) {
  Holder holder = Holder::Guest;
  try {
    Read([&](Call& call) { holder = isGuest(call, user) ? Holder::Guest : Holder::Member; }, Now());
  } catch (const std::exception& fault) {
    ReportFault("a user's check", fault);
  }
  return holder;
}

std::optional<WebReply> Backend::Serve(const std::string& method, const std::string& path, WebRequest request) {
  StartReadying();
  const Domain::Route* route = RouteOf(method, path);
  if (!route) return std::nullopt;

  request.rest = path.substr(route->path.size());
  std::optional<WebReply> reply;
  try {
    if (route->body.check) {
      if (auto refusal = route->body.check(request)) return refusal;
    }
    Transact([&](Call& call) {
      call.client = request.client;
      reply = route->answer(call, request);
    });
  } catch (const OverQuota&) {
    reply = HttpStatus::TooManyRequests;
  } catch (const Refusal&) {
    reply = HttpStatus::BadRequest;
  } catch (const StorageTrouble& trouble) {
    ReportTrouble(route->path, trouble);
    reply = HttpStatus::InsufficientStorage;
  } catch (const std::exception& fault) {
    ReportFault(route->path, fault);
    reply = HttpStatus::ServerFault;
  }
  return reply;
}

void Backend::Transact(const std::function<void(Call&)>& work) { Write(work); }

/// A write that waits for its turn, and then for its commit. It sleeps until it is answered: a semaphore would spin
/// and yield first, which a few hundred waiting writes make a load of their own.
struct Backend::PendingWrite {
  /// Under the lock, so that the waiting thread cannot return and end the write while it is told.
  void Answer() {
    const std::lock_guard lock(mutex);
    isAnswered = true;
    answered.notify_one();
  }

  const std::function<void(Call&)>& work;
  bool changed = false;
  std::exception_ptr failure;
  std::mutex mutex;
  std::condition_variable answered;
  bool isAnswered = false;
  /// The writes committed with this one that its thread answers once it is answered itself, so that the writer
  /// wakes only the first of a commit's and goes on to the next.
  std::array<PendingWrite*, 2> answersNext{};
};

bool Backend::Write(const std::function<void(Call&)>& work) {
  PendingWrite write{work};
  {
    const std::lock_guard lock(writesLock);
    writes.push_back(&write);
  }
  writesWaiting.notify_one();
  {
    const WaitingForOthers waiting;
    std::unique_lock lock(write.mutex);
    write.answered.wait(lock, [&] { return write.isAnswered; });
  }
  for (PendingWrite* next : write.answersNext) {
    if (next) next->Answer();
  }
  if (write.failure) std::rethrow_exception(write.failure);
  return write.changed;
}

size_t Backend::WritesWaiting() {
  const std::lock_guard lock(writesLock);
  return writes.size();
}

void Backend::WriteInTurn(std::stop_token stop) {
  pthread_setname_np(pthread_self(), "server writer");
  std::vector<PendingWrite*> batch;
  for (;;) {
    {
      std::unique_lock lock(writesLock);
      // What is asked before the server stops is written.
      writesWaiting.wait(lock, stop, [this] { return !writes.empty(); });
      if (writes.empty()) return;
      const size_t count = std::min(writes.size(), kMostWritesTogether);
      batch.assign(writes.begin(), writes.begin() + static_cast<ptrdiff_t>(count));
      writes.erase(writes.begin(), writes.begin() + static_cast<ptrdiff_t>(count));
    }
    WriteTogether(batch);
    world.db.FoldLogIfTooLong();
  }
}

// Each write is a savepoint of one transaction, which is committed once for them all: a commit costs more than most
// writes, and the writes that wait for it are answered together. A write that fails undoes only its own changes,
// unless SQLite undid the whole transaction (a full disk, say), which fails the writes done before it in it too.
// Each write is answered once: as it fails, or after the commit. Its failure is handed over only once this thread
// has left the handler that caught it and holds it no more, since the answered thread rethrows it.
void Backend::WriteTogether(const std::vector<PendingWrite*>& batch) {
  size_t next = 0;
  while (next < batch.size()) {
    const size_t first = next;
    std::vector<PendingWrite*> written;
    std::vector<std::pair<UserId, Msg_S2C>> pushes;
    std::vector<std::function<void()>> kept;
    std::exception_ptr undone;
    try {
      Transaction transaction(world.db);
      while (next < batch.size() && world.db.IsInTransaction()) {
        PendingWrite& write = *batch[next++];
        const int64_t changesBefore = world.db.TotalChanges();
        try {
          world.db.Run("SAVEPOINT write");
          const int64_t bytesBefore = world.db.Bytes();
          Call call(world, Now());
          write.work(call);
          call.End();
          // What a request stores counts in its account's and its address's day; the server's own work in nobody's.
          if (const int64_t stored = world.db.Bytes() - bytesBefore - call.storedUnderOwnQuota;
              stored > 0 && !call.client.empty()) {
            call.Memory<StoredToday>().Charge(world.db, call.user, call.client, stored, call.today);
          }
          world.db.Run("RELEASE write");
          write.changed = world.db.TotalChanges() != changesBefore;
          std::ranges::move(call.pushes, std::back_inserter(pushes));
          std::ranges::move(call.kept, std::back_inserter(kept));
          written.push_back(&write);
        } catch (...) {
          write.failure = std::current_exception();
        }
        if (write.failure) {
          write.Answer();
          if (world.db.IsInTransaction()) world.db.RunScript("ROLLBACK TO write; RELEASE write");
        }
      }
      if (!world.db.IsInTransaction()) throw StorageTrouble("undone with a write that failed");
      transaction.Commit();
    } catch (...) {
      undone = std::current_exception();
    }
    if (undone) {
      if (next == first) written.push_back(batch[next++]);
      for (PendingWrite* write : written) write->failure = undone;
      undone = nullptr;
      for (PendingWrite* write : written) write->Answer();
      continue;
    }
    for (const auto& work : kept) work();
    for (const auto& [receiver, message] : pushes) push(receiver, message);
    AnswerAll(written);
  }
}

// Each answers the two that follow it in a tree, so that the last of 64 is woken after six others.
void Backend::AnswerAll(const std::vector<PendingWrite*>& writes) {
  for (size_t i = 0; i < writes.size(); ++i) {
    for (size_t child = 0; child < 2; ++child) {
      const size_t next = 2 * i + 1 + child;
      writes[i]->answersNext[child] = next < writes.size() ? writes[next] : nullptr;
    }
  }
  if (!writes.empty()) writes.front()->Answer();
}

void Backend::Read(const std::function<void(Call&)>& work, Time now) {
  std::unique_ptr<Database> reader = LendReader();
  try {
    ReadOn(*reader, work, now);
  } catch (...) {
    TakeBack(std::move(reader));
    throw;
  }
  TakeBack(std::move(reader));
}

void Backend::ReadOn(Database& reader, const std::function<void(Call&)>& work, Time now) {
  Call call(world, reader, now);
  Transaction transaction(reader);
  work(call);
  call.End();
  transaction.Commit();
}

// A reader parses the whole schema at its first statement, and every call looks up its token first; the first call
// to use what a domain keeps from the tables would make it. Each is done here once, beside the first calls of a
// launch, rather than in several of them at once, as the app asks for many things side by side.
void Backend::ReadyForFirstCalls(std::stop_token stop) {
  pthread_setname_np(pthread_self(), "server readying");
  std::vector<std::unique_ptr<Database>> readers;
  try {
    // Held until all are open, as a reader given back would be lent again.
    while (readers.size() < std::min(kReadersReadied, MostReaders() - 1) && !stop.stop_requested()) {
      readers.push_back(LendReader());
      ReadOn(*readers.back(), [this](Call& call) { userOfToken(call, ""); }, Now());
    }
    while (readers.size() > 1) {
      TakeBack(std::move(readers.back()));
      readers.pop_back();
    }
    for (const auto ready : readies) {
      if (stop.stop_requested() || readers.empty()) break;
      ReadOn(*readers.front(), ready, Now());
    }
  } catch (const std::exception& fault) {
    ReportFault("readying", fault);
  }
  for (std::unique_ptr<Database>& reader : readers) TakeBack(std::move(reader));
}

void Backend::ReadOrTransact(const std::function<void(Call&)>& work, std::atomic<bool>& wrote) {
  if (!wrote) {
    try {
      Read(work, Now());
      return;
    } catch (const NeedsWriter&) {
    }
  }
  wrote = Write(work);
}

std::map<std::string, std::vector<std::string>> Backend::PlansOfKept() {
  std::map<std::string, std::vector<std::string>> plans;
  Transact([&](Call& call) { plans = call.db.PlansOfKept(); });
  const std::lock_guard lock(readersLock);
  for (const auto& reader : idleReaders) plans.merge(reader->PlansOfKept());
  return plans;
}

std::map<std::string, StatementWork> Backend::WorkOfKept() {
  std::map<std::string, StatementWork> work;
  const auto add = [&](const Database& db) {
    for (const auto& [text, done] : db.WorkOfKept()) {
      work[text].runs += done.runs;
      work[text].steps += done.steps;
    }
  };
  Transact([&](Call& call) { add(call.db); });
  const std::lock_guard lock(readersLock);
  for (const auto& reader : idleReaders) add(*reader);
  return work;
}

std::unique_ptr<Database> Backend::LendReader() {
  std::unique_lock lock(readersLock);
  readerReturned.wait(lock, [this] { return !idleReaders.empty() || readersOpened < MostReaders(); });
  if (!idleReaders.empty()) {
    std::unique_ptr<Database> reader = std::move(idleReaders.back());
    idleReaders.pop_back();
    return reader;
  }
  ++readersOpened;
  lock.unlock();
  try {
    return std::make_unique<Database>(world.db.File(), Database::Role::Reader);
  } catch (...) {
    lock.lock();
    --readersOpened;
    readerReturned.notify_one();
    throw;
  }
}

void Backend::TakeBack(std::unique_ptr<Database> reader) {
  {
    const std::lock_guard lock(readersLock);
    idleReaders.push_back(std::move(reader));
  }
  readerReturned.notify_one();
}

Time Backend::Now() const {
  if (world.options.clock) return world.options.clock() + clockOffset;
  return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1) + clockOffset;
}

void Backend::ReportFault(std::string_view about, const std::exception& fault) const {
  const std::string line = fmt::format("server: {}: {}", about, fault.what());
  if (world.options.onFault) {
    world.options.onFault(line);
  } else {
    fmt::print(stderr, "{}\n", line);
  }
}

// The operator is told, but the code is not at fault: the request failed, and its caller hears so.
void Backend::ReportTrouble(std::string_view about, const StorageTrouble& trouble) {
  fmt::print(stderr, "server: {}: {}\n", about, trouble.what());
}

}  // namespace server
