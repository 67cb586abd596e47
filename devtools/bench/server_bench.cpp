// Two hundred apps use one server at once, over loopback: each signs in, launches and settles a game and a reading,
// on the database of a school's year and on an empty one, and on all cores or only a few. Then the server's program
// is attacked at its doors while an app uses it, and a school of a thousand apps behind one address relaunches.

#include <arpa/inet.h>
#include <build_paths.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <httplib.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <latch>
#include <map>
#include <random>

#include "core/misc_utils.h"
#include "devtools/bench/bench.h"
#include "engine/media/picture.h"
#include "server/core/call.h"
#include "server/core/crypto.h"
#include "server/server.h"
#include "tests/server/forged_hour.h"
#include "tests/server/hot_paths.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace protocol;
namespace fs = std::filesystem;

constexpr int kClients = 200;
constexpr int kRounds = 3;
constexpr double kLatencyBudgetMs = 50;
/// A settle on a year's history takes at most this many times what it takes on an empty database. A school's year
/// costs each settle about 1.8 times as much (1.7 to 2.2 in a run): its trees are deeper, and each child's rows lie on
/// pages of their own, where the empty database's 200 new children share a few. A settle that reads the child's year
/// of plays from its table costs 3.0 to 3.2 times as much.
constexpr double kSettleGrowthBudget = 2.5;
/// Twice the cores give at least a quarter more requests a second.
constexpr double kThroughputShareBudget = 0.8;

/// A school of a thousand children, each of whom plays a thousand games and reads a thousand times in a year.
constexpr int kAccounts = 1000;
constexpr int kEach = 1000;

const std::vector<Msg_C2S> kRelaunch = server::hot_paths::Relaunch();

std::string MachineCode(int number) { return fmt::format("device {}", number); }

/// Copies a server's data folder, and waits until the copy is on the disk, as a running server's file is. Left in the
/// page cache, the copy of a year, 300 MB, would be written out at the server's first checkpoint, which then waits
/// for the disk for almost half a second, while the writer's commits go at half their pace.
void CopyToDisk(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(to)) {
    if (!entry.is_regular_file()) continue;
    const int file = open(entry.path().c_str(), O_RDONLY);
    const bool isOnDisk = file >= 0 && fsync(file) == 0;
    if (file >= 0) close(file);
    if (!isOnDisk) throw std::runtime_error("cannot put on the disk: " + entry.path().string());
  }
}

/// Keeps the calling thread, and the threads that it starts from now on, to `count` cores from `first`.
void KeepTo(int first, int count) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  for (int core = first; core < first + count; ++core) CPU_SET(core, &cores);
  if (pthread_setaffinity_np(pthread_self(), sizeof cores, &cores) != 0) throw std::runtime_error("no such cores");
}

/// One app: signs in as a guest, and then relaunches, as the app really does, and settles, each play after its time.
class LoadClient {
 public:
  /// On a server whose clock runs `pace` times as fast as the wall's, a play's time passes that much sooner.
  explicit LoadClient(int pace = 1) : pace(pace) {}

  /// What a post of the gate's form answers, if anything.
  using Post = std::function<std::optional<std::string>(const std::string& form)>;

  /// One kept connection carries all of its requests, as the app's transfers keep theirs between requests; it is
  /// opened again if the server closes it.
  void Run(const std::string& url, int number, int rounds) {
    httplib::Client http(url);
    KeepConnection(http);
    RunOver(PostOver(http), number, rounds);
  }

  void RunOver(const Post& post, int number, int rounds) {
    SignIn(post, number);
    Play(post, number, rounds);
  }

  /// Relaunches and settles the plan's games `rounds` times as the user that it has signed in as.
  void Play(const Post& post, int number, int rounds) {
    // Made once, so that the clients' threads spend their time waiting for the server rather than making requests.
    std::vector<std::string> relaunch, settled;
    std::vector<std::chrono::milliseconds> pauses;
    for (const Msg_C2S& request : kRelaunch)
      relaunch.push_back(FormOf(server::hot_paths::AsSentBy(request, token, MachineCode(number))));
    for (const auto& body : server::hot_paths::Settles()) {
      settled.push_back(FormOf(RequestOf(*body)));
      pauses.emplace_back(server::hot_paths::MillisecondsBefore(*body));
    }
    for (int round = 0; round < rounds; ++round) {
      for (const std::string& form : relaunch) Send(post, form);
      for (size_t each = 0; each < settled.size(); ++each) {
        const std::string& form = settled[each];
        std::this_thread::sleep_for(pauses[each] / pace);
        Send(post, form);
        settles.push_back(latencies.back());
      }
    }
  }

  /// Signs in, and keeps a connection for `Time`.
  void SignIn(const std::string& url, int number) {
    kept = std::make_unique<httplib::Client>(url);
    KeepConnection(*kept);
    SignIn(PostOver(*kept), number);
  }

  /// The milliseconds that the server takes to answer `request`, asked as this user.
  double Time(const Msg_C2S& request) {
    Send(PostOver(*kept), FormOf(request));
    return latencies.back();
  }

