/*
 * Runs the server as one object: it opens the two listening fronts, publishes their addresses to
 * the handlers, and passes each control call on to the backend, dispatcher or router that does the
 * work. `Start` listens first, then writes the addresses into the shared world in a transaction,
 * and only then opens the dispatcher; `Stop` undoes this from the dispatcher outwards. Whatever
 * reads or changes the server's data goes through `Transact`, so it runs as a handler's work does.
 * Ports that were picked rather than asked for are kept in the data folder for the next launch.
 */
#include "server/server.h"

#include <fstream>

#include "server/account/tokens.h"
#include "server/core/domain.h"
#include "server/membership/orders.h"
#include "server/messages/message_centre.h"
#include "server/system/service_state.h"
#include "server/transport/dispatcher.h"
#include "server/transport/http_front.h"
#include "server/transport/push_router.h"
#include "server/transport/socket_front.h"

namespace server {

namespace {

/// Where a server whose ports were picked keeps them, so that the links that it gave out still lead to it.
std::filesystem::path PortsFile(const std::filesystem::path& dataFolder) { return dataFolder / "ports"; }

/// The HTTP port and the socket port of the last launch on that data, or none.
std::pair<int, int> KeptPorts(const std::filesystem::path& dataFolder) {
  std::ifstream file(PortsFile(dataFolder));
  int http = 0, socket = 0;
  // Both ports count or neither does: a missing file, text that is no number, or "50123 0" all
  // give {0, 0}, which `Listen` takes as nothing kept.
  if (!(file >> http >> socket) || http <= 0 || http > 65535 || socket <= 0 || socket > 65535) return {0, 0};
  return {http, socket};
}

}  // namespace

struct Server::Parts {
  // Members are initialised in the order of their declaration, so the ones copied from `options`
  // must stay declared above `backend`, which moves it away.
  explicit Parts(Options options)
      : host(options.host),
        httpPort(options.httpPort),
        socketPort(options.socketPort),
        keepsPorts(options.httpPort == 0 && options.socketPort == 0),
        dataFolder(options.dataFolder),
        backend(std::move(options), std::bind_front(&PushRouter::Push, &router)) {}

  /// Listens on the ports asked for, else on those of the last launch, else on any: a port that is busy makes way for
  /// another, which is said.
  void Listen(Server& server) {
    // After a first launch the ports hold real numbers, so a restart of the same object skips this
    // and asks for exactly those again; if one is busy then, `Start` throws.
    if (keepsPorts && httpPort == 0 && socketPort == 0) {
      const auto [keptHttp, keptSocket] = KeptPorts(dataFolder);
      try {
        // A failure in here leaves both ports at 0, because `ListenOn` assigns them only once both
        // fronts exist; the call below then asks for any.
        if (keptHttp != 0) return ListenOn(server, keptHttp, keptSocket);
      } catch (const std::exception& busy) {
        fmt::print(
            stderr,
            "velorin-server: the ports of the last launch, {} and {}, are busy ({}); taking others, so the links "
            "given out before lead nowhere\n",
            keptHttp, keptSocket, busy.what());
      }
    }
    ListenOn(server, httpPort, socketPort);
  }

  void ListenOn(Server& server, int http, int socketAt) {
    // Both fronts are built into locals first: if the second throws, the first is closed again and
    // the members stay as they were, so `IsRunning` remains false.
    auto opened = std::make_unique<SocketFront>(dispatcher, router, [&server] { return server.Now(); }, host, socketAt);
    auto front = std::make_unique<HttpFront>(backend, dispatcher, host, http);
    socket = std::move(opened);
    this->http = std::move(front);
    // Where 0 was asked for, the port really taken replaces it, for `Url` and `SocketHost` to
    // name.
    httpPort = this->http->Port();
    socketPort = socket->Port();
    if (keepsPorts) KeepPorts();
  }

  /// Replaced whole, and only when they changed: a full disk leaves the last ones as they were.
  void KeepPorts() const {
    if (KeptPorts(dataFolder) == std::pair(httpPort, socketPort)) return;
    const std::filesystem::path file = PortsFile(dataFolder), writing = file.string() + ".new";
    std::ofstream out(writing);
    out << httpPort << ' ' << socketPort << '\n';
    // Closed before the check, since a full disk may show only when the buffered text is flushed.
    out.close();
    if (!out) return;
    // A failed rename throws nothing: the server already listens, and only the next launch would
    // miss the ports.
    std::error_code ignored;
    std::filesystem::rename(writing, file, ignored);
  }

