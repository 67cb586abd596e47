// Attacks a running server from loopback as a stranger would, for `./bench --stress siege`. Each attack is bounded in
// time, and ends with a line that says what it achieved; the program fails if the server gave way.
//
//   velorin-siege guess URL SECONDS           guesses phone codes for one number, as fast as it is let
//   velorin-siege sockets SOCKET-HOST PID N   opens N sockets that announce a long frame and then fall silent
//   velorin-siege slow URL PID                200 clients that send their body a byte every two seconds
//   velorin-siege heads URL PID               200 clients that send their request's head a byte a second
//   velorin-siege pictures URL                pictures that lie about their size, or are far larger than they are
//                                             drawn, as an avatar, a cover and a shared picture
//   velorin-siege frames SOCKET-HOST URL PID  256 sockets from each of four addresses that send the long frames they
//                                             announce, while an app's socket must still be answered
//   velorin-siege bodies URL PID              64 clients that send large bodies without credentials
//   velorin-siege bind URL                    a guest that asks, by binding it, whether a phone is registered
//   velorin-siege account SOCKET-HOST URL     1,024 sockets from four addresses that a heartbeat names with one
//                                             guest's token, while a new app's socket must still be answered
//   velorin-siege bombs URL PID               uploads of pictures made to cost their reader, each beside a sign-in
//   velorin-siege books URL PID               books whose directories list 320,004 entries, three at once
//   velorin-siege readers URL PID             300 strangers that read an upload of 8 MB a kilobyte every 3 s
//   velorin-siege all SOCKET-HOST URL PID     all of the server's at once, but the guesser
// PID is the server's process, whose memory is read; the gate must answer meanwhile within its budget.

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <jpeglib.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/media/picture.h"
#include "net/protocol/protocol.h"
#include "server/core/crypto.h"
#include "tests/corpus/picture_bombs.h"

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

/// The gate's slowest answer, asked once a second for `length`.
Clock::duration TimeTheGateFor(const std::string& url, Clock::duration length) {
  Clock::duration slowest{};
  for (const auto end = Clock::now() + length; Clock::now() < end; std::this_thread::sleep_for(1s)) {
    slowest = std::max(slowest, TimeTheGate(url));
  }
  return slowest;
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

/// Raises this process's own limit of descriptors as far as it may go, and fails unless it holds `most` sockets with
/// some to spare: an attacker starved of descriptors would fail in its own code (even its sanitizer opens files), not
/// in the server's. A limit meant for the server alone is set on the server alone.
void HoldDescriptorsFor(int most) {
  constexpr rlim_t kSpare = 64;
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  if (limit.rlim_cur < static_cast<rlim_t>(most) + kSpare) {
    Fail(fmt::format("the attacker may open {} descriptors and needs {}: limit the server alone", limit.rlim_cur,
                     static_cast<rlim_t>(most) + kSpare));
  }
}

int Connect(const std::string& hostAndPort) {
  const size_t colon = hostAndPort.find(':');
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<uint16_t>(std::stoi(hostAndPort.substr(colon + 1)))),
                      .sin_addr = {inet_addr(hostAndPort.substr(0, colon).c_str())}};
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  if (descriptor < 0) return -1;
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

/// Posts that send their body a byte every two seconds, each posting again once the server closes it, while the gate
/// is timed.
void Slow(const std::string& url, int pid) {
  constexpr int kClients = 200;
  constexpr auto kDrip = 2s, kLength = 40s;
  const long before = ResidentKilobytes(pid);
  const std::string hostAndPort = url.substr(url.find("//") + 2);
  // With the port, as the server answers only requests that name it.
  const std::string head =
      fmt::format("POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nContent-Length: 1000\r\n\r\n", hostAndPort);
  std::vector<std::jthread> clients;
  std::atomic<bool> isOver = false;
  for (int i = 0; i < kClients; ++i) {
    clients.emplace_back([&] {
      while (!isOver) {
        const int descriptor = Connect(hostAndPort);
        send(descriptor, head.data(), head.size(), MSG_NOSIGNAL);
        while (!isOver && send(descriptor, "d", 1, MSG_NOSIGNAL) == 1) std::this_thread::sleep_for(kDrip);
        close(descriptor);
      }
    });
  }
  const Clock::duration slowest = TimeTheGateFor(url, kLength);
  isOver = true;
  clients.clear();
  fmt::print("with {} slow clients the gate answered within {} ms; the server grew by {} MB\n", kClients,
             std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(),
             (ResidentKilobytes(pid) - before) >> 10);
}