  /// Signs in with the code that `codeOf` reads for the phone once it has been asked for, and asks who the user is. As
  /// the app does, a request that is lost is sent again, and counted among the failures.
  void SignInByPhone(const Post& post, const std::string& phone,
                     const std::function<std::string(const std::string&)>& codeOf) {
    const auto sent = [&](const google::protobuf::Message& body) {
      Msg_S2C reply;
      for (int tries = 0; tries < 5 && !reply.has_protoid(); ++tries) reply = Send(post, FormOf(RequestOf(body)));
      return reply;
    };
    RequestPhoneCode_C2S asked;
    asked.set_phonenum(phone);
    sent(asked);
    RequestLogin_C2S login;
    login.set_logintype(LOGIN_BY_PHONE_CODE);
    login.set_phonenum(phone);
    login.set_code(codeOf(phone));
    token = sent(login).requestlogin().token();
    // As the app does at once, with its new token.
    sent(RequestUserInfo_C2S());
  }

  const std::string& Token() const { return token; }

  /// The server's answer to `body`, asked as this user.
  Msg_S2C Ask(const google::protobuf::Message& body) { return Send(PostOver(*kept), FormOf(RequestOf(body))); }

  std::vector<double> latencies;
  std::vector<double> settles;
  int failures = 0;

 private:
  static void KeepConnection(httplib::Client& http) {
    http.set_tcp_nodelay(true);
    http.set_keep_alive(true);
  }

  /// A post over one HTTP client's connection.
  static Post PostOver(httplib::Client& http) {
    return [&http](const std::string& form) -> std::optional<std::string> {
      const auto response = http.Post("/gate/app/post1", form, "application/x-www-form-urlencoded");
      return response ? std::optional(response->body) : std::nullopt;
    };
  }

  void SignIn(const Post& post, int number) {
    RequestLogin_C2S login;
    login.set_logintype(LOGIN_BY_GUEST);
    login.set_machinecode(MachineCode(number));
    token = Send(post, FormOf(RequestOf(login))).requestlogin().token();
  }

  /// The gate's form, as the app posts it.
  std::string FormOf(Msg_C2S request) const {
    // The version of a fresh install: the bench runs no app, so it has no settings to read a later one from.
    request.set_version(MiscUtils::kInstalledVersion);
    request.set_token(token);
    return "data=" +
           httplib::detail::encode_query_param(server::ToBase64(ProtobufSerilizer::Serialize(request).value()));
  }

  Msg_S2C Send(const Post& post, const std::string& form) {
    std::string answer;
    latencies.push_back(MillisecondsOf([&] { answer = post(form).value_or(""); }));

    const auto bytes = server::FromBase64(answer);
    const auto reply = ProtobufSerilizer::DeSerialize<Msg_S2C>(bytes.value_or("")).value_or(Msg_S2C());
    if (!reply.has_protoid() || (reply.has_commonresult() && !reply.commonresult().success())) ++failures;
    return reply;
  }

  int pace;
  std::string token;
  std::unique_ptr<httplib::Client> kept;
};

/// The server's clock under a load runs this many times as fast as the wall's, so that each app's two seconds of play
/// before its settle pass in two milliseconds: the apps wait for the server, not for their plays, and the requests a
/// second measure the server. The server holds the plays to its own clock as ever.
constexpr int kLoadClockPace = 1000;

/// A clock that starts at the wall's time and runs `pace` times as fast.
std::function<int64_t()> ClockAtPace(int pace) {
  const int64_t start = std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
  const auto started = std::chrono::steady_clock::now();
  return
      [=] { return start + pace * (std::chrono::steady_clock::now() - started) / std::chrono::microseconds(1) / 1000; };
}

/// An app's connection to the gate, opened before it says anything, kept for its next request unless the server says
/// it closes, and then opened again. As the app's transfers do, a request that finds its kept connection closed before
/// a byte of its answer came is sent once more on a new one; any other whose answer does not come whole is lost.
class KeptConnection {
 public:
  explicit KeptConnection(const std::string& url)
      : host(url.substr(std::string_view("http://").size())),
        port(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)))) {}
  ~KeptConnection() { Close(); }
  KeptConnection(const KeptConnection&) = delete;
  KeptConnection& operator=(const KeptConnection&) = delete;

  void Open() {
    ++opened;
    descriptor = socket(AF_INET, SOCK_STREAM, 0);
    const timeval patience{.tv_sec = 20};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr("127.0.0.1")}};
    if (connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) Close();
  }

  /// How many times it has connected.
  int Opened() const { return opened; }

  std::optional<std::string> Post(const std::string& form) {
    const bool isReused = descriptor >= 0;
    bool isUnanswered = false;
    const std::optional<std::string> answer = PostOnce(form, isUnanswered);
    if (answer || !isReused || !isUnanswered) return answer;
    return PostOnce(form, isUnanswered);
  }

 private:
  /// Tells whether the connection closed before a byte of the answer came.
  std::optional<std::string> PostOnce(const std::string& form, bool& isUnanswered) {
    isUnanswered = true;
    if (descriptor < 0) Open();
    const std::string request = fmt::format(
        "POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: {}\r\n\r\n{}",
        host, form.size(), form);
    if (send(descriptor, request.data(), request.size(), MSG_NOSIGNAL) != std::ssize(request)) return Lost();
    std::string answer;
    size_t headEnd = answer.npos, whole = answer.npos;
    char piece[16 << 10];
    while (answer.size() < whole) {
      const ssize_t got = recv(descriptor, piece, sizeof piece, 0);
      if (got <= 0) return Lost();
      isUnanswered = false;
      answer.append(piece, got);
      if (headEnd == answer.npos && (headEnd = answer.find("\r\n\r\n")) != answer.npos) {
        const std::string head = server::LowerCase(answer.substr(0, headEnd));
        const size_t length = head.find("content-length:");
        if (length == head.npos) return Lost();
        whole = headEnd + 4 + std::stoul(head.substr(length + 15));
        isClosing = head.find("connection: close") != head.npos;
      }
    }
    if (isClosing) Close();
    return answer.substr(headEnd + 4);
  }

  std::optional<std::string> Lost() {
    Close();
    return std::nullopt;
  }
  void Close() {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
  }

  const std::string host;
  const uint16_t port;
  int descriptor = -1, opened = 0;
  bool isClosing = false;
};

