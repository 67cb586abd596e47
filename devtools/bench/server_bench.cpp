// A hundred apps use one server at once, over loopback.

#include <build_paths.h>
#include <fmt/format.h>
#include <httplib.h>

#include <latch>

#include "core/misc_utils.h"
#include "devtools/bench/bench.h"
#include "server/core/call.h"
#include "server/core/crypto.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace protocol;

constexpr int kClients = 100;
constexpr int kRounds = 10;
constexpr double kLatencyBudgetMs = 50;

/// Signs in, and then asks what an app asks on its way to the home screen, without a pause.
class LoadClient {
 public:
  void Run(const std::string& url, const std::string& appVersion, int number) {
    version = appVersion;
    httplib::Client http(url);
    http.set_tcp_nodelay(true);
    RequestLogin_C2S login;
    login.set_logintype(LOGIN_BY_GUEST);
    login.set_machinecode(fmt::format("device {}", number));
    token = Send(http, RequestOf(login)).requestlogin().token();
    for (int round = 0; round < kRounds; ++round) {
      for (const ProtoId id : {REQUEST_USER_INFO_C2S, REPORT_USER_TRACK_C2S, REQUEST_MESSAGE_LIST_C2S,
                               REQUEST_SHOW_ACTIVE_C2S, REQUEST_MY_PAGE_C2S}) {
        Send(http, RequestOf(id));
      }
    }
  }

  std::vector<double> latencies;
  int failures = 0;

 private:
  Msg_S2C Send(httplib::Client& http, Msg_C2S request) {
    // The server refuses a request without its required fields, as it would refuse a broken app's.
    request.set_version(version);
    request.set_token(token);
    const httplib::Params form = {{"data", server::ToBase64(ProtobufSerilizer::Serialize(request).value())}};
    std::string body;
    latencies.push_back(MillisecondsOf([&] {
      if (const auto response = http.Post("/gate/app/post1", form)) body = response->body;
    }));

    const auto bytes = server::FromBase64(body);
    const auto reply = ProtobufSerilizer::DeSerialize<Msg_S2C>(bytes.value_or("")).value_or(Msg_S2C());
    if (!reply.has_protoid() || (reply.has_commonresult() && !reply.commonresult().success())) ++failures;
    return reply;
  }

  std::string version, token;
};

std::vector<LoadClient> RunClients(const std::string& url) {
  // The version of a fresh install: the bench runs no app, so it has no settings to read a later one from.
  const std::string version = MiscUtils::kInstalledVersion;
  std::vector<LoadClient> clients(kClients);
  std::latch together(kClients);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      together.arrive_and_wait();
      clients[i].Run(url, version, i);
    });
  }
  for (std::thread& thread : threads) thread.join();
  return clients;
}

const Benchmark kServerLoad("server-load", [] {
  const TemporaryFolder data;
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = data.Path()});
  server.Start();

  std::vector<double> latencies;
  int failures = 0;
  for (const LoadClient& client : RunClients(server.Url())) {
    latencies.insert(latencies.end(), client.latencies.begin(), client.latencies.end());
    failures += client.failures;
  }
  Report("server_100_clients_failed", failures, "requests", 0);
  Report("server_100_clients_p99", Percentile(latencies, 99), "ms", kLatencyBudgetMs);
});

}  // namespace