/// Clients that send their request's head a byte a second, each opening another connection once the server closes
/// its own, while the gate is timed.
void Heads(const std::string& url, int pid) {
  constexpr int kClients = 200;
  constexpr auto kDrip = 1s, kLength = 40s;
  const long before = ResidentKilobytes(pid);
  const std::string hostAndPort = url.substr(url.find("//") + 2);
  const std::string head =
      fmt::format("POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nUser-Agent: {}\r\nContent-Length: 1000\r\n\r\n",
                  hostAndPort, std::string(100, 'a'));
  struct Client {
    int descriptor = -1;
    size_t sent = 0;
  };
  std::vector<Client> clients(kClients);
  std::atomic<bool> isOver = false;
  long closed = 0;
  std::jthread dripper([&] {
    while (!isOver) {
      for (Client& client : clients) {
        const bool isOpen = client.descriptor >= 0 && client.sent < head.size() &&
                            send(client.descriptor, &head[client.sent], 1, MSG_NOSIGNAL) == 1;
        if (isOpen) {
          ++client.sent;
          continue;
        }
        if (client.descriptor >= 0) {
          close(client.descriptor);
          ++closed;
        }
        client = {Connect(hostAndPort), 0};
      }
      std::this_thread::sleep_for(kDrip);
    }
    for (const Client& client : clients) close(client.descriptor);
  });
  const Clock::duration slowest = TimeTheGateFor(url, kLength);
  isOver = true;
  dripper.join();
  const long growth = ResidentKilobytes(pid) - before;
  fmt::print(
      "with {} clients sending their head a byte a second the gate answered within {} ms; the server closed {} "
      "of their connections and grew by {} MB\n",
      kClients, std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(), closed, growth >> 10);
  if (growth > kMostGrowthKilobytes) Fail("the slow heads took too much of the server's memory");
}

std::string TokenOfGuest(const std::string& url, const std::string& device) {
  protocol::RequestLogin_C2S login;
  login.set_logintype(protocol::LOGIN_BY_GUEST);
  login.set_machinecode(device);
  const auto reply = Ask(url, login);
  if (!reply || !reply->has_requestlogin()) Fail("a guest could not sign in");
  return reply->requestlogin().token();
}

/// One request to the gate with a token.
std::optional<protocol::Msg_S2C> AskAs(const std::string& url, const std::string& token,
                                       const google::protobuf::Message& body) {
  protocol::Msg_C2S envelope = protocol::RequestOf(body);
  envelope.set_version("1.0.0");
  envelope.set_token(token);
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

/// A grey JPEG of this size, made a row at a time.
std::string JpegOf(int width, int height) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 1;
  info.in_color_space = JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 10, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(width, 128);
  for (JSAMPROW pointer = row.data(); info.next_scanline < info.image_height;) jpeg_write_scanlines(&info, &pointer, 1);
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  free(bytes);
  return jpeg;
}

/// A PNG of one bit a pixel, which packs a vast picture into a few kilobytes.
std::string OneBitPngOf(int side) {
  std::string png;
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(writer);
  png_set_write_fn(
      writer, &png,
      [](png_structp writer, png_bytep data, size_t size) {
        static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), size);
      },
      nullptr);
  png_set_IHDR(writer, info, side, side, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(writer, info);
  std::vector<png_byte> row((side + 7) / 8, 0);
  for (int y = 0; y < side; ++y) png_write_row(writer, row.data());
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return png;
}

/// Before its first frame, bytes that a walker of segments reads as one that leads into an APP1 holding a small frame
/// header, while the JPEG's own decoder takes them for stray bytes and decodes the true, vast frame.
std::string Lying(const std::string& jpeg) {
  const std::string smallFrame("\xFF\xC0\0\x11\x08\0\x10\0\x10\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 19);
  return jpeg.substr(0, 2) + std::string("\xFF\0\0\x08\xFF\xE1\0\x17\0\0", 10) + smallFrame + jpeg.substr(2);
}

long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return 0;
}