/// The server's own program, on a data folder, for as long as this lives.
class ServerProgram {
 public:
  /// Under a limit of descriptors if given, else under this program's.
  explicit ServerProgram(const fs::path& data, size_t descriptors = 0) {
    const fs::path program = fs::path(VELORIN_CONTENT_FOLDER).parent_path() / "velorin-server";
    int pipes[2];
    if (pipe2(pipes, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    pid = fork();
    if (pid == 0) {
      dup2(pipes[1], STDOUT_FILENO);
      close(pipes[0]);
      const rlimit limit{.rlim_cur = descriptors, .rlim_max = descriptors};
      if (descriptors > 0 && setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
      execl(program.c_str(), program.c_str(), "--data", data.c_str(), "--port", "0", "--socket-port", "0", nullptr);
      _exit(127);
    }
    close(pipes[1]);
    // "listening on URL, socket HOST"
    std::string said;
    for (char letter; said.find('\n') == said.npos && read(pipes[0], &letter, 1) == 1;) said += letter;
    constexpr std::string_view kListening = "listening on ";
    if (!said.starts_with(kListening)) throw std::runtime_error("the server did not start: " + said);
    url = said.substr(kListening.size(), said.find(',') - kListening.size());
    output = pipes[0];
  }
  ~ServerProgram() {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(output);
  }
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;

  double PeakMegabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    throw std::runtime_error("the server has ended");
  }

  /// The code that the server says it has sent to the phone, waiting for it.
  std::string CodeFor(const std::string& phone) {
    const std::string said = fmt::format("code for {}: ", phone);
    std::string line;
    for (char letter; read(output, &letter, 1) == 1;) {
      if (letter != '\n') {
        line += letter;
      } else if (line.starts_with(said)) {
        return line.substr(said.size());
      } else {
        line.clear();
      }
    }
    throw std::runtime_error("the server sent no code to " + phone);
  }

  std::string url;

 private:
  pid_t pid = -1;
  /// What the server prints, once it has said where it listens.
  int output = -1;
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
  if (!data.empty()) CopyToDisk(data, copy.Path());
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  if (serverCores >= cores) throw std::runtime_error(fmt::format("{} cores leave none to the clients", serverCores));

  std::unique_ptr<server::Server> server;
  std::thread([&] {
    // Its threads, started now, keep to its cores.
    if (serverCores > 0) KeepTo(0, serverCores);
    server = std::make_unique<server::Server>(server::Options{
        .contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = copy.Path(), .clock = ClockAtPace(kLoadClockPace)});
    server->Start();
  }).join();

  std::vector<LoadClient> clients;
  for (int i = 0; i < kClients; ++i) clients.emplace_back(kLoadClockPace);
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
constexpr std::string_view kSchoolYearVersion = "a year of use, 6";

/// The medals of each child's year, won by the server's own rules: each launches, plays and reads once more at noon
/// yesterday, and is awarded at once what the year's history has reached, as the year's settles would have awarded it
/// bit by bit. Without them, each child's first settle of the bench would win a dozen medals.
void AwardTheYear(const fs::path& folder, server::Day today) {
  const server::Time noon = server::StartOf(today - 1) + server::kDay / 2;
  const auto started = std::chrono::steady_clock::now();
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = folder, .clock = [noon, started] {
                           return noon + std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - started)
                                             .count();
                         }});
  server.Start();
  constexpr int kLanes = 8;
  std::atomic<int> refused = 0;
  std::vector<std::jthread> lanes;
  for (int lane = 0; lane < kLanes; ++lane) {
    lanes.emplace_back([&, lane] {
      for (int number = lane; number < kAccounts; number += kLanes) {
        LoadClient child;
        child.Run(server.Url(), number, 1);
        refused += child.failures;
      }
    });
  }
  lanes.clear();
  server.Stop();
  if (refused > 0) throw std::runtime_error(fmt::format("the year's last day: {} requests refused", refused.load()));
}