  std::string host;
  int httpPort;
  int socketPort;
  // True only if both ports were given as 0. With 8080 and 0, the file is neither read nor
  // written.
  bool keepsPorts;
  std::filesystem::path dataFolder;
  // Declared before `backend`, which is given a pointer to it, and so destroyed after it.
  PushRouter router;
  Backend backend;
  Dispatcher dispatcher{backend};
  // The fronts come last, so that they are destroyed before the dispatcher, backend and router
  // they were built on.
  std::unique_ptr<SocketFront> socket;
  std::unique_ptr<HttpFront> http;
};

Server::Server(Options options) : parts(std::make_unique<Parts>(std::move(options))) {}

Server::~Server() { Stop(); }

void Server::Start() {
  if (IsRunning()) return;
  parts->Listen(*this);
  parts->backend.Transact([this](Call& call) {
    call.world.url = Url();
    call.world.socketHost = SocketHost();
  });
  parts->dispatcher.SetOpen(true);
}

void Server::Stop() {
  parts->dispatcher.SetOpen(false);
  parts->http.reset();
  parts->socket.reset();
}

// `ListenOn` sets this pointer after the socket front and `Stop` clears it, so it stands for both.
bool Server::IsRunning() const { return parts->http != nullptr; }

std::string Server::Url() const { return fmt::format("http://{}:{}", parts->host, parts->httpPort); }

std::string Server::SocketHost() const { return fmt::format("{}:{}", parts->host, parts->socketPort); }

void Server::AdvanceClock(std::chrono::milliseconds amount) { parts->backend.AdvanceClock(amount.count()); }

int64_t Server::Now() const { return parts->backend.Now(); }

void Server::Push(const Msg_S2C& message) {
  Transact([&](Call& call) {
    for (const UserId user : SignedInUsers(call)) call.pushes.emplace_back(user, message);
  });
}

void Server::Announce(const std::string& title, const std::string& text) {
  Transact([&](Call& call) { AnnounceToAll(call, title, text); });
}

void Server::ExpireTokens() { Transact(RevokeAllTokens); }

void Server::Hold(int messageId) { parts->dispatcher.Hold(messageId); }

void Server::Fail(int messageId, int errorCode) {
  // Checked before the cast, so an undeclared number throws and leaves the dispatcher unchanged.
  if (!ErrorCode_IsValid(errorCode)) throw std::invalid_argument(fmt::format("{} is no error code", errorCode));
  parts->dispatcher.Fail(messageId, static_cast<ErrorCode>(errorCode));
}

void Server::Release(int messageId) { parts->dispatcher.Release(messageId); }

int Server::HeldCount() const { return parts->dispatcher.HeldAtGate(); }

int Server::ReceivedCount(int messageId) const { return parts->dispatcher.ReceivedCount(messageId); }
size_t Server::WritesWaiting() const { return parts->backend.WritesWaiting(); }

void Server::RecordGate() { parts->dispatcher.Record(); }

std::vector<protocol::Msg_C2S> Server::TakeRecordedGate() { return parts->dispatcher.Recorded(); }

int Server::SentFrameCount() const { return parts->router.SentCount(); }

void Server::SetMaintenance(std::optional<std::string> notice) {
  Transact([&](Call& call) {
    // The whole notice is replaced, so an empty optional clears the one set before.
    call.Change<ServiceState>([&](ServiceState& state) { state.maintenanceNotice = std::move(notice); });
  });
}

void Server::SetAppRelease(AppRelease release) {
  Transact(
      [&](Call& call) { call.Change<ServiceState>([&](ServiceState& state) { state.release = std::move(release); }); });
}

bool Server::SettleOrder(const std::string& orderId, PaymentOutcome outcome) {
  // The work returns nothing, so its answer is carried out through the captured variable.
  bool hasOutcome = false;
  Transact([&](Call& call) { hasOutcome = EndOrder(call, orderId, outcome); });
  return hasOutcome;
}

std::string Server::Operate(const std::vector<std::string>& words) {
  if (words.empty()) throw std::invalid_argument("which task?");
  for (const Domain& domain : AllDomains()) {
    for (const Domain::Task& task : domain.tasks) {
      if (task.name != words[0]) continue;
      std::string said;
      try {
        // The words after the name become the arguments: "approve-referral" alone passes an empty
        // list, which that task takes as everyone who waits.
        Transact([&](Call& call) { said = task.run(call, {words.begin() + 1, words.end()}); });
      } catch (const Refusal& refusal) {
        // Only a `Refusal` is turned into `std::invalid_argument`, with the task's name in front;
        // other exceptions pass through as they are.
        throw std::invalid_argument(fmt::format("{}: {}", task.name, refusal.what()));
      }
      return said;
    }
  }
  throw std::invalid_argument("there is no task " + words[0]);
}

std::vector<std::string> Server::OperatorTasks() {
  std::vector<std::string> lines;
  for (const Domain& domain : AllDomains())
    for (const Domain::Task& task : domain.tasks) lines.push_back(fmt::format("{} {}", task.name, task.usage));
  return lines;
}

void Server::Transact(const std::function<void(Call&)>& work) { parts->backend.Transact(work); }

std::map<std::string, std::vector<std::string>> Server::PlansOfKept() { return parts->backend.PlansOfKept(); }

std::map<std::string, StatementWork> Server::WorkOfKept() { return parts->backend.WorkOfKept(); }

}  // namespace server