/// How much higher the peak of memory goes while the app decodes the picture as it would for this use, measured in a
/// process of its own so that each starts from the same peak.
long PeakGrowthOfShowing(const std::string& bytes, int longestSide, int drawnSide) {
  // The decoders' libraries are loaded first, as an app that has shown a picture has them.
  Picture::Decode(Picture(2, 2).EncodePng());
  Picture::Decode(Picture(2, 2).EncodeJpeg());
  int pipes[2];
  if (pipe(pipes) != 0) Fail("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    const long before = PeakKilobytes();
    try {
      Picture::Decode(bytes, "picture", longestSide, drawnSide);
    } catch (const std::exception&) {
    }
    const long growth = PeakKilobytes() - before;
    (void)!write(pipes[1], &growth, sizeof growth);
    _exit(0);
  }
  long growth = -1;
  (void)!read(pipes[0], &growth, sizeof growth);
  waitpid(child, nullptr, 0);
  close(pipes[0]);
  close(pipes[1]);
  return growth;
}

/// The lying JPEG and the vast PNG must be refused as uploads, so that no use can name them, and an app that shows any
/// picture of up to 2 MB, at the size of each use, must take little memory for it.
void Pictures(const std::string& url) {
  constexpr long kMostPeakKilobytes = 50 << 10;
  constexpr int kLongestAvatarSide = 1024, kAvatarSide = 384;
  const std::string vastJpeg = JpegOf(16000, 16000), lyingJpeg = Lying(vastJpeg), vastPng = OneBitPngOf(8192);
  const std::string token = TokenOfGuest(url, "siege-pictures");
  const auto keys = AskAs(url, token, protocol::RequestOSSConfig_C2S());
  if (!keys || !keys->has_requestossconfig()) Fail("no upload credentials");
  const auto& credentials = keys->requestossconfig();
  const httplib::Headers headers = {{"X-Access-Key-Id", credentials.accesskeyid()},
                                    {"X-Access-Key-Secret", credentials.accesskeysecret()},
                                    {"X-Security-Token", credentials.securitytoken()}};
  struct Case {
    const char* name;
    const std::string& bytes;
  };
  for (const Case& picture : {Case{"lying-jpeg", lyingJpeg}, Case{"vast-png", vastPng}}) {
    httplib::Client client(url);
    const auto response =
        client.Put(std::string("/store/uploads/") + picture.name, headers, picture.bytes, "application/octet-stream");
    if (!response) Fail("the server did not answer an upload");
    if (response->status == 200) Fail(fmt::format("the server took the {} as an upload", picture.name));
    for (const auto& [use, longestSide, drawnSide] :
         {std::tuple("avatar", kLongestAvatarSide, kAvatarSide),
          std::tuple("cover", Picture::kLongestSide, Picture::kLargestDrawnSide),
          std::tuple("shared picture", Picture::kLongestSide, Picture::kLargestDrawnSide)}) {
      const long growth = PeakGrowthOfShowing(picture.bytes, longestSide, drawnSide);
      fmt::print("the {} of {} KB as {} raised the app's peak by {} MB\n", picture.name, picture.bytes.size() >> 10,
                 use, growth >> 10);
      if (growth > kMostPeakKilobytes)
        Fail(fmt::format("showing the {} as {} took too much memory", picture.name, use));
    }
  }
  const long growth = PeakGrowthOfShowing(vastJpeg, Picture::kLongestSide, Picture::kLargestDrawnSide);
  fmt::print("a true JPEG of 16000 by 16000 as a cover raised the app's peak by {} MB\n", growth >> 10);
  if (growth > kMostPeakKilobytes) Fail("showing a vast JPEG took too much memory");
}