/// The data of a school's year, made once by SQL and kept beside the bench; the first clients are its children. It
/// holds what a year of playing and reading writes: each settle's rows, the rows that the server keeps for each user
/// from them, reckoned as its own rules reckon them, and the medals that the server awards for them. Each child holds
/// forty books of its own and reads half of them, in half of its readings, a few to their end.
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
  const server::Day today =
      server::DayOf(std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1));
  {
    server::Database db(folder / "server.db");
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
    INSERT INTO importedBooks
      SELECT users.id, n.i, '自己的书' || n.i, '/书/' || n.i || '.txt', 0, 0 FROM users,
        (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) SELECT i FROM n) AS n;
    CREATE TEMP TABLE readingsOfUses AS
      SELECT user, day, i, seconds, CASE WHEN i % 2 = 0 THEN 200001 ELSE 1 + 2 * (i / 2 % 20) END AS book,
        CASE WHEN i % 2 = 0 THEN '时间简史' ELSE '自己的书' || (1 + 2 * (i / 2 % 20)) END AS name,
        i % 2 = 1 AND i / 20 % 4 = 0 AS isFinished FROM uses;
    -- Each own book finds its last reading here without reading everyone's year.
    CREATE INDEX temp.readingsOfUsesByBook ON readingsOfUses (user, book, day);
    INSERT INTO recordedReadings
      SELECT user, day, 1 + i % 7, book, name, '', seconds, 500 + i % 400, isFinished, seconds FROM readingsOfUses;
    INSERT INTO readings (user, mode, book, day, seconds, claimed, focus, speed, isOpen)
      SELECT user, 1 + i % 7, book, day, seconds, seconds, seconds / 2, 500 + i % 400, 0 FROM readingsOfUses;
    UPDATE importedBooks SET usedAt = coalesce((SELECT max(day) FROM readingsOfUses r WHERE r.user = importedBooks.user
      AND r.book = importedBooks.id) * 86400000, 0);
    DROP TABLE readingsOfUses;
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
  }
  AwardTheYear(folder, today);
  server::Database year(folder / "server.db");
  std::ofstream(folder / "made") << kSchoolYearVersion << "\n"
                                 << year.Number("SELECT count(*) FROM recordedGames") << " games, "
                                 << year.Number("SELECT count(*) FROM wonMedals") << " medals\n";
  return folder;
}

/// What one user's screens ask of a history, each asked by many users in turn: the rankings of runs of days and of
/// reading time, and the name and user cards. The median milliseconds of each, on a copy of `data` (an empty database
/// if none).
std::map<std::string, double> TimeReads(const fs::path& data) {
  constexpr int kAsked = 200;
  const TemporaryFolder copy;
  if (!data.empty()) CopyToDisk(data, copy.Path());
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = copy.Path()});
  server.Start();
  const auto ranking = [](RankingType type) {
    RequestRankingList_C2S request;
    request.set_rankingtype(type);
    request.set_page(1);
    request.set_rows(20);
    return RequestOf(request);
  };
  RequestUserBookshelfList_C2S shelf;
  shelf.set_page(1);
  shelf.set_rows(20);
  const std::pair<std::string, Msg_C2S> asked[] = {
      {"streak_ranking", ranking(RANKING_CONTINUOUS_TRAIN)},
      {"reading_time_ranking", ranking(RANKING_READ_TIME)},
      {"name_card", RequestOf(RequestUserTrainInfo_C2S())},
      {"user_card", RequestOf(RequestUserMessage_C2S())},
      {"shelf", RequestOf(shelf)},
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

/// Each database's clients are run this many times, in turn with the other's: the median settle of a single run swings
/// by a third with the machine's moment, most on the empty database, where a settle takes a few milliseconds and the
/// 200 apps fall in step behind the writer in one run and not in the next, so the settles are taken as the median of
/// each run's median, and a moment falls on both databases alike. Of five runs the ratio still swung from 1.3 to 2.2 on
/// one code; of eleven, from 1.7 to 2.2.
constexpr int kSettleRuns = 11;
/// The runs of each count of cores.
constexpr int kLoadRuns = 5;
/// A settle's median on an empty database, in milliseconds: the ratio to it hides a regression that slows every
/// settle alike (20 ms more in each read better), so it has a budget of its own.
constexpr double kEmptySettleBudgetMs = 15;

struct Loads {
  void Add(const Load& load) {
    all.latencies.insert(all.latencies.end(), load.latencies.begin(), load.latencies.end());
    all.failures += load.failures;
    all.requestsPerSecond += load.requestsPerSecond / kSettleRuns;
    settleMedians.push_back(Percentile(load.settles, 50));
  }
  double MedianSettle() const { return Percentile(settleMedians, 50); }

  Load all;
  std::vector<double> settleMedians;
};

const Benchmark kServerLoad("server-load", [] {
  const fs::path year = SchoolYear();
  Loads empty, busy;
  for (int run = 0; run < kSettleRuns; ++run) {
    empty.Add(RunClients({}, 0));
    busy.Add(RunClients(year, 0));
  }
  Report("server_200_clients_failed", empty.all.failures + busy.all.failures, "requests", 0);
  Report("server_200_clients_p99", Percentile(busy.all.latencies, 99), "ms", kLatencyBudgetMs);
  fmt::print("(a settle's median in each run: {:.2f} ms on a school's year, {:.2f} ms on an empty database)\n",
             fmt::join(busy.settleMedians, ", "), fmt::join(empty.settleMedians, ", "));
  Report("server_settle_empty_median", empty.MedianSettle(), "ms", kEmptySettleBudgetMs);
  Report("server_settle_year_over_empty", busy.MedianSettle() / empty.MedianSettle(), "times", kSettleGrowthBudget);

  // In turn too, so that a moment of the machine's falls on each count of cores alike.
  double one = 0, two = 0, four = 0;
  for (int run = 0; run < kLoadRuns; ++run) {
    one += RunClients(year, 1).requestsPerSecond / kLoadRuns;
    two += RunClients(year, 2).requestsPerSecond / kLoadRuns;
    four += RunClients(year, 4).requestsPerSecond / kLoadRuns;
  }
  fmt::print(
      "server requests a second on a school's year: {:.0f} on all cores, {:.0f} on 1, {:.0f} on 2, {:.0f} on 4\n",
      busy.all.requestsPerSecond, one, two, four);
  Report("server_1_core_over_2", one / two, "times", kThroughputShareBudget);
  Report("server_2_cores_over_4", two / four, "times", kThroughputShareBudget);
});

/// A guest that made itself 2,000 books of its own and read them 10,000 times, all to their end, beside a child of a
/// school's year: a settle of either may hold the writer no longer than a few of a child's.
constexpr int kAttackersOwnBooks = 2000, kAttackersReadings = 10000;
constexpr double kOwnBooksSettleBudgetMs = 20;

const Benchmark kOwnBooksSettle("server-own-books", [] {
  const fs::path year = SchoolYear();
  const TemporaryFolder copy;
  CopyToDisk(year, copy.Path());
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = copy.Path()});
  server.Start();
  LoadClient attacker;
  attacker.Run(server.Url(), kAccounts + 1, 1);
  server.Transact([](server::Call& call) {
    const int64_t user = call.db.Number("SELECT max(id) FROM users");
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
        "INSERT INTO importedBooks SELECT ?1, i, 'b' || i, '/b/' || i, i, 0 FROM n",
        user, kAttackersOwnBooks);
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
        "INSERT INTO recordedReadings SELECT ?1, ?4 - 1, 1, 1 + i % ?3, 'b', '', 60, 500, 1, 60 FROM n",
        user, kAttackersReadings, kAttackersOwnBooks, call.today);
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
        "INSERT INTO readings (user, mode, book, day, seconds, claimed, focus, speed, isOpen) "
        "SELECT ?1, 1, 1 + i % ?3, ?4 - 1, 60, 60, 30, 500, 0 FROM n",
        user, kAttackersReadings, kAttackersOwnBooks, call.today);
  });
  LoadClient child;
  constexpr int kRounds = 20;
  attacker.settles.clear();
  attacker.Run(server.Url(), kAccounts + 1, kRounds);
  child.Run(server.Url(), 0, kRounds);
  server.Stop();
  Report("server_own_books_failed", attacker.failures + child.failures, "requests", 0);
  fmt::print("(a settle's median: {:.2f} ms for the guest of {} own books, {:.2f} ms for a child of the year)\n",
             Percentile(attacker.settles, 50), kAttackersOwnBooks, Percentile(child.settles, 50));
  Report("server_own_books_attack_settle_p99", Percentile(attacker.settles, 99), "ms", kOwnBooksSettleBudgetMs);
});

