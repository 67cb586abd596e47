// Two hundred apps use one server at once, over loopback: each signs in, launches and settles a game and a reading,
// on the database of a school's year and on an empty one, and on all cores or only a few.

#include <build_paths.h>
#include <fmt/format.h>
#include <httplib.h>
#include <pthread.h>
#include <sched.h>

#include <fstream>
#include <latch>
#include <map>

#include "core/misc_utils.h"
#include "devtools/bench/bench.h"
#include "server/core/call.h"
#include "server/core/crypto.h"
#include "server/server.h"
#include "tests/server/hot_paths.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace protocol;
namespace fs = std::filesystem;

constexpr int kClients = 200;
constexpr int kRounds = 3;
constexpr double kLatencyBudgetMs = 50;
/// A settle on a year's history takes at most this many times what it takes on an empty database.
constexpr double kSettleGrowthBudget = 2;
/// Twice the cores give at least a quarter more requests a second.
constexpr double kThroughputShareBudget = 0.8;

/// A school of a thousand children, each of whom plays a thousand games and reads a thousand times in a year.
constexpr int kAccounts = 1000;
constexpr int kEach = 1000;

const std::vector<Msg_C2S> kRelaunch = server::hot_paths::Relaunch();

std::string MachineCode(int number) { return fmt::format("device {}", number); }

/// Keeps the calling thread, and the threads that it starts from now on, to `count` cores from `first`.
void KeepTo(int first, int count) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  for (int core = first; core < first + count; ++core) CPU_SET(core, &cores);
  if (pthread_setaffinity_np(pthread_self(), sizeof cores, &cores) != 0) throw std::runtime_error("no such cores");
}

/// One app: signs in as a guest, and then relaunches, as the app really does, and settles, without a pause.
class LoadClient {
 public:
  void Run(const std::string& url, int number, int rounds) {
    httplib::Client http(url);
    http.set_tcp_nodelay(true);
    SignIn(http, number);
    // Made once, so that the clients' threads spend their time waiting for the server rather than making requests.
    std::vector<std::string> relaunch, settled;
    for (const Msg_C2S& request : kRelaunch)
      relaunch.push_back(FormOf(server::hot_paths::AsSentBy(request, token, MachineCode(number))));
    for (const auto& body : server::hot_paths::Settles()) settled.push_back(FormOf(RequestOf(*body)));
    for (int round = 0; round < rounds; ++round) {
      for (const std::string& form : relaunch) Send(http, form);
      for (const std::string& form : settled) {
        Send(http, form);
        settles.push_back(latencies.back());
      }
    }
  }

  /// Signs in, and keeps a connection for `Time`.
  void SignIn(const std::string& url, int number) {
    kept = std::make_unique<httplib::Client>(url);
    kept->set_tcp_nodelay(true);
    SignIn(*kept, number);
  }

  /// The milliseconds that the server takes to answer `request`, asked as this user.
  double Time(const Msg_C2S& request) {
    Send(*kept, FormOf(request));
    return latencies.back();
  }

  std::vector<double> latencies;
  std::vector<double> settles;
  int failures = 0;

 private:
  void SignIn(httplib::Client& http, int number) {
    RequestLogin_C2S login;
    login.set_logintype(LOGIN_BY_GUEST);
    login.set_machinecode(MachineCode(number));
    token = Send(http, FormOf(RequestOf(login))).requestlogin().token();
  }

  /// The gate's form, as the app posts it.
  std::string FormOf(Msg_C2S request) const {
    // The version of a fresh install: the bench runs no app, so it has no settings to read a later one from.
    request.set_version(MiscUtils::kInstalledVersion);
    request.set_token(token);
    return "data=" +
           httplib::detail::encode_query_param(server::ToBase64(ProtobufSerilizer::Serialize(request).value()));
  }

  Msg_S2C Send(httplib::Client& http, const std::string& form) {
    std::string answer;
    latencies.push_back(MillisecondsOf([&] {
      if (const auto response = http.Post("/gate/app/post1", form, "application/x-www-form-urlencoded"))
        answer = response->body;
    }));

    const auto bytes = server::FromBase64(answer);
    const auto reply = ProtobufSerilizer::DeSerialize<Msg_S2C>(bytes.value_or("")).value_or(Msg_S2C());
    if (!reply.has_protoid() || (reply.has_commonresult() && !reply.commonresult().success())) ++failures;
    return reply;
  }