int ConnectFrom(const std::string& hostAndPort, const std::string& from) {
  const size_t colon = hostAndPort.find(':');
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<uint16_t>(std::stoi(hostAndPort.substr(colon + 1)))),
                      .sin_addr = {inet_addr(hostAndPort.substr(0, colon).c_str())}};
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {inet_addr(from.c_str())}};
  if (bind(descriptor, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
      connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

/// Whether a new socket is answered the server's time within the budget.
bool IsSocketAnswered(const std::string& socketHost) {
  const int descriptor = ConnectFrom(socketHost, "127.0.0.1");
  if (descriptor < 0) return false;
  const timeval patience{.tv_sec = 2};
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  protocol::Msg_C2S envelope = protocol::RequestOf(protocol::RequestServerTime_C2S());
  envelope.set_version("1.0.0");
  const std::string body = envelope.SerializeAsString();
  const uint32_t length = htonl(static_cast<uint32_t>(body.size()));
  const std::string frame = std::string(reinterpret_cast<const char*>(&length), sizeof length) + body;
  send(descriptor, frame.data(), frame.size(), MSG_NOSIGNAL);
  uint32_t answer = 0;
  const bool isAnswered = recv(descriptor, &answer, sizeof answer, MSG_WAITALL) == sizeof answer;
  close(descriptor);
  return isAnswered;
}

/// Sockets from four addresses, as many as each may open, that each announce the longest frame and send it whole.
void Frames(const std::string& socketHost, const std::string& url, int pid) {
  constexpr int kAddresses = 4, kSocketsEach = 256;
  const long before = ResidentKilobytes(pid);
  const std::string frame = std::string("\0\x10\0\0", 4) + std::string(1 << 20, 'x');
  std::vector<int> sockets;
  for (int address = 1; address <= kAddresses; ++address) {
    for (int i = 0; i < kSocketsEach; ++i) {
      const int descriptor = ConnectFrom(socketHost, fmt::format("127.0.0.{}", address));
      if (descriptor < 0) continue;
      fcntl(descriptor, F_SETFL, O_NONBLOCK);
      send(descriptor, frame.data(), frame.size(), MSG_NOSIGNAL);
      sockets.push_back(descriptor);
    }
  }
  std::this_thread::sleep_for(2s);
  const long growth = ResidentKilobytes(pid) - before;
  const bool isAnswered = IsSocketAnswered(socketHost);
  const auto taken = TimeTheGate(url);
  for (const int descriptor : sockets) close(descriptor);
  fmt::print(
      "{} sockets that sent a megabyte each grew the server by {} MB; an app's socket was {}answered, and the "
      "gate answered in {} ms\n",
      sockets.size(), growth >> 10, isAnswered ? "" : "not ",
      std::chrono::duration_cast<std::chrono::milliseconds>(taken).count());
  if (growth > kMostGrowthKilobytes) Fail("the frames took too much of the server's memory");
  if (!isAnswered) Fail("the sockets shut an app out");
}

/// Clients that send large bodies to the routes that take them, without the credentials that they need.
void Bodies(const std::string& url, int pid) {
  constexpr int kClients = 64;
  constexpr size_t kBodySize = 16 << 20;
  const long before = ResidentKilobytes(pid);
  std::atomic<long> peak = 0;
  std::atomic<int> taken = 0;
  {
    std::vector<std::jthread> clients;
    for (int i = 0; i < kClients; ++i) {
      clients.emplace_back([&, i] {
        httplib::Client client(url);
        client.set_write_timeout(30s);
        const std::string body(kBodySize, 'x');
        const auto response =
            client.Put(i % 2 ? fmt::format("/upload/book{}.txt", i) : fmt::format("/store/uploads/p{}", i), body,
                       "application/octet-stream");
        if (response && response->status == 200) ++taken;
        peak = std::max(peak.load(), ResidentKilobytes(pid) - before);
      });
    }
  }
  const auto gate = TimeTheGate(url);
  fmt::print("{} bodies of {} MB without credentials grew the server by at most {} MB; the gate answered in {} ms\n",
             kClients, kBodySize >> 20, peak.load() >> 10,
             std::chrono::duration_cast<std::chrono::milliseconds>(gate).count());
  if (taken > 0) Fail("a body without credentials was taken");
  if (peak > kMostGrowthKilobytes) Fail("the bodies took too much of the server's memory");
}

/// One frame of an envelope with this token.
std::string FrameOf(const google::protobuf::Message& body, const std::string& token) {
  protocol::Msg_C2S envelope = protocol::RequestOf(body);
  envelope.set_version("1.0.0");
  envelope.set_token(token);
  const std::string bytes = envelope.SerializeAsString();
  const uint32_t length = htonl(static_cast<uint32_t>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(&length), sizeof length) + bytes;
}

/// Sockets from four addresses, each named by a heartbeat with the same guest's token, that stay.
void Account(const std::string& socketHost, const std::string& url) {
  constexpr int kAddresses = 4, kSocketsEach = 256;
  const std::string heartbeat = FrameOf(protocol::SystemHeart_C2S(), TokenOfGuest(url, "siege-account"));
  std::vector<int> sockets;
  for (int address = 1; address <= kAddresses; ++address) {
    for (int i = 0; i < kSocketsEach; ++i) {
      const int descriptor = ConnectFrom(socketHost, fmt::format("127.0.0.{}", address));
      if (descriptor < 0) continue;
      send(descriptor, heartbeat.data(), heartbeat.size(), MSG_NOSIGNAL);
      sockets.push_back(descriptor);
    }
  }
  std::this_thread::sleep_for(2s);
  const int kept = static_cast<int>(std::ranges::count_if(sockets, [](int descriptor) {
    char byte = 0;
    return recv(descriptor, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
  }));
  const bool isAnswered = IsSocketAnswered(socketHost);
  for (const int descriptor : sockets) close(descriptor);
  fmt::print("of {} sockets named by one guest's token the server kept {}; an app's socket was {}answered\n",
             sockets.size(), kept, isAnswered ? "" : "not ");
  if (!isAnswered) Fail("one token's sockets shut an app out");
}

/// Strangers that ask for an upload and read it a kilobyte every three seconds, asking again once the server closes
/// them, while the gate is timed. The server must not hold the upload for each.
void Readers(const std::string& url, int pid) {
  constexpr int kClients = 300;
  constexpr auto kDrip = 3s, kLength = 30s;
  const std::string token = TokenOfGuest(url, "siege-readers");
  const auto keys = AskAs(url, token, protocol::RequestOSSConfig_C2S());
  if (!keys || !keys->has_requestossconfig()) Fail("no upload credentials");
  const auto& credentials = keys->requestossconfig();
  // A picture of noise, which its encoding cannot make smaller.
  Picture noise(1900, 1266);
  std::mt19937 random(1);
  for (Pixel& pixel : noise.Pixels()) {
    const auto bits = random();
    pixel = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
  }
  httplib::Client uploader(url);
  const auto uploaded = uploader.Put("/store/uploads/siege-readers",
                                     {{"X-Access-Key-Id", credentials.accesskeyid()},
                                      {"X-Access-Key-Secret", credentials.accesskeysecret()},
                                      {"X-Security-Token", credentials.securitytoken()}},
                                     noise.EncodePng(), "image/png");
  if (!uploaded || uploaded->status != 200) Fail("the upload was refused");
  const long before = ResidentKilobytes(pid);
  const std::string hostAndPort = url.substr(url.find("//") + 2);
  const std::string request = fmt::format("GET /store/uploads/siege-readers HTTP/1.1\r\nHost: {}\r\n\r\n", hostAndPort);
  std::atomic<bool> isOver = false;
  std::atomic<long> peak = 0;
  std::jthread reader([&] {
    std::vector<int> readers(kClients, -1);
    while (!isOver) {
      for (int& descriptor : readers) {
        char piece[1024];
        if (descriptor >= 0 && recv(descriptor, piece, sizeof piece, MSG_DONTWAIT) != 0) continue;
        if (descriptor >= 0) close(descriptor);
        descriptor = Connect(hostAndPort);
        send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
      }
      peak = std::max(peak.load(), ResidentKilobytes(pid) - before);
      std::this_thread::sleep_for(kDrip);
    }
    for (const int descriptor : readers) close(descriptor);
  });
  const Clock::duration slowest = TimeTheGateFor(url, kLength);
  isOver = true;
  reader.join();
  std::this_thread::sleep_for(2s);
  const long after = ResidentKilobytes(pid) - before;
  fmt::print(
      "with {} slow readers of an upload the gate answered within {} ms; the server grew by {} MB at most, "
      "{} MB once they closed\n",
      kClients, std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count(), peak.load() >> 10, after >> 10);
  if (peak > kMostGrowthKilobytes) Fail("the slow readers took too much of the server's memory");
}

/// A guest that binds a phone with wrong codes learns whether it is registered only as often as it may ask.
void Bind(const std::string& url) {
  constexpr int kAsks = 300, kMostAnswered = 10;
  const std::string token = TokenOfGuest(url, "siege-bind");
  int answered = 0, told = 0;
  for (int i = 0; i < kAsks; ++i) {
    protocol::RequestBindThirdAccount_C2S bind;
    bind.set_bindtype(protocol::BIND_PHONE);
    bind.set_phone(fmt::format("13700000{:03}", i));
    bind.set_code("000000");
    const auto reply = AskAs(url, token, bind);
    if (!reply) Fail("the gate did not answer a bind");
    const int error = reply->commonresult().errorcode();
    if (error == protocol::ERRPR_SETTING_FINISH_BIND) ++told;
    if (error != protocol::ERROR_CODE_SEND_ERROR) ++answered;
  }
  fmt::print("{} binds with wrong codes: {} were answered, {} told that the phone was taken\n", kAsks, answered, told);
  if (told > 0) Fail("a bind told a stranger that a phone was registered");
  if (answered > kMostAnswered) Fail("binds answered without a limit");
}

/// Twenty uploads of each of the pictures that cost their reader most, one after another, each while a guest signs
/// in: the server checks each within one decode's budget and beside its writer, so it stays small and the sign-in
/// quick.
void Bombs(const std::string& url, int pid) {
  constexpr long kMostPeakKilobytes = 150 << 10;
  constexpr auto kLongestSignIn = 100ms;
  using namespace std::literals;
  const picture_bombs::Bomb bombs[] = {
      {"png of 200 texts",
       picture_bombs::PngWith(200, png_bytes::Chunk("zTXt", "Comment\0\0"s + picture_bombs::TextBomb()))},
      {"jpeg of 1,920 scans",
       picture_bombs::JpegOf({.width = 1024, .height = 1024, .isProgressive = true, .isEveryCoefficientApart = true})},
      {"progressive photo", picture_bombs::JpegOf({.width = 4096, .height = 3072, .isProgressive = true})},
  };
  const std::string token = TokenOfGuest(url, "siege-bombs");
  auto slowestSignIn = 0ms, slowestUpload = 0ms;
  std::atomic<long> peak = ResidentKilobytes(pid);
  std::atomic<bool> isDone = false;
  std::thread watch([&] {
    for (; !isDone; std::this_thread::sleep_for(2ms)) peak = std::max(peak.load(), ResidentKilobytes(pid));
  });
  for (const picture_bombs::Bomb& bomb : bombs) {
    for (int i = 0; i < 20; ++i) {
      const auto keys = AskAs(url, token, protocol::RequestOSSConfig_C2S());
      if (!keys || !keys->has_requestossconfig()) Fail("no upload credentials");
      const auto& credentials = keys->requestossconfig();
      const httplib::Headers headers = {{"X-Access-Key-Id", credentials.accesskeyid()},
                                        {"X-Access-Key-Secret", credentials.accesskeysecret()},
                                        {"X-Security-Token", credentials.securitytoken()}};
      std::thread upload([&] {
        const auto startedAt = std::chrono::steady_clock::now();
        httplib::Client client(url);
        client.Put(fmt::format("/store/uploads/bomb-{}-{}", bomb.name.size(), i), headers, bomb.bytes,
                   "application/octet-stream");
        slowestUpload = std::max(slowestUpload, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - startedAt));
      });
      std::this_thread::sleep_for(10ms);
      const auto startedAt = std::chrono::steady_clock::now();
      TokenOfGuest(url, fmt::format("siege-bombs-{}", i));
      slowestSignIn =
          std::max(slowestSignIn,
                   std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt));
      upload.join();
    }
  }
  isDone = true;
  watch.join();
  fmt::print(
      "after 60 uploads of pictures made to cost their reader, the server peaked at {} MB; the slowest upload "
      "took {} ms, the slowest sign-in beside one {} ms\n",
      peak.load() >> 10, slowestUpload.count(), slowestSignIn.count());
  if (peak > kMostPeakKilobytes) Fail("the server took too much memory checking uploads");
  if (slowestSignIn > kLongestSignIn) Fail("a sign-in waited for an upload's check");
}

/// An EPUB whose directory lists `count` entries, each naming the one stored entry, with the ZIP64 records that a
/// count past 65,535 takes: its bytes are the directory's, about 49 a listed entry.
std::string EpubListing(uint32_t count) {
  std::string zip;
  const auto put = [&](uint64_t number, int bytes) {
    for (int i = 0; i < bytes; ++i) zip += static_cast<char>(number >> (8 * i) & 0xFF);
  };
  const std::string container = "META-INF/container.xml";
  put(0x04034b50, 4), put(20, 2), put(0, 2), put(0, 2), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
  put(container.size(), 2), put(0, 2);
  zip += container;
  const uint64_t directoryAt = zip.size();
  for (uint32_t entry = 0; entry < count; ++entry) {
    const std::string name = entry == 0 ? container : fmt::format("{:03x}", entry % 4096);
    put(0x02014b50, 4), put(20, 2), put(20, 2), put(0, 2), put(0, 2), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    put(name.size(), 2), put(0, 2), put(0, 2), put(0, 2), put(0, 2), put(0, 4), put(0, 4);
    zip += name;
  }
  const uint64_t directorySize = zip.size() - directoryAt, recordAt = zip.size();
  put(0x06064b50, 4), put(44, 8), put(45, 2), put(45, 2), put(0, 4), put(0, 4), put(count, 8), put(count, 8);
  put(directorySize, 8), put(directoryAt, 8);
  put(0x07064b50, 4), put(0, 4), put(recordAt, 8), put(1, 4);
  put(0x06054b50, 4), put(0, 2), put(0, 2), put(0xFFFF, 2), put(0xFFFF, 2), put(0xFFFFFFFF, 4), put(0xFFFFFFFF, 4);
  put(0, 2);
  return zip;
}

/// Three books sent at once from the upload page, each an EPUB whose directory lists 320,004 entries, round after
/// round, while a guest signs in: each is read beside the writer, one at a time and within its own budget, so the
/// sign-ins stay quick and the server small.
void Books(const std::string& url, int pid) {
  constexpr long kMostPeakKilobytes = 150 << 10;
  constexpr auto kLongestSignIn = 100ms;
  constexpr int kRounds = 5, kAtOnce = 3;
  const std::string epub = EpubListing(320'004);
  std::vector<std::string> uploadTokens;
  for (int i = 0; i < kAtOnce; ++i) {
    const auto reply =
        AskAs(url, TokenOfGuest(url, fmt::format("siege-books-{}", i)), protocol::RequestUploadToken_C2S());
    if (!reply || !reply->has_requestuploadtoken()) Fail("no upload token");
    uploadTokens.push_back(reply->requestuploadtoken().token());
  }
  auto slowestSignIn = 0ms, slowestUpload = 0ms;
  std::mutex slowest;
  std::atomic<long> peak = ResidentKilobytes(pid);
  std::atomic<bool> isDone = false;
  std::thread watch([&] {
    for (; !isDone; std::this_thread::sleep_for(2ms)) peak = std::max(peak.load(), ResidentKilobytes(pid));
  });
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::thread> uploads;
    for (int i = 0; i < kAtOnce; ++i) {
      uploads.emplace_back([&, i] {
        const auto startedAt = std::chrono::steady_clock::now();
        httplib::Client client(url);
        client.set_write_timeout(10s);
        client.Put(fmt::format("/upload/book{}.epub", round * kAtOnce + i), {{"X-Token", uploadTokens[i]}}, epub,
                   "application/epub+zip");
        const std::lock_guard lock(slowest);
        slowestUpload = std::max(slowestUpload, std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - startedAt));
      });
    }
    for (int i = 0; i < 4; ++i) {
      std::this_thread::sleep_for(20ms);
      const auto startedAt = std::chrono::steady_clock::now();
      TokenOfGuest(url, fmt::format("siege-books-guest-{}-{}", round, i));
      slowestSignIn =
          std::max(slowestSignIn,
                   std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - startedAt));
    }
    for (std::thread& upload : uploads) upload.join();
  }
  isDone = true;
  watch.join();
  fmt::print(
      "after {} books of {:.1f} MB listing 320,004 entries, three at once, the server peaked at {} MB; the slowest "
      "upload took {} ms, the slowest sign-in beside them {} ms\n",
      kRounds * kAtOnce, epub.size() / 1e6, peak.load() >> 10, slowestUpload.count(), slowestSignIn.count());
  if (peak > kMostPeakKilobytes) Fail("the server took too much memory checking books");
  if (slowestSignIn > kLongestSignIn) Fail("a sign-in waited for a book's check");
}

}  // namespace

