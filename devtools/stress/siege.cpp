// Attacks a running server from loopback as a stranger would, for `./bench --stress siege`. Each attack is bounded in
// time, and ends with a line that says what it achieved; the program fails if the server gave way.
//
//   velorin-siege guess URL SECONDS           guesses phone codes for one number, as fast as it is let
//   velorin-siege sockets SOCKET-HOST PID N   opens N sockets that announce a long frame and then fall silent
//   velorin-siege slow URL PID                sixteen clients that send a byte every two seconds
// PID is the server's process, whose memory is read; the gate must answer meanwhile within its budget.

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "net/protocol/protocol.h"
#include "server/core/crypto.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kVictim[] = "13912345678";
constexpr auto kGateBudget = 2s;
constexpr long kMostGrowthKilobytes = 100 << 10;

[[noreturn]] void Fail(const std::string& why) {
  fmt::print(stderr, "{}\n", why);
  std::exit(1);
}

long ResidentKilobytes(int pid) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6));
  }
  Fail(fmt::format("there is no process {}", pid));
}

/// One request to the gate; nothing if no envelope came back.
std::optional<protocol::Msg_S2C> Ask(const std::string& url, const google::protobuf::Message& body) {
  protocol::Msg_C2S envelope = protocol::RequestOf(body);
  envelope.set_version("1.0.0");
  httplib::Client client(url);
  client.set_read_timeout(10s);
  const auto response =
      client.Post("/gate/app/post1", httplib::Params{{"data", server::ToBase64(envelope.SerializeAsString())}});
  if (!response || response->status != 200) return std::nullopt;
  const auto bytes = server::FromBase64(response->body);
  protocol::Msg_S2C reply;
  if (!bytes || !reply.ParseFromString(*bytes)) return std::nullopt;
  return reply;
}

/// How long the gate takes to answer the time; fails beyond the budget.
Clock::duration TimeTheGate(const std::string& url) {
  const auto start = Clock::now();
  if (!Ask(url, protocol::RequestServerTime_C2S())) Fail("the gate did not answer");
  const auto taken = Clock::now() - start;
  if (taken > kGateBudget) {
    Fail(fmt::format("the gate took {} ms", std::chrono::duration_cast<std::chrono::milliseconds>(taken).count()));
  }
  return taken;
}

/// Asks for codes for one phone and guesses them from several threads, until the time is up or one guess gets in.
void Guess(const std::string& url, int seconds) {
  constexpr int kThreads = 8, kCodeCount = 1'000'000;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  std::atomic<long> codes = 0, guesses = 0, entries = 0;
  std::vector<std::jthread> guessers;
  for (int thread = 0; thread < kThreads; ++thread) {
    guessers.emplace_back([&, thread] {
      std::mt19937 random(thread);
      while (Clock::now() < end && entries == 0) {
        protocol::RequestPhoneCode_C2S ask;
        ask.set_phonenum(kVictim);
        const auto sent = Ask(url, ask);
        if (sent && sent->commonresult().success()) ++codes;
        for (int i = 0; i < 5 && Clock::now() < end; ++i) {
          protocol::RequestLogin_C2S login;
          login.set_logintype(protocol::LOGIN_BY_PHONE_CODE);
          login.set_phonenum(kVictim);
          login.set_code(fmt::format("{:06}", std::uniform_int_distribution(0, kCodeCount - 1)(random)));
          const auto reply = Ask(url, login);
          ++guesses;
          if (reply && reply->has_requestlogin()) ++entries;
        }
      }
    });
  }
  guessers.clear();
  fmt::print("{} codes were sent and {} guesses made in {} s; {} got in\n", codes.load(), guesses.load(), seconds,
             entries.load());
  if (entries > 0) Fail("a guesser signed in as another phone");
}

int Connect(const std::string& hostAndPort) {
  const size_t colon = hostAndPort.find(':');
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<uint16_t>(std::stoi(hostAndPort.substr(colon + 1)))),
                      .sin_addr = {inet_addr(hostAndPort.substr(0, colon).c_str())}};
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

/// Sockets that each announce a frame of a megabyte, the longest there may be, and send no more of it.
void Sockets(const std::string& socketHost, const std::string& url, int pid, int count) {
  const long before = ResidentKilobytes(pid);
  std::vector<int> sockets;
  const std::string header("\0\x10\0\0", 4);
  for (int i = 0; i < count; ++i) {
    const int descriptor = Connect(socketHost);
    if (descriptor < 0) continue;
    send(descriptor, header.data(), header.size(), MSG_NOSIGNAL);
    sockets.push_back(descriptor);
  }
  std::this_thread::sleep_for(2s);
  const auto taken = TimeTheGate(url);
  const long growth = ResidentKilobytes(pid) - before;
  for (const int descriptor : sockets) close(descriptor);
  fmt::print("{} silent sockets grew the server by {} MB; the gate answered in {} ms\n", count, growth >> 10,
             std::chrono::duration_cast<std::chrono::milliseconds>(taken).count());
  if (growth > kMostGrowthKilobytes) Fail("the silent sockets took too much of the server's memory");
}

/// Sixteen posts that send their body a byte every two seconds, while the gate is timed.
void Slow(const std::string& url, int pid) {
  constexpr int kClients = 16;
  constexpr auto kDrip = 2s, kLength = 40s;
  const long before = ResidentKilobytes(pid);
  const std::string hostAndPort = url.substr(url.find("//") + 2);
  std::vector<std::jthread> clients;
  std::atomic<bool> isOver = false;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&] {
      const int descriptor = Connect(hostAndPort);
      const std::string head = "POST /gate/app/post1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000\r\n\r\n";
      send(descriptor, head.data(), head.size(), MSG_NOSIGNAL);
      while (!isOver && send(descriptor, "d", 1, MSG_NOSIGNAL) == 1) std::this_thread::sleep_for(kDrip);
      close(descriptor);
    });
  }
  Clock::duration slowest{};
  for (const auto end = Clock::now() + kLength; Clock::now() < end; std::this_thread::sleep_for(1s)) {
    slowest = std::max(slowest, TimeTheGate(url));
  }
  isOver = true;
  clients.clear();
  fmt::print("with {} slow clients the gate answered within {} ms; the server grew by {} MB\n", kClients,
             std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(),
             (ResidentKilobytes(pid) - before) >> 10);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() == 3 && arguments[0] == "guess") {
    Guess(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 5 && arguments[0] == "sockets") {
    Sockets(arguments[1], arguments[2], std::stoi(arguments[3]), std::stoi(arguments[4]));
  } else if (arguments.size() == 3 && arguments[0] == "slow") {
    Slow(arguments[1], std::stoi(arguments[2]));
  } else {
    Fail("usage: velorin-siege guess URL SECONDS | sockets SOCKET-HOST URL PID COUNT | slow URL PID");
  }
}