  std::string token;
  std::unique_ptr<httplib::Client> kept;
};

struct Load {
  std::vector<double> latencies;
  std::vector<double> settles;
  int failures = 0;
  double requestsPerSecond = 0;
};

/// Runs the clients against a server on a copy of the data, which keeps to `serverCores` cores (all if 0) while the
/// clients have the others.
Load RunClients(const fs::path& data, int serverCores) {
  const TemporaryFolder copy;
  if (!data.empty()) fs::copy(data, copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  if (serverCores >= cores) throw std::runtime_error(fmt::format("{} cores leave none to the clients", serverCores));

  std::unique_ptr<server::Server> server;
  std::thread([&] {
    // Its threads, started now, keep to its cores.
    if (serverCores > 0) KeepTo(0, serverCores);
    server = std::make_unique<server::Server>(
        server::Options{.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = copy.Path()});
    server->Start();
  }).join();

  std::vector<LoadClient> clients(kClients);
  std::latch together(kClients + 1);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i) {
    threads.emplace_back([&, i] {
      if (serverCores > 0) KeepTo(serverCores, cores - serverCores);
      together.arrive_and_wait();
      clients[i].Run(server->Url(), i, kRounds);
    });
  }
  Load load;
  const double milliseconds = MillisecondsOf([&] {
    together.arrive_and_wait();
    for (std::thread& thread : threads) thread.join();
  });
  for (const LoadClient& client : clients) {
    load.latencies.insert(load.latencies.end(), client.latencies.begin(), client.latencies.end());
    load.settles.insert(load.settles.end(), client.settles.begin(), client.settles.end());
    load.failures += client.failures;
  }
  load.requestsPerSecond = load.latencies.size() * 1000.0 / milliseconds;
  server->Stop();
  return load;
}

/// Changed whenever the seeding changes, so that a year made by another is made again.
constexpr std::string_view kSchoolYearVersion = "a year of use, 3";

/// The data of a school's year, made once by SQL and kept beside the bench; the first clients are its children. It
/// holds what a year of playing and reading writes: each settle's rows, and the rows that the server keeps for each
/// user from them, reckoned as its own rules reckon them.
fs::path SchoolYear() {
  const fs::path folder = fs::path(VELORIN_CONTENT_FOLDER).parent_path() / "bench" / "school-year";
  std::string made;
  if (std::ifstream kept(folder / "made"); kept) std::getline(kept, made);
  if (made == kSchoolYearVersion) {
    // Brought up to date once, and not in every copy.
    server::Server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = folder});
    return folder;
  }
  fs::remove_all(folder);
  {
    server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = folder});
    server.Start();
    for (int number = 0; number < kAccounts; ++number) LoadClient().Run(server.Url(), number, 0);
    server.Stop();
  }
  server::Database db(folder / "server.db");
  const server::Day today =
      server::DayOf(std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1));
  server::Transaction transaction(db);
  // Everyone plays and reads every day of the year until yesterday, but for one day that each missed, some time ago
  // or yesterday, so that the runs of days differ; the readings' lengths differ from child to child.
  db.Run(
      "CREATE TEMP TABLE uses AS "
      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?1 - 1) "
      "SELECT id AS user, i, day - (day = ?2 - 1 - id * 37 % 120) AS day, 60 + (i * 7 + id * 13) % 600 AS seconds "
      "FROM (SELECT id, i, ?2 - 365 + i * 365 / ?1 AS day FROM n, users) ORDER BY user, i",
      kEach, today);
  db.RunScript(R"(
    INSERT INTO recordedGames SELECT user, day, 1 + i % 21, 60 FROM uses;
    INSERT INTO gamePlays SELECT user, 1 + i % 21, 1, day, 300 + i % 200, 0.5, 0, '' FROM uses;
    INSERT INTO abilityPlays SELECT user, day, 1 + i % 21, 10 * (1 + i % 21 % 4), 1, 300 + i % 200, 0.5 FROM uses;
    INSERT INTO recordedReadings
      SELECT user, day, 1 + i % 7, 200001, '时间简史', '', seconds, 500 + i % 400, 0 FROM uses;
    INSERT INTO readings (user, mode, book, day, seconds, claimed, focus, speed, isOpen)
      SELECT user, 1 + i % 7, 200001, day, seconds, seconds, seconds / 2, 500 + i % 400, 0 FROM uses;
    INSERT INTO abilityReadings SELECT user, day, seconds, 500 + i % 400, 0 FROM uses;
    INSERT OR IGNORE INTO recordedDays SELECT user, day FROM uses;
    INSERT OR REPLACE INTO readingTotals SELECT user, sum(seconds) FROM readings GROUP BY user;
    INSERT OR REPLACE INTO recordedStreaks
      SELECT user, score, max(last) FROM (
        SELECT user, count(*) AS score, max(day) AS last FROM (
          SELECT user, day, day - row_number() OVER (PARTITION BY user ORDER BY day) AS run FROM recordedDays)
        GROUP BY user, run)
      GROUP BY user;
    DROP TABLE uses)");
  transaction.Commit();
  std::ofstream(folder / "made") << kSchoolYearVersion << "\n"
                                 << db.Number("SELECT count(*) FROM recordedGames") << " games\n";
  return folder;
}

