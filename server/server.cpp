#include "server/server.h"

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

struct Server::Parts {
  explicit Parts(Options options)
      : host(options.host),
        httpPort(options.httpPort),
        socketPort(options.socketPort),
        backend(std::move(options), std::bind_front(&PushRouter::Push, &router)) {}

  std::string host;
  int httpPort;
  int socketPort;
  PushRouter router;
  Backend backend;
  Dispatcher dispatcher{backend};
  std::unique_ptr<SocketFront> socket;
  std::unique_ptr<HttpFront> http;
};

Server::Server(Options options) : parts(std::make_unique<Parts>(std::move(options))) {}

Server::~Server() { Stop(); }

void Server::Start() {
  if (IsRunning()) return;
  auto socket = std::make_unique<SocketFront>(
      parts->dispatcher, parts->router, [this] { return Now(); }, parts->host, parts->socketPort);
  parts->http = std::make_unique<HttpFront>(parts->backend, parts->dispatcher, parts->host, parts->httpPort);
  parts->socket = std::move(socket);
  parts->httpPort = parts->http->Port();
  parts->socketPort = parts->socket->Port();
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
  Transact([&](Call& call) { call.Memory<ServiceState>().maintenanceNotice = std::move(notice); });
}

void Server::SetAppRelease(AppRelease release) {
  Transact([&](Call& call) { call.Memory<ServiceState>().release = std::move(release); });
}

bool Server::SettleOrder(const std::string& orderId, PaymentOutcome outcome) {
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
        Transact([&](Call& call) { said = task.run(call, {words.begin() + 1, words.end()}); });
      } catch (const Refusal& refusal) {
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

}  // namespace server