/// An attacker's connections on loopback, each driven by a step every tenth of a second, opened again when the server
/// closes one, or when it has lived its `lifetime`, until the time is up.
class Siege {
 public:
  explicit Siege(const std::string& url) : port(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)))) {}

  struct Kind {
    /// Sent once connected, and then `step` every `interval`, and as many bytes read as `read` says.
    std::string start, step;
    size_t read = 0;
    std::chrono::milliseconds interval{100};
    /// Closed and opened again after this long, if not sooner.
    std::chrono::milliseconds lifetime = std::chrono::hours(1);
  };

  /// `count` connections of a kind, spread over `addresses` loopback addresses from 127.0.0.2.
  void Add(int count, const Kind& kind, int addresses = 1) {
    for (int i = 0; i < count; ++i) {
      attackers.push_back({.kind = kind, .from = htonl(INADDR_LOOPBACK + 1 + i % addresses)});
    }
  }
  void Add(int count, std::string start, std::string step, size_t read, std::chrono::milliseconds interval) {
    Add(count, {.start = std::move(start), .step = std::move(step), .read = read, .interval = interval});
  }

  /// Runs until `until`, on a thread of its own.
  void RunUntil(std::chrono::steady_clock::time_point until) {
    thread = std::thread([this, until] {
      while (std::chrono::steady_clock::now() < until) {
        const auto now = std::chrono::steady_clock::now();
        for (Attacker& attacker : attackers) Step(attacker, now);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      for (Attacker& attacker : attackers) close(attacker.socket);
    });
  }
  ~Siege() {
    if (thread.joinable()) thread.join();
  }

  int Reopened() const { return reopened; }

 private:
  struct Attacker {
    Kind kind;
    in_addr_t from;
    int socket = -1;
    bool isStarted = false;
    std::chrono::steady_clock::time_point next, opened;
  };

  void Step(Attacker& attacker, std::chrono::steady_clock::time_point now) {
    if (now < attacker.next) return;
    const Kind& kind = attacker.kind;
    attacker.next = now + kind.interval;
    if (attacker.socket >= 0 && !attacker.isStarted) {
      // Connected since: the start goes now.
      const ssize_t sent = send(attacker.socket, kind.start.data(), kind.start.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      attacker.isStarted = sent >= 0 || kind.start.empty();
      if (!attacker.isStarted && errno != EAGAIN && errno != ENOTCONN) attacker.isStarted = true;
      return;
    }
    if (attacker.socket >= 0) {
      char piece[4096];
      const size_t wanted = std::min(kind.read, sizeof piece);
      const ssize_t sent = kind.step.empty()
                               ? 0
                               : send(attacker.socket, kind.step.data(), kind.step.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      const ssize_t got = wanted == 0 ? 1 : recv(attacker.socket, piece, wanted, MSG_DONTWAIT);
      const bool isClosed = (sent < 0 && errno != EAGAIN) || got == 0 || (got < 0 && errno != EAGAIN);
      if (!isClosed && now - attacker.opened < kind.lifetime) return;
      close(attacker.socket);
      ++reopened;
    }
    // Without waiting for the server: a connection that the kernel cannot queue yet is sent its start later.
    attacker.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    const sockaddr_in at{.sin_family = AF_INET, .sin_addr = {attacker.from}};
    bind(attacker.socket, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr("127.0.0.1")}};
    connect(attacker.socket, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    attacker.isStarted = false;
    attacker.opened = now;
    attacker.next = now;
  }

  const uint16_t port;
  std::vector<Attacker> attackers;
  std::thread thread;
  int reopened = 0;
};

/// A guest's upload of about 8 MB: a picture of noise, which its encoding cannot make smaller.
std::string UploadNoise(const std::string& url) {
  Picture noise(1900, 1266);
  std::mt19937 random(1);
  for (Pixel& pixel : noise.Pixels()) {
    const auto bits = random();
    pixel = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
  }
  const std::string png = noise.EncodePng();
  LoadClient guest;
  guest.Run(url, 0, 0);
  httplib::Client http(url);
  const auto keys = [&] {
    RequestOSSConfig_C2S ask;
    Msg_C2S request = RequestOf(ask);
    request.set_version(MiscUtils::kInstalledVersion);
    request.set_token(guest.Token());
    const auto response = http.Post(
        "/gate/app/post1",
        "data=" + httplib::detail::encode_query_param(server::ToBase64(ProtobufSerilizer::Serialize(request).value())),
        "application/x-www-form-urlencoded");
    return ProtobufSerilizer::DeSerialize<Msg_S2C>(server::FromBase64(response ? response->body : "").value_or(""))
        .value_or(Msg_S2C())
        .requestossconfig();
  }();
  const auto uploaded = http.Put("/store/uploads/noise",
                                 {{"X-Access-Key-Id", keys.accesskeyid()},
                                  {"X-Access-Key-Secret", keys.accesskeysecret()},
                                  {"X-Security-Token", keys.securitytoken()}},
                                 png, "image/png");
  if (!uploaded || uploaded->status != 200) throw std::runtime_error("the upload was refused");
  fmt::print("an upload of {:.1f} MB\n", png.size() / 1e6);
  return "/store/uploads/noise";
}

/// While strangers send 24 bodies of 2 MB a byte every two seconds and 300 read the upload a kilobyte every three, an
/// app relaunches and settles again and again.
const Benchmark kServerHeldAttacks("server-held-attacks", [] {
  constexpr auto kLength = std::chrono::seconds(20);
  const TemporaryFolder data;
  const ServerProgram server(data.Path());
  const std::string upload = UploadNoise(server.url);
  const std::string host = server.url.substr(std::string_view("http://").size());
  Siege siege(server.url);
  siege.Add(24, fmt::format("POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nContent-Length: {}\r\n\r\n", host, 2 << 20),
            "d", 0, std::chrono::seconds(2));
  siege.Add(300, fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\n\r\n", upload, host), "", 1024, std::chrono::seconds(3));
  const auto end = std::chrono::steady_clock::now() + kLength;
  siege.RunUntil(end);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  LoadClient app;
  while (std::chrono::steady_clock::now() < end) app.Run(server.url, 1, 1);
  fmt::print("the attackers' connections were closed and opened again {} times\n", siege.Reopened());
  Report("server_held_attacks_app_failed", app.failures, "requests", 0);
  Report("server_held_attacks_app_p99", Percentile(app.latencies, 99), "ms", kLatencyBudgetMs);
  Report("server_held_attacks_peak", server.PeakMegabytes(), "MB", 150);
});

/// How long a fresh connection takes to be answered: connected, a status asked, and the answer read whole. Five
/// seconds for none.
double FreshConnectionMilliseconds(const std::string& url) {
  const auto port = static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
  const std::string ask = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n",
                                      url.substr(std::string_view("http://").size()));
  const auto start = std::chrono::steady_clock::now();
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  const timeval patience{.tv_sec = 5};
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  setsockopt(descriptor, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
  const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr("127.0.0.1")}};
  std::string answer;
  if (connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
      send(descriptor, ask.data(), ask.size(), MSG_NOSIGNAL) == std::ssize(ask)) {
    char piece[4096];
    for (ssize_t got; (got = recv(descriptor, piece, sizeof piece, 0)) > 0;) answer.append(piece, got);
  }
  close(descriptor);
  const double taken = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return answer.starts_with("HTTP/1.1 200") ? taken : 5000;
}

/// Strangers hold connections in every way that a connection may be held without finishing a request, each kind alone
/// and then all at once, from eight addresses, each within its address's share: connected and silent, a request's first
/// line and nothing more, a head a byte a second, a whole head whose small body comes a byte every half second, a
/// gate's long body a byte every two seconds, heads in part opened again and again, and kept connections that asked
/// once and wait. Meanwhile an app signed in with a phone relaunches and settles again and again on its kept
/// connection, idle between a game's steps as a child is, and a newcomer connects once every tenth of a second: what
/// each waits is the measure. Under the common limit of 1,024 descriptors, where a few hundred connections fill the
/// server, and, all at once, under this machine's.
const Benchmark kServerNewcomerWait("server-newcomer-wait", [] {
  constexpr int kAddresses = 8;
  constexpr auto kFilling = std::chrono::seconds(2), kMeasured = std::chrono::seconds(5);
  using std::chrono::milliseconds;
  double appWorst = 0, freshWorst = 0;
  int appFailures = 0;
  for (const size_t descriptors : {size_t{1024}, size_t{0}}) {
    const TemporaryFolder data;
    ServerProgram server(data.Path(), descriptors);
    const std::string host = server.url.substr(std::string_view("http://").size());
    const std::string line = "POST /status/server/status HTTP/1.1\r\n";
    const std::string wholeHead = fmt::format("{}Host: {}\r\nContent-Length: 1000\r\n\r\n", line, host);
    const std::string gateHead =
        fmt::format("POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nContent-Length: {}\r\n\r\n", host, 2 << 20);
    const std::string asked = fmt::format("{}Host: {}\r\n\r\n", line, host);
    const std::map<std::string, Siege::Kind> kinds{
        {"silent", {.read = 1}},
        {"a first line", {.start = line, .read = 1}},
        {"a head a byte a second", {.start = "P", .step = "O", .read = 1, .interval = milliseconds(1000)}},
        {"a small body's trickle", {.start = wholeHead, .step = "d", .read = 1, .interval = milliseconds(500)}},
        {"a long body's trickle", {.start = gateHead, .step = "d", .read = 1, .interval = milliseconds(2000)}},
        {"part heads again and again", {.start = line, .read = 1, .lifetime = milliseconds(200)}},
        {"kept and idle", {.start = asked, .read = 4096, .interval = milliseconds(1000)}},
    };
    // Enough of each kind to fill the server alone, and all of them together under this machine's limit.
    const int each = descriptors == 1024 ? 50 * kAddresses : 600 * kAddresses;
    std::vector<std::string> trials;
    if (descriptors == 1024) {
      for (const auto& [name, kind] : kinds) trials.push_back(name);
    }
    trials.push_back("all");
    for (const std::string& trial : trials) {
      // A pupil signed in with a phone before the strangers come, a phone for each trial so that each asks its code
      // afresh, whose connection then waits while they fill the server.
      LoadClient app;
      KeptConnection connection(server.url);
      const auto post = std::bind_front(&KeptConnection::Post, &connection);
      app.SignInByPhone(post, fmt::format("138{:08}", &trial - trials.data()),
                        std::bind_front(&ServerProgram::CodeFor, &server));
      Siege siege(server.url);
      for (const auto& [name, kind] : kinds) {
        if (trial == "all" || trial == name) siege.Add(trial == "all" ? each / 4 : each, kind, kAddresses);
      }
      const auto end = std::chrono::steady_clock::now() + kFilling + kMeasured;
      siege.RunUntil(end);
      std::this_thread::sleep_for(kFilling);
      std::vector<double> fresh;
      std::thread newcomers([&] {
        while (std::chrono::steady_clock::now() < end) {
          fresh.push_back(FreshConnectionMilliseconds(server.url));
          std::this_thread::sleep_for(milliseconds(100));
        }
      });
      while (std::chrono::steady_clock::now() < end) app.Play(post, 1, 1);
      newcomers.join();
      fmt::print("{} at {}: the app's p99 {:.1f} ms ({} failed), a newcomer's p99 {:.0f} ms of {}; {} reopened\n",
                 trial, descriptors == 0 ? "this machine's limit" : "1024 descriptors", Percentile(app.latencies, 99),
                 app.failures, Percentile(fresh, 99), fresh.size(), siege.Reopened());
      appWorst = std::max(appWorst, Percentile(app.latencies, 99));
      freshWorst = std::max(freshWorst, Percentile(fresh, 99));
      appFailures += app.failures;
    }
  }
  Report("server_newcomer_wait_app_failed", appFailures, "requests", 0);
  // The worst of the trials.
  Report("server_newcomer_wait_app_p99", appWorst, "ms", kLatencyBudgetMs);
  Report("server_newcomer_wait_fresh_p99", freshWorst, "ms", 1000);
});

/// A school's pupils signed in with their phones behind one address, more of them than the address's share of the
/// connections, each on a connection that it keeps, relaunch and settle again and again while strangers' kept
/// connections from eight other addresses fill the server, so that any connection opened anew waits with the
/// newcomers. Under 512 descriptors (128 connections, 32 of an address), so that the pupils fit within the codes that
/// one address may ask in an hour.
const Benchmark kServerSchoolSignedIn("server-school-signed-in", [] {
  constexpr int kPupils = 48, kAddresses = 8;
  constexpr auto kFilling = std::chrono::seconds(2), kMeasured = std::chrono::seconds(8);
  const TemporaryFolder data;
  ServerProgram server(data.Path(), 512);
  std::vector<std::unique_ptr<KeptConnection>> connections;
  std::vector<LoadClient> pupils(kPupils);
  for (int i = 0; i < kPupils; ++i) {
    connections.push_back(std::make_unique<KeptConnection>(server.url));
    pupils[i].SignInByPhone(std::bind_front(&KeptConnection::Post, connections.back().get()),
                            fmt::format("139{:08}", i), std::bind_front(&ServerProgram::CodeFor, &server));
    pupils[i].latencies.clear();
  }
  const std::string host = server.url.substr(std::string_view("http://").size());
  Siege siege(server.url);
  siege.Add(30 * kAddresses,
            {.start = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n\r\n", host),
             .read = 4096,
             .interval = std::chrono::milliseconds(1000)},
            kAddresses);
  const auto end = std::chrono::steady_clock::now() + kFilling + kMeasured;
  siege.RunUntil(end);
  std::this_thread::sleep_for(kFilling);
  std::vector<int> openedBefore;
  for (const auto& connection : connections) openedBefore.push_back(connection->Opened());
  std::vector<std::thread> threads;
  for (int i = 0; i < kPupils; ++i) {
    threads.emplace_back([&, i] {
      const auto post = std::bind_front(&KeptConnection::Post, connections[i].get());
      while (std::chrono::steady_clock::now() < end) pupils[i].Play(post, i, 1);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<double> latencies;
  int failures = 0, reopened = 0;
  for (int i = 0; i < kPupils; ++i) {
    latencies.insert(latencies.end(), pupils[i].latencies.begin(), pupils[i].latencies.end());
    failures += pupils[i].failures;
    reopened += connections[i]->Opened() - openedBefore[i];
  }
  fmt::print("{} pupils made {} requests, {} failed, on {} connections opened anew; p99 {:.1f} ms, slowest {:.0f} ms\n",
             kPupils, latencies.size(), failures, reopened, Percentile(latencies, 99), Percentile(latencies, 100));
  Report("server_school_signed_in_failed", failures, "requests", 0);
  Report("server_school_signed_in_p99", Percentile(latencies, 99), "ms", kLatencyBudgetMs);
});

/// A school's thousand apps behind one address relaunch at once, each on a connection of its own that it keeps: all
/// have connected before any has sent its first request, as happens when many connect faster than they are read. Under
/// this machine's limit of descriptors, and under the common 1,024, where the server holds fewer connections than
/// there are apps and makes the rest wait.
const Benchmark kServerOneAddress("server-one-address", [] {
  constexpr int kApps = 1000;
  for (const size_t descriptors : {size_t{0}, size_t{1024}}) {
    const TemporaryFolder data;
    const ServerProgram server(data.Path(), descriptors);
    std::vector<LoadClient> apps(kApps);
    std::latch connected(kApps);
    std::vector<std::thread> threads;
    for (int i = 0; i < kApps; ++i) {
      threads.emplace_back([&, i] {
        KeptConnection connection(server.url);
        connection.Open();
        connected.arrive_and_wait();
        apps[i].RunOver(std::bind_front(&KeptConnection::Post, &connection), i, 1);
      });
    }
    for (std::thread& thread : threads) thread.join();
    std::vector<double> latencies;
    int failures = 0;
    for (const LoadClient& app : apps) {
      latencies.insert(latencies.end(), app.latencies.begin(), app.latencies.end());
      failures += app.failures;
    }
    fmt::print("{} apps behind one address made {} requests; the slowest took {:.0f} ms\n", kApps, latencies.size(),
               Percentile(latencies, 100));
    Report(descriptors == 0 ? "server_one_address_1000_apps_failed" : "server_one_address_1000_apps_failed_at_1024",
           failures, "requests", 0);
  }
});

/// What a forged client, with a real guest's token and the protocol, earns in an hour of the server's clock beside a
/// perfect child who plays as fast as the server lets anyone (tests/server/forged_hour.h): its medals, grades, ability,
/// ranking place and time trained, the most of them over the child's. Over 1, some check lets a trick earn.
const Benchmark kServerForgedHour("server-forged-hour", [] {
  const TemporaryFolder data;
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = data.Path()});
  server.Start();
  LoadClient childsApp, forgersApp;
  childsApp.SignIn(server.Url(), 1);
  forgersApp.SignIn(server.Url(), 2);
  const auto accountOf = [&](LoadClient& app) {
    server::forged_hour::Account account{
        .send = [&app](const google::protobuf::Message& body) { return app.Ask(body); }};
    account.user = std::stoll(account.send(RequestUserInfo_C2S()).requestuserinfo().simpleinfo().userid());
    return account;
  };
  server::forged_hour::Account child = accountOf(childsApp), forger = accountOf(forgersApp);
  const server::forged_hour::Server onServer{
      .transact = [&](const auto& work) { server.Transact(work); },
      .wait = [&](server::Time time) { server.AdvanceClock(std::chrono::milliseconds(time)); },
      .now = [&] { return server.Now(); }};
  const auto hour = server::forged_hour::Play(onServer, child, forger, 3600 * server::kSecond);
  const auto describe = [](const server::forged_hour::Earned& earned) {
    return fmt::format("{} medals, grades {}, ability {:.1f}, place {}, {} s trained", earned.medals, earned.grades,
                       earned.ability, earned.place, earned.seconds);
  };
  fmt::print("in {} s of the server's clock, {} plays: the child {}; the forger {}\n", hour.seconds, hour.plays,
             describe(hour.child), describe(hour.forger));
  const auto over = [](double forgers, double childs) { return forgers / std::max(childs, 1.0); };
  const double most =
      std::max({over(hour.forger.medals, hour.child.medals), over(hour.forger.grades, hour.child.grades),
                over(hour.forger.ability, hour.child.ability), over(hour.forger.seconds, hour.child.seconds),
                over(hour.child.place, hour.forger.place)});
  Report("server_forged_hour_over_a_perfect_child", most, "times", 1);
});

}  // namespace