/// What one user's screens ask of a history, each asked by many users in turn: the rankings of runs of days and of
/// reading time, and the name and user cards. The median milliseconds of each, on a copy of `data` (an empty database
/// if none).
std::map<std::string, double> TimeReads(const fs::path& data) {
  constexpr int kAsked = 200;
  const TemporaryFolder copy;
  if (!data.empty()) fs::copy(data, copy.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = copy.Path()});
  server.Start();
  const auto ranking = [](RankingType type) {
    RequestRankingList_C2S request;
    request.set_rankingtype(type);
    request.set_page(1);
    request.set_rows(20);
    return RequestOf(request);
  };
  const std::pair<std::string, Msg_C2S> asked[] = {
      {"streak_ranking", ranking(RANKING_CONTINUOUS_TRAIN)},
      {"reading_time_ranking", ranking(RANKING_READ_TIME)},
      {"name_card", RequestOf(RequestUserTrainInfo_C2S())},
      {"user_card", RequestOf(RequestUserMessage_C2S())},
  };
  std::vector<LoadClient> users(kAsked);
  for (int number = 0; number < kAsked; ++number) users[number].SignIn(server.Url(), number);
  std::map<std::string, double> medians;
  for (const auto& [name, request] : asked) {
    // Each reading connection prepares a statement at its first use of it, as the server does once in its life.
    for (LoadClient& user : users) user.Time(request);
    std::vector<double> times;
    for (LoadClient& user : users) times.push_back(user.Time(request));
    medians[name] = Percentile(times, 50);
  }
  int failures = 0;
  for (const LoadClient& user : users) failures += user.failures;
  medians["failures"] = failures;
  server.Stop();
  return medians;
}

/// Those reads on a school's year, beside the same on an empty database: each answers within a small part of a frame
/// at the median, however long the history.
void MeasureYearReads(const fs::path& year) {
  constexpr double kMedianBudgetMs = 2;
  const auto empty = TimeReads({}), busy = TimeReads(year);
  Report("server_year_reads_failed", empty.at("failures") + busy.at("failures"), "requests", 0);
  for (const auto& [name, milliseconds] : busy) {
    if (name == "failures") continue;
    fmt::print("({} on an empty database: {:.2f} ms at the median)\n", name, empty.at(name));
    Report(fmt::format("server_year_{}_median", name), milliseconds, "ms", kMedianBudgetMs);
  }
}

const Benchmark kYearReads("server-year-reads", [] { MeasureYearReads(SchoolYear()); });

const Benchmark kServerLoad("server-load", [] {
  const fs::path year = SchoolYear();
  const Load empty = RunClients({}, 0);
  const Load busy = RunClients(year, 0);
  Report("server_200_clients_failed", empty.failures + busy.failures, "requests", 0);
  Report("server_200_clients_p99", Percentile(busy.latencies, 99), "ms", kLatencyBudgetMs);
  Report("server_settle_year_over_empty", Percentile(busy.settles, 50) / Percentile(empty.settles, 50), "times",
         kSettleGrowthBudget);

  const double one = RunClients(year, 1).requestsPerSecond;
  const double two = RunClients(year, 2).requestsPerSecond;
  const double four = RunClients(year, 4).requestsPerSecond;
  fmt::print(
      "server requests a second on a school's year: {:.0f} on all cores, {:.0f} on 1, {:.0f} on 2, {:.0f} on 4\n",
      busy.requestsPerSecond, one, two, four);
  Report("server_1_core_over_2", one / two, "times", kThroughputShareBudget);
  Report("server_2_cores_over_4", two / four, "times", kThroughputShareBudget);
});

}  // namespace