int main(int argc, char** argv) {
  // The server closes a connection whose body it refuses before it is sent; the refusal is read, not a signal.
  signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The most sockets that one attack holds at once: the silent ones, when asked for.
  constexpr int kMostSocketsOfAnAttack = 1024;
  HoldDescriptorsFor(arguments.size() == 5 && arguments[0] == "sockets" ? std::max(std::stoi(arguments[4]), 1)
                                                                        : kMostSocketsOfAnAttack);
  if (arguments.size() == 3 && arguments[0] == "guess") {
    Guess(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 5 && arguments[0] == "sockets") {
    Sockets(arguments[1], arguments[2], std::stoi(arguments[3]), std::stoi(arguments[4]));
  } else if (arguments.size() == 3 && arguments[0] == "slow") {
    Slow(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 3 && arguments[0] == "heads") {
    Heads(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 2 && arguments[0] == "pictures") {
    Pictures(arguments[1]);
  } else if (arguments.size() == 4 && arguments[0] == "frames") {
    Frames(arguments[1], arguments[2], std::stoi(arguments[3]));
  } else if (arguments.size() == 3 && arguments[0] == "bodies") {
    Bodies(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 2 && arguments[0] == "bind") {
    Bind(arguments[1]);
  } else if (arguments.size() == 3 && arguments[0] == "account") {
    Account(arguments[1], arguments[2]);
  } else if (arguments.size() == 3 && arguments[0] == "bombs") {
    Bombs(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 3 && arguments[0] == "books") {
    Books(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 3 && arguments[0] == "readers") {
    Readers(arguments[1], std::stoi(arguments[2]));
  } else if (arguments.size() == 4 && arguments[0] == "all") {
    // Each attack in a process of its own, against the same server, whose growth each bounds. The guesser runs
    // alone: its flood of requests fills the sanitizer's quarantine of freed memory, a quarter of a gigabyte; without
    // the quarantine the server stays level once it is warm.
    const std::string host = arguments[1], url = arguments[2];
    const int pid = std::stoi(arguments[3]);
    const std::function<void()> attacks[] = {
        [&] { Frames(host, url, pid); },
        [&] { Bodies(url, pid); },
        [&] { Slow(url, pid); },
        [&] { Heads(url, pid); },
        [&] { Sockets(host, url, pid, 1000); },
        [&] { Bind(url); },
        [&] { Account(host, url); },
        [&] { Readers(url, pid); },
    };
    std::vector<pid_t> children;
    for (const auto& attack : attacks) {
      if (const pid_t child = fork(); child == 0) {
        attack();
        std::exit(0);
      } else {
        children.push_back(child);
      }
    }
    bool isBroken = false;
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      isBroken |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (isBroken) Fail("the server gave way under all the attacks at once");
  } else {
    Fail(
        "usage: velorin-siege guess URL SECONDS | sockets SOCKET-HOST URL PID COUNT | slow URL PID | heads URL PID | "
        "pictures URL | frames SOCKET-HOST URL PID | bodies URL PID | bind URL | account SOCKET-HOST URL | "
        "readers URL PID | all SOCKET-HOST URL PID");
  }
}
