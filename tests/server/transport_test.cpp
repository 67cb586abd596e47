#include <arpa/inet.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#ifdef VELORIN_SANITIZED
#include <sanitizer/allocator_interface.h>
#endif
#include <httplib.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <optional>
#include <random>

#include "devtools/drive/full_disk.h"
#include "engine/media/picture.h"
#include "server/core/crypto.h"
#include "server/transport/descriptors.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using namespace std::literals;
using testing::IsEmpty;

class TransportTest : public ServerTest {
 protected:
  /// Launches on a full disk: the client's saved login signs in and reads, a write is refused as the storage being
  /// full, and a page is served. With room again, the next launch writes, and has lost nothing.
  /// The client follows the server to its new address, should the last launch's ports have been taken meanwhile.
  void ExpectAFullDiskLaunchToReadWhatWasKept(Client client, const std::string& nickname) {
    std::optional<FullDisk> full(std::in_place);
    Relaunch();
    client.url = server->Url();
    const auto relogin =
        Stranger().Ask<RequestLogin_S2C>(Make<RequestLogin_C2S>("loginType: LOGIN_BY_TOKEN token: '{}'", client.token));
    const std::string nicknameRead = relogin.simpleinfo().nickname();
    const auto user = client.ErrorOf(RequestUserInfo_C2S());
    const auto track = client.ErrorOf(Make<ReportUserTrack_C2S>("pageName: 'a page of the app'"));
    const int page = Http("GET", server->Url() + "/share/names").status;
    full.reset();
    EXPECT_EQ(nicknameRead, nickname);
    EXPECT_EQ(user, std::nullopt);
    EXPECT_EQ(track, ERROR_STORAGE_FULL);
    EXPECT_EQ(page, 200);

    Relaunch();
    client.url = server->Url();
    EXPECT_EQ(client.ErrorOf(Make<ReportUserTrack_C2S>("pageName: 'a page of the app'")), std::nullopt);
    EXPECT_EQ(client.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).simpleinfo().nickname(), nickname);
  }

  void PutInStore(const std::string& path, const std::string& bytes) {
    const auto file = data.Path() / "store" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << bytes;
  }

  /// A connection to the HTTP port, from another loopback address if given.
  int ConnectToHttp(const std::string& from = "") const {
    const auto address = Split(HostAndPort(), ':');
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    if (!from.empty()) {
      const sockaddr_in at{.sin_family = AF_INET, .sin_addr = {inet_addr(from.c_str())}};
      EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    }
    const sockaddr_in to{.sin_family = AF_INET,
                         .sin_port = htons(std::stoi(address.at(1))),
                         .sin_addr = {inet_addr(address.at(0).c_str())}};
    // Well within the time that a whole body is allowed.
    const timeval patience{.tv_sec = 5};
    setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    EXPECT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    return descriptor;
  }

  std::string HostAndPort() const { return server->Url().substr(std::string_view("http://").size()); }

  /// A connection that has sent a request's head, announcing a body that it does not send.
  int OpenWithHead(const std::string& method, const std::string& path, size_t length, const std::string& more = "",
                   const std::string& start = "", const std::string& from = "") const {
    const int descriptor = ConnectToHttp(from);
    const std::string head = fmt::format("{} {} HTTP/1.1\r\nHost: {}\r\n{}Content-Length: {}\r\n\r\n{}", method, path,
                                         HostAndPort(), more, length, start);
    EXPECT_EQ(send(descriptor, head.data(), head.size(), MSG_NOSIGNAL), std::ssize(head));
    return descriptor;
  }

  /// The answer, whole before the server closes the connection, or what came of it within the patience.
  static std::string AnswerTo(int descriptor) {
    std::string answer;
    for (char piece[4096]; const ssize_t received = recv(descriptor, piece, sizeof piece, 0);) {
      if (received < 0) break;
      answer.append(piece, received);
    }
    close(descriptor);
    return answer;
  }

  /// Whether the server has said something, or closed the connection, within the time.
  static bool HasSpokenWithin(int descriptor, std::chrono::milliseconds time) {
    pollfd polled{.fd = descriptor, .events = POLLIN};
    return poll(&polled, 1, static_cast<int>(time.count())) > 0;
  }

  static bool IsOpen(int descriptor) {
    char byte = 0;
    return recv(descriptor, &byte, 1, MSG_DONTWAIT | MSG_PEEK) < 0 && errno == EAGAIN;
  }

  /// 52 of a signed-in user's requests, half uploads of 100 KB and half gate requests of 40 KB, are all answered. The
  /// user is the test's first phone's.
  Client ExpectASignedInUsersBodiesAnswered() {
    const Client user = SignIn();
    const std::string credentials = UploadCredentials("13800000002");
    Picture noise(200, 130);  // about 100 KB, which no encoding makes smaller
    std::mt19937 random(1);
    for (Pixel& pixel : noise.Pixels()) {
      const auto bits = random();
      pixel = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
    }
    const std::string picture = noise.EncodePng();
    for (int i = 0; i < 26; ++i) {
      EXPECT_TRUE(user.Send(Make<ReportUserTrack_C2S>(fmt::format("pageName: '{}'", std::string(40 << 10, 'a'))))
                      .has_protoid());
      EXPECT_THAT(AnswerTo(OpenWithHead("PUT", fmt::format("/store/uploads/p{}", i), picture.size(),
                                        credentials + "Connection: close\r\n", picture)),
                  testing::HasSubstr(" 200 "));
    }
    return user;
  }

  /// A guest's account, new for the device.
  Client Guest(const std::string& device) const {
    const auto login =
        Stranger().Ask<RequestLogin_S2C>(Make<RequestLogin_C2S>("loginType: LOGIN_BY_GUEST machineCode: '{}'", device));
    return {.url = server->Url(), .token = login.token()};
  }

  /// The credentials of an upload, as headers, for a new account of this phone.
  std::string UploadCredentials(const std::string& phone = "13800000001") {
    const auto keys = SignIn(phone).Ask<RequestOSSConfig_S2C>(RequestOSSConfig_C2S());
    return fmt::format("X-Access-Key-Id: {}\r\nX-Access-Key-Secret: {}\r\nX-Security-Token: {}\r\n", keys.accesskeyid(),
                       keys.accesskeysecret(), keys.securitytoken());
  }

  /// A gate's form as the app posts it, for the client, with more fields after its envelope if given.
  static std::string FormOf(const Client& client, const google::protobuf::Message& body, const std::string& more = "") {
    Msg_C2S envelope = RequestOf(body);
    envelope.set_token(client.token);
    envelope.set_version("1.0.0");
    return "data=" + httplib::detail::encode_query_param(ToBase64(ProtobufSerilizer::Serialize(envelope).value())) +
           more;
  }

  /// The process's limit of descriptors, and the server started again under it. Each test runs in a process of its
  /// own, and the limit cannot be raised again.
  void LowerDescriptorsTo(size_t descriptors) {
    const rlimit limit{.rlim_cur = descriptors, .rlim_max = descriptors};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    Relaunch();
    ASSERT_EQ(Caps().connections, CapsFor(descriptors).connections);
  }

  /// The whole answer to a gate request of the user's sent on the connection, which stays open unless it says not.
  std::string AskTheGateOn(int descriptor, const Client& user) const {
    const std::string form = FormOf(user, RequestUserInfo_C2S());
    const std::string request = fmt::format("POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nContent-Length: {}\r\n\r\n{}",
                                            HostAndPort(), form.size(), form);
    if (send(descriptor, request.data(), request.size(), MSG_NOSIGNAL) != std::ssize(request)) return {};
    return WholeAnswerOn(descriptor);
  }

  /// One answer whose length its head gives, read to its end, or what came of it before the connection closed.
  static std::string WholeAnswerOn(int descriptor) {
    std::string answer;
    char piece[4096];
    for (size_t whole = answer.npos; answer.size() < whole;) {
      const ssize_t got = recv(descriptor, piece, sizeof piece, 0);
      if (got <= 0) break;
      answer.append(piece, got);
      const size_t headEnd = answer.find("\r\n\r\n"), length = answer.find("Content-Length: ");
      if (headEnd != answer.npos && length < headEnd) whole = headEnd + 4 + std::stoul(answer.substr(length + 16));
    }
    return answer;
  }

  std::future<Msg_S2C> SendHeld(const Client& client) {
    server->Hold(REQUEST_SERVER_TIME_C2S);
    auto reply = std::async(std::launch::async, [client] { return client.Send(RequestServerTime_C2S()); });
    while (server->HeldCount() == 0) std::this_thread::yield();
    return reply;
  }
};

/// Listens on the port until it goes, as another program would.
struct PortTaker {
  explicit PortTaker(int port) : descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in at{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int one = 1;
    setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
    EXPECT_EQ(listen(descriptor, 1), 0);
  }
  ~PortTaker() { close(descriptor); }
  int descriptor;
};

// A certificate's code printed yesterday holds yesterday's address: the next launch listens there again, unless
// another program has taken the port meanwhile.
TEST_F(TransportTest, TheNextLaunchOnTheSameDataKeepsThePortsUnlessTheyAreBusy) {
  const std::string url = server->Url(), socketHost = server->SocketHost();
  Relaunch();
  EXPECT_EQ(server->Url(), url);
  EXPECT_EQ(server->SocketHost(), socketHost);
  EXPECT_EQ(SignIn().ErrorOf(RequestUserInfo_C2S()), std::nullopt);

  server.reset();
  {
    const PortTaker taker(std::stoi(url.substr(url.rfind(':') + 1)));
    Relaunch();
    EXPECT_NE(server->Url(), url);
    EXPECT_EQ(SignIn().ErrorOf(RequestUserInfo_C2S()), std::nullopt);
  }
  // The ports taken instead are the ones kept from then on.
  const std::string moved = server->Url();
  Relaunch();
  EXPECT_EQ(server->Url(), moved);
}

TEST_F(TransportTest, AKindWithoutAReplyGetsItsRequestBackWithoutSecrets) {
  const auto result = SignIn().Ask<CommonResult_S2C>(Make<ReportShare_C2S>("pageName: 'card'"));
  EXPECT_TRUE(result.success());
  EXPECT_EQ(result.protoid(), REPORT_SHARE_C2S);
  EXPECT_EQ(result.c2s().reportshare().pagename(), "card");
  EXPECT_EQ(result.c2s().token(), "");
  const auto device =
      Stranger().Ask<CommonResult_S2C>(Make<ReportPhoneInfo_C2S>("machineCode: 'the-guests-device' downloadKey: 'k'"));
  EXPECT_TRUE(device.success());
  EXPECT_EQ(device.c2s().reportphoneinfo().machinecode(), "");

  const auto refusal = Stranger().Ask<CommonResult_S2C>(
      Make<RequestLogin_C2S>("loginType: LOGIN_BY_PHONE_PASSWORD phoneNum: '1' md5Password: 'secret'"));
  EXPECT_FALSE(refusal.success());
  EXPECT_EQ(refusal.c2s().requestlogin().md5password(), "");
}

TEST_F(TransportTest, TheGateAnswersBadInputWithAnEnvelope) {
  const std::pair<std::string, ErrorCode> cases[] = {
      {"", ERROR_HTTP_PROTO_ERROR},
      {"data=", ERROR_HTTP_PROTO_ERROR},
      {"data=%%%", ERROR_HTTP_PROTO_ERROR},
      {"data=CAE%3D", ERROR_HTTP_PROTO_ERROR},  // An id that is not in the catalogue.
      {"data=CJJO", ERROR_HTTP_PROTO_ERROR},    // The id of a reply.
      {"data=CJFOEn8%3D", ERROR_HTTP_PROTO_ERROR},
  };
  for (const auto& [form, error] : cases) {
    const HttpResult result = Http("POST", server->Url() + "/gate/app/post500", form);
    const auto reply = ProtobufSerilizer::DeSerialize<Msg_S2C>(FromBase64(result.body).value()).value();
    EXPECT_EQ(reply.commonresult().errorcode(), error) << form.substr(0, 20);
  }
  // A form without a token is as long as a small body at most, which every request that needs no login is.
  const auto track = [](size_t length) {
    return Make<ReportDeviceTrack_C2S>("machineCode: 'm' pageName: '" + std::string(length, 'x') + "'");
  };
  Stranger().Tell(track(10'000));
  EXPECT_EQ(Stranger().ErrorOf(track(100'000)), ERROR_HTTP_PROTO_LENGTH);
  SignIn().Tell(track(100'000));
}

// A client that goes on sending such a body may find the connection closed before it reads the answer, so this one
// sends only the head, and waits.
TEST_F(TransportTest, AGateBodyAnnouncedTooLargeIsRefusedBeforeItIsSent) {
  const std::string answer = AnswerTo(OpenWithHead("POST", "/gate/app/post1", 1'000'000'000,
                                                   "Content-Type: application/x-www-form-urlencoded\r\n", "data="));
  ASSERT_FALSE(answer.empty()) << "no answer while the body was still owed";
  const auto envelope =
      ProtobufSerilizer::DeSerialize<Msg_S2C>(FromBase64(answer.substr(answer.find("\r\n\r\n") + 4)).value());
  ASSERT_TRUE(envelope.has_value()) << answer;
  EXPECT_EQ(envelope->commonresult().errorcode(), ERROR_HTTP_PROTO_LENGTH);
}

// Nobody without the right to send a body has a byte of it read, and all that are read at once are bounded.
TEST_F(TransportTest, HeadersAreCheckedBeforeABodyIsRead) {
  const std::string credentials = UploadCredentials();
  const std::pair<std::string, std::string> refused[] = {
      {AnswerTo(OpenWithHead("PUT", "/store/uploads/a", 8 << 20)), " 403 "},
      {AnswerTo(OpenWithHead("PUT", "/upload/book.txt", 8 << 20, "X-Token: guess\r\n")), " 403 "},
      {AnswerTo(OpenWithHead("PUT", "/store/uploads/a", 13 << 20, credentials)), " 413 "},
      {AnswerTo(OpenWithHead("POST", "/pay/1", 1 << 20)), " 413 "},
      {AnswerTo(OpenWithHead("PUT", "/nowhere", 8 << 20)), " 404 "},
  };
  for (const auto& [answer, status] : refused) EXPECT_THAT(answer, testing::HasSubstr(status));
}

// The upload page takes a book as large as the app imports from the phone, whatever share of the bodies being read a
// token holds, and refuses a larger one before reading it.
TEST_F(TransportTest, TheLargestBookIsTakenFromAComputer) {
  const std::string token = SignIn().Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  constexpr size_t kLargest = 16 << 20;
  EXPECT_EQ(Http("PUT", server->Url() + "/upload/large.txt", std::string(kLargest, 'a'), {{"X-Token", token}}).status,
            200);
  EXPECT_THAT(AnswerTo(OpenWithHead("PUT", "/upload/larger.txt", kLargest + 1, fmt::format("X-Token: {}\r\n", token))),
              testing::HasSubstr(" 413 "));
}

// Four signed-in uploads of the largest size once held every byte that bodies may: now a token and an address each
// hold only their share, and the gate's small forms need none.
TEST_F(TransportTest, NoTokenOrAddressHoldsMoreThanItsShareOfTheBodies) {
  const std::string credentials = UploadCredentials(), others = UploadCredentials("13800000002");
  const int sending = OpenWithHead("PUT", "/store/uploads/a", 12 << 20, credentials);
  std::this_thread::sleep_for(200ms);
  const std::string refused = AnswerTo(OpenWithHead("PUT", "/store/uploads/b", 12 << 20, credentials));
  EXPECT_THAT(refused, testing::HasSubstr(" 503 "));
  EXPECT_THAT(refused, testing::HasSubstr("Retry-After: 1\r\n"));
  const int another = OpenWithHead("PUT", "/store/uploads/b", 1 << 20, others);
  EXPECT_FALSE(HasSpokenWithin(another, 300ms)) << "another account's upload was refused";
  close(sending);
  // The share of a body that ended comes back with it: the same account's next upload is read at once.
  std::this_thread::sleep_for(100ms);
  const int next = OpenWithHead("PUT", "/store/uploads/c", 12 << 20, credentials);
  EXPECT_FALSE(HasSpokenWithin(next, 300ms)) << "the share of a body that ended was kept";
  close(next);
  close(another);
  EXPECT_TRUE(Stranger().Send(RequestServerTime_C2S()).has_requestservertime());
}

// Two dozen strangers' gate bodies of 2 MB from six addresses once held every byte that bodies may, and a signed-in
// user's uploads and longer gate requests were refused beside them. A gate's body is now longer than a small one only
// if the token at its start names a user, and the bodies that need no credentials have a share of their own.
TEST_F(TransportTest, StrangersBodiesLeaveTheSignedInUsersTheirShare) {
  constexpr int kAddresses = 6, kStrangersShare = 8;  // bodies of 64 KB from an address
  const auto from = [](int i) { return fmt::format("127.0.0.{}", 2 + i % kAddresses); };
  // Half of the gate's bodies show their start, without a token; half only their field's name, and so are read as
  // small bodies are, in a head's time and holding no share.
  const std::string tokenless = FormOf(Stranger(), RequestServerTime_C2S()).substr(0, 100);
  std::vector<int> gate, pages, starting;
  for (int i = 0; i < 24; ++i) {
    (i % 2 == 0 ? gate : starting)
        .push_back(OpenWithHead("POST", "/gate/app/post1", 2 << 20, "", i % 2 == 0 ? tokenless : "data=", from(i)));
  }
  for (int i = 0; i < (kStrangersShare + 1) * kAddresses; ++i) {
    pages.push_back(OpenWithHead("POST", "/pay/1", 64 << 10, "", "", from(i)));
  }
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(std::ranges::count_if(gate, [](int descriptor) { return HasSpokenWithin(descriptor, 0ms); }), 12)
      << "a stranger's long gate body was kept";
  EXPECT_EQ(std::ranges::count_if(pages, [](int descriptor) { return HasSpokenWithin(descriptor, 0ms); }), kAddresses)
      << "beyond an address's share of the strangers', bodies wait for another time";

  const Client user = ExpectASignedInUsersBodiesAnswered();
  // A longer body that comes in parts: its token is checked from its start, and a token that names nobody is refused
  // before the rest is read.
  for (const auto& [token, isAnswered] : {std::pair{user.token, true}, std::pair{"a guess"s, false}}) {
    const std::string posted =
        FormOf({.url = user.url, .token = token}, RequestServerTime_C2S(), "&more=" + std::string(40 << 10, 'a'));
    const int descriptor = OpenWithHead("POST", "/gate/app/post1", posted.size(), "", posted.substr(0, 2 << 10));
    const bool isRefusedAtOnce = HasSpokenWithin(descriptor, 300ms);
    send(descriptor, posted.data() + (2 << 10), posted.size() - (2 << 10), MSG_NOSIGNAL);
    const std::string answer = AnswerTo(descriptor);
    const auto envelope =
        ProtobufSerilizer::DeSerialize<Msg_S2C>(FromBase64(answer.substr(answer.find("\r\n\r\n") + 4)).value_or(""));
    ASSERT_TRUE(envelope.has_value()) << answer;
    EXPECT_EQ(isRefusedAtOnce, !isAnswered);
    EXPECT_EQ(envelope->has_requestservertime(), isAnswered);
  }
  for (const auto* descriptors : {&gate, &pages, &starting}) {
    for (const int descriptor : *descriptors) close(descriptor);
  }
}

// Guests' bodies once held the signed-in users' share, as strangers' had: two dozen gate bodies of 2 MB with guests'
// tokens from three addresses, or four guests' uploads announcing 12 MB, and a phone user's uploads and longer gate
// requests got 503 for as long as they trickled. Guests now have a share of their own beside the signed-in users'.
TEST_F(TransportTest, GuestsBodiesLeaveTheSignedInUsersTheirShare) {
  const auto from = [](int i) { return fmt::format("127.0.0.{}", 2 + i % 3); };
  std::vector<int> held;
  for (int i = 0; i < 24; ++i) {
    const std::string form = FormOf(Guest(fmt::format("guest {}", i % 8)), RequestServerTime_C2S());
    held.push_back(OpenWithHead("POST", "/gate/app/post1", 2 << 20, "", form.substr(0, 1 << 10), from(i)));
  }
  for (int i = 0; i < 4; ++i) {
    const auto keys = Guest(fmt::format("uploading guest {}", i)).Ask<RequestOSSConfig_S2C>(RequestOSSConfig_C2S());
    const std::string credentials =
        fmt::format("X-Access-Key-Id: {}\r\nX-Access-Key-Secret: {}\r\nX-Security-Token: {}\r\n", keys.accesskeyid(),
                    keys.accesskeysecret(), keys.securitytoken());
    held.push_back(OpenWithHead("PUT", fmt::format("/store/uploads/g{}", i), 12 << 20, credentials, "", from(i)));
  }
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(std::ranges::count_if(held, [](int descriptor) { return !HasSpokenWithin(descriptor, 0ms); }), 8)
      << "guests' bodies are read within a share of their own";
  ExpectASignedInUsersBodiesAnswered();
  for (const int descriptor : held) close(descriptor);
}

// A line end before a request, as a client may send after a body, and a target in absolute form are read as HTTP has
// them; they were refused, or not found.
TEST_F(TransportTest, AnEmptyLineBeforeAHeadAndAnAbsoluteTargetAreAnswered) {
  for (const std::string& sent :
       {fmt::format("\r\nPOST /status/server/status HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n", HostAndPort()),
        fmt::format("POST http://{0}/status/server/status HTTP/1.1\r\nHost: {0}\r\nConnection: close\r\n\r\n",
                    HostAndPort())}) {
    const int descriptor = ConnectToHttp();
    send(descriptor, sent.data(), sent.size(), MSG_NOSIGNAL);
    EXPECT_THAT(AnswerTo(descriptor), testing::StartsWith("HTTP/1.1 200 ")) << sent;
  }
}

// Smuggling: a head whose end a server or a proxy before it might read otherwise, so that its body would be taken
// for the next request, is refused and its connection closed; so is one that names two hosts.
TEST_F(TransportTest, AHeadThatHidesWhereItEndsIsRefusedAndClosed) {
  const std::string hidden = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n\r\n", HostAndPort());
  const std::pair<std::string, std::string_view> heads[] = {
      {"Transfer-Encoding: chunked, identity\r\n", "400"},
      {"Transfer-Encoding: xchunked\r\n", "400"},
      {"Transfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n", "400"},
      {"Transfer-Encoding: chunked, chunked\r\n", "400"},
      {"Transfer-Encoding: gzip\r\n", "400"},
      {"Transfer-Encoding: gzip, chunked\r\n", "501"},
      {fmt::format("Host: {}\r\n", HostAndPort()), "400"},
      {"Origin: http://elsewhere\r\nOrigin: http://elsewhere\r\n", "400"},
      {"Transfer-Encoding:\r\nContent-Length: 0\r\n", "400"},
      {"Transfer-Encoding: \r\nContent-Length: 0\r\n", "400"},
      {"Content-Length: 0\r\nTransfer-Encoding:\r\n", "400"},
      {"Transfer-Encoding: chunked\r\nContent-Length: 5\r\n", "400"},
  };
  for (const auto& [more, status] : heads) {
    const int descriptor = ConnectToHttp();
    const std::string sent =
        fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n{}\r\n{}", HostAndPort(), more, hidden);
    send(descriptor, sent.data(), sent.size(), MSG_NOSIGNAL);
    const std::string answer = AnswerTo(descriptor);
    EXPECT_THAT(answer, testing::StartsWith(fmt::format("HTTP/1.1 {} ", status))) << more;
    EXPECT_EQ(answer.find("HTTP/1.1", 1), answer.npos) << more << " answered what it hid";
  }
  // A stranger's form in chunks is read as a small body is, and one longer is refused.
  for (const size_t padding : {size_t{0}, size_t{20 << 10}}) {
    const std::string form = FormOf(Stranger(), RequestServerTime_C2S(), "&more=" + std::string(padding, 'a'));
    const int descriptor = ConnectToHttp();
    const std::string sent = fmt::format(
        "POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n"
        "\r\n{:x}\r\n{}\r\n0\r\n\r\n",
        HostAndPort(), form.size(), form);
    send(descriptor, sent.data(), sent.size(), MSG_NOSIGNAL);
    const std::string answer = AnswerTo(descriptor);
    const auto envelope =
        ProtobufSerilizer::DeSerialize<Msg_S2C>(FromBase64(answer.substr(answer.find("\r\n\r\n") + 4)).value_or(""));
    ASSERT_TRUE(envelope.has_value()) << answer;
    EXPECT_EQ(envelope->has_requestservertime(), padding == 0);
  }
}

// A long body is given the time that its bytes take on a poor line: a book of 3.3 MB sent at 100 KB a second takes
// longer than the 30 s that every body once had.
TEST_F(TransportTest, ALongBodyOnAPoorLineIsKept) {
  const std::string token = SignIn().Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  constexpr size_t kBook = 3300 << 10, kPiece = 10 << 10;  // every tenth of a second
  const int descriptor = OpenWithHead("PUT", "/upload/poor.txt", kBook, fmt::format("X-Token: {}\r\n", token));
  const std::string piece(kPiece, 'a');
  auto next = std::chrono::steady_clock::now();
  for (size_t sent = 0; sent < kBook && IsOpen(descriptor); sent += kPiece) {
    send(descriptor, piece.data(), std::min(kPiece, kBook - sent), MSG_NOSIGNAL);
    std::this_thread::sleep_until(next += 100ms);
  }
  EXPECT_THAT(AnswerTo(descriptor), testing::HasSubstr(" 200 "));
}

// A body's pace may change: one that comes slowly at first, above the least pace, and then at once, is kept.
TEST_F(TransportTest, ABodyThatTricklesAndThenHurriesIsKept) {
  const std::string token = SignIn().Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  constexpr size_t kBook = 1 << 20, kPiece = 5 << 10;  // every quarter of a second, 20 KB a second
  const int descriptor = OpenWithHead("PUT", "/upload/paced.txt", kBook, fmt::format("X-Token: {}\r\n", token));
  const std::string piece(kPiece, 'a');
  size_t sent = 0;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < 24 && IsOpen(descriptor); ++i, sent += kPiece) {
    send(descriptor, piece.data(), kPiece, MSG_NOSIGNAL);
    std::this_thread::sleep_until(next += 250ms);
  }
  const std::string rest(kBook - sent, 'a');
  send(descriptor, rest.data(), rest.size(), MSG_NOSIGNAL);
  EXPECT_THAT(AnswerTo(descriptor), testing::HasSubstr(" 200 "));
}

// A body that trickles is cut once it falls below the least rate, and one just longer than the small ones that come
// with their heads is read before any worker takes it: more such bodies than there are workers hold none.
TEST_F(TransportTest, SlowBodiesAreCutAndHoldNoWorker) {
  const std::string form = FormOf(SignIn(), RequestServerTime_C2S(), "&more=" + std::string(1 << 20, 'a'));
  const std::string start = form.substr(0, 1 << 10);
  const int trickling = OpenWithHead("POST", "/gate/app/post1", form.size(), "", start);
  const auto started = std::chrono::steady_clock::now();
  while (IsOpen(trickling) && std::chrono::steady_clock::now() < started + 10s) {
    send(trickling, "d", 1, MSG_NOSIGNAL);
    std::this_thread::sleep_for(500ms);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 7s) << "a body of a byte a second was kept";
  EXPECT_THAT(AnswerTo(trickling),
              testing::AllOf(testing::HasSubstr(" 408 "), testing::EndsWith("\r\n\r\nRequest Timeout\n")));

  constexpr int kMoreThanTheWorkers = 260;
  std::vector<int> owing;
  for (int i = 0; i < kMoreThanTheWorkers; ++i)
    owing.push_back(OpenWithHead("POST", "/gate/app/post1", (16 << 10) + 1, "", start));
  std::this_thread::sleep_for(200ms);
  auto reply = std::async(std::launch::async, [client = Stranger()] { return client.Send(RequestServerTime_C2S()); });
  ASSERT_EQ(reply.wait_for(2s), std::future_status::ready) << "the bodies that were owed held the workers";
  for (const int descriptor : owing) close(descriptor);
}

/// The memory that this process holds, which the server's is part of.
/// The kilobytes allocated and not yet freed: what the allocator keeps of what was freed, and what the machine's load
/// leaves resident, are not counted.
long LiveKilobytes() {
#ifdef VELORIN_SANITIZED
  return static_cast<long>(__sanitizer_get_current_allocated_bytes() >> 10);
#else
  const struct mallinfo2 usage = mallinfo2();
  return static_cast<long>((usage.uordblks + usage.hblkhd) >> 10);
#endif
}

// Readers of an upload, or of a book sent from a computer, that read none of it share its bytes rather than each
// holding them; and a reader that takes a kilobyte every so often holds a piece of a file, not the file, and not for
// long.
TEST_F(TransportTest, SlowReadersHoldAnUploadOnceAndAreCut) {
  const Client user = SignIn();
  const auto keys = user.Ask<RequestOSSConfig_S2C>(RequestOSSConfig_C2S());
  Picture noise(1200, 900);
  std::mt19937 random(1);
  for (Pixel& pixel : noise.Pixels()) {
    const auto bits = random();
    pixel = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits >> 16), 255};
  }
  const std::string png = noise.EncodePng();
  ASSERT_GT(png.size(), 3u << 20);
  ASSERT_EQ(Http("PUT", server->Url() + "/store/uploads/noise", png,
                 {{"X-Access-Key-Id", keys.accesskeyid()},
                  {"X-Access-Key-Secret", keys.accesskeysecret()},
                  {"X-Security-Token", keys.securitytoken()}})
                .status,
            200);
  // A book sent from a computer waits for the phone at an address that its owner knows.
  const std::string token = user.Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  ASSERT_EQ(Http("PUT", server->Url() + "/upload/book.txt", std::string(4 << 20, 'a'), {{"X-Token", token}}).status,
            200);
  const std::string bookUrl = user.Ask<RequestBookInformation_S2C>(RequestBookInformation_C2S()).bookurl();

  constexpr int kReaders = 60;
  const auto growthWhileRead = [&](std::string_view path) {
    const std::string ask = fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\n\r\n", path, HostAndPort());
    const long before = LiveKilobytes();
    std::vector<int> readers;
    for (int i = 0; i < kReaders; ++i) {
      readers.push_back(ConnectToHttp());
      const int small = 4096;
      setsockopt(readers.back(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
      send(readers.back(), ask.data(), ask.size(), MSG_NOSIGNAL);
      EXPECT_TRUE(HasSpokenWithin(readers.back(), 5s)) << path;
    }
    const long growth = LiveKilobytes() - before;
    for (const int descriptor : readers) close(descriptor);
    return growth;
  };
  // Sixty readers that each held it would hold 250 MB, or 240 MB of the book.
  EXPECT_LT(growthWhileRead("/store/uploads/noise"), 128 << 10) << "each reader held the upload";
  EXPECT_LT(growthWhileRead(std::string_view(bookUrl).substr(server->Url().size())), 128 << 10)
      << "each reader held the book";

  PutInStore("apk/large", std::string(32 << 20, 'x'));
  const int reader = ConnectToHttp();
  const int small = 4096;
  setsockopt(reader, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  const std::string head = fmt::format("GET /store/apk/large HTTP/1.1\r\nHost: {}\r\n\r\n", HostAndPort());
  send(reader, head.data(), head.size(), MSG_NOSIGNAL);
  char piece[1024];
  for (int second = 0; second < 10; ++second) {
    recv(reader, piece, sizeof piece, 0);
    std::this_thread::sleep_for(1s);
  }
  // What the server had sent before it closed comes at once, and then the end.
  size_t read = 0;
  const auto drained = std::chrono::steady_clock::now() + 3s;
  constexpr size_t kMoreThanBuffered = 8 << 20;
  while (read < kMoreThanBuffered && std::chrono::steady_clock::now() < drained) {
    const ssize_t got = recv(reader, piece, sizeof piece, 0);
    if (got <= 0) break;
    read += got;
  }
  EXPECT_LT(read, kMoreThanBuffered) << "a slow reader was sent the whole file";
  EXPECT_FALSE(IsOpen(reader));
  close(reader);
}

// A phone on a poor line takes a large answer steadily, at several times the least pace, and is not cut for its pace:
// the socket's queue takes megabytes at once and is writable again only once half of them have gone, which at such
// a pace is many seconds with nothing written.
TEST_F(TransportTest, AReaderOnAPoorLineIsNotCut) {
  constexpr size_t kSize = 32 << 20;
  PutInStore("apk/large", std::string(kSize, 'x'));
  const int reader = ConnectToHttp();
  const std::string head = fmt::format("GET /store/apk/large HTTP/1.1\r\nHost: {}\r\n\r\n", HostAndPort());
  send(reader, head.data(), head.size(), MSG_NOSIGNAL);
  // 100 KB a second for ten seconds, two and a half of the server's windows, and then the rest at once.
  constexpr size_t kBytesATenth = 10 << 10;
  std::vector<char> piece(1 << 20);
  size_t read = 0;
  for (int tenth = 0; tenth < 100; ++tenth) {
    for (size_t got = 0; got < kBytesATenth;) {
      const ssize_t received = recv(reader, piece.data(), kBytesATenth - got, 0);
      ASSERT_GT(received, 0) << "cut after " << read << " bytes";
      got += received;
      read += received;
    }
    std::this_thread::sleep_for(100ms);
  }
  for (ssize_t received; read <= kSize && (received = recv(reader, piece.data(), piece.size(), 0)) > 0;)
    read += received;
  EXPECT_GT(read, kSize) << "cut after " << read << " bytes";
  close(reader);
}

// A body that ends before the length that its head announced is no upload, not even of what came: a small one is
// dropped with its connection, a longer one refused.
TEST_F(TransportTest, ABodyCutShortIsRefused) {
  const std::string token = SignIn().Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  for (const auto& [length, answer] : {std::pair<size_t, std::string>{1000, ""}, {64 << 10, " 408 "}}) {
    const int descriptor = OpenWithHead("PUT", "/upload/book.txt", length, fmt::format("X-Token: {}\r\n", token),
                                        std::string(length / 2, 'a'));
    shutdown(descriptor, SHUT_WR);
    const std::string got = AnswerTo(descriptor);
    EXPECT_TRUE(answer.empty() ? got.empty() : got.find(answer) != got.npos) << length << ": " << got;
  }
}

// A client that sends its head, or a small body, a byte at a time holds no worker: an app is answered while more of
// either than there are workers trickle on, each sending well within the time a single read may wait, and each is
// closed once it has taken too long.
TEST_F(TransportTest, ClientsThatSendTheirRequestSlowlyHoldNoWorkerAndAreClosedInTime) {
  constexpr int kRequestsOfAClient = 256;  // as many as the workers
  constexpr auto kLongestHead = 10s;
  const std::string head =
      fmt::format("POST /gate/app/post1 HTTP/1.1\r\nHost: {}\r\nContent-Length: 1000\r\n\r\n", HostAndPort());
  const auto opened = std::chrono::steady_clock::now();
  std::vector<int> slowHeads, slowBodies;
  for (int i = 0; i <= kRequestsOfAClient / 2; ++i) {
    slowHeads.push_back(ConnectToHttp());
    slowBodies.push_back(ConnectToHttp());
    send(slowBodies.back(), head.data(), head.size(), MSG_NOSIGNAL);
  }
  size_t sent = 0;
  const auto trickle = [&] {
    ASSERT_LT(sent, head.size());
    for (const int descriptor : slowHeads) send(descriptor, &head[sent], 1, MSG_NOSIGNAL);
    for (const int descriptor : slowBodies) send(descriptor, "d", 1, MSG_NOSIGNAL);
    ++sent;
  };
  trickle();
  std::this_thread::sleep_for(200ms);

  auto reply = std::async(std::launch::async, [client = Stranger()] { return client.Send(RequestServerTime_C2S()); });
  for (int second = 0; second < 8 && reply.wait_for(1s) != std::future_status::ready; ++second) trickle();
  ASSERT_EQ(reply.wait_for(0s), std::future_status::ready) << "no answer while the slow clients trickled on";
  EXPECT_TRUE(reply.get().has_requestservertime());

  while (std::chrono::steady_clock::now() < opened + kLongestHead + 1s) {
    trickle();
    std::this_thread::sleep_for(1s);
  }
  EXPECT_EQ(std::ranges::count_if(slowHeads, IsOpen) + std::ranges::count_if(slowBodies, IsOpen), 0)
      << "slow requests were kept";
  for (const auto* descriptors : {&slowHeads, &slowBodies}) {
    for (const int descriptor : *descriptors) close(descriptor);
  }
}

// A school's apps behind one address: a connection carries request after request, and more of them at once than
// once closed the oldest are all answered. Beyond the address's share, an idle one makes way for a newcomer.
TEST_F(TransportTest, OneAddressIsAnsweredOnManyConnectionsThatItKeeps) {
  const std::string request = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n\r\n", HostAndPort());
  const auto answerOf = [](int descriptor) {
    std::string answer;
    char piece[4096];
    while (answer.find("\"result\"") == answer.npos || !answer.ends_with('}')) {
      const ssize_t got = recv(descriptor, piece, sizeof piece, 0);
      if (got <= 0) break;
      answer.append(piece, got);
    }
    return answer;
  };
  const int kept = ConnectToHttp();
  for (int i = 0; i < 3; ++i) {
    send(kept, request.data(), request.size(), MSG_NOSIGNAL);
    EXPECT_THAT(answerOf(kept), testing::StartsWith("HTTP/1.1 200")) << "request " << i;
  }

  constexpr int kSchool = 300;
  std::vector<int> school;
  for (int i = 0; i < kSchool; ++i) school.push_back(ConnectToHttp());
  for (const int descriptor : school) send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
  EXPECT_EQ(
      std::ranges::count_if(school, [&](int descriptor) { return answerOf(descriptor).starts_with("HTTP/1.1 200"); }),
      kSchool);

  // The school's connections now wait, idle; the share's worth and one more still get in, the longest idle making way
  // once it has been idle a while, so that no app's next request is on its way as it closes.
  const size_t share = Caps().connectionsPerClient;
  while (school.size() < share) school.push_back(ConnectToHttp());
  for (size_t i = kSchool; i < share; ++i) {
    send(school[i], request.data(), request.size(), MSG_NOSIGNAL);
    answerOf(school[i]);
  }
  std::this_thread::sleep_for(1100ms);
  const int newcomer = ConnectToHttp();
  send(newcomer, request.data(), request.size(), MSG_NOSIGNAL);
  EXPECT_THAT(answerOf(newcomer), testing::StartsWith("HTTP/1.1 200"));
  EXPECT_FALSE(IsOpen(kept)) << "the longest idle made no way";
  for (const int descriptor : school) close(descriptor);
  close(kept);
  close(newcomer);
}

/// Opens connections from a few loopback addresses at a steady rate, each sending only the start of a head, and closes
/// each once the server has closed it.
class Churn {
 public:
  Churn(const std::string& hostAndPort, int addresses, int aSecond)
      : thread([hostAndPort, addresses, aSecond](std::stop_token stop) {
          const auto address = Split(hostAndPort, ':');
          const sockaddr_in to{.sin_family = AF_INET,
                               .sin_port = htons(std::stoi(address.at(1))),
                               .sin_addr = {inet_addr(address.at(0).c_str())}};
          const std::string start = fmt::format("GET /status/server/status HTTP/1.1\r\nHost: {}\r\n", hostAndPort);
          std::vector<pollfd> open;
          auto next = std::chrono::steady_clock::now();
          for (int opened = 0; !stop.stop_requested();) {
            for (; std::chrono::steady_clock::now() >= next && !stop.stop_requested(); ++opened) {
              next += std::chrono::microseconds(1'000'000 / aSecond);
              const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
              if (descriptor < 0) continue;
              const sockaddr_in from{.sin_family = AF_INET,
                                     .sin_addr = {htonl(INADDR_LOOPBACK + 1 + opened % addresses)}};
              if (bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
                  connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
                close(descriptor);
                continue;
              }
              send(descriptor, start.data(), start.size(), MSG_NOSIGNAL);
              open.push_back({.fd = descriptor, .events = POLLIN});
            }
            poll(open.data(), open.size(), 0);
            std::erase_if(open, [](const pollfd& polled) {
              if (polled.revents == 0) return false;
              close(polled.fd);
              return true;
            });
            std::this_thread::sleep_for(200us);
          }
          for (const pollfd& polled : open) close(polled.fd);
        }) {}

 private:
  std::jthread thread;
};

// Connections opened at a steady rate from a few addresses, each sending a head in part and nothing more, once left a
// newcomer no place: one younger than a second never made way, nor did an address's share bind. A probe from another
// address is answered all the same, under the common limit of descriptors and under this machine's.
TEST_F(TransportTest, AChurnOfPartHeadsFromAFewAddressesLeavesNewcomersAPlace) {
  struct Trial {
    size_t descriptors;
    int addresses, aSecond;
  };
  // The common limit last, since it cannot be raised again.
  for (const Trial trial : {Trial{0, 8, 8000}, Trial{1024, 4, 1000}}) {
    if (trial.descriptors > 0) LowerDescriptorsTo(trial.descriptors);
    const Churn churn(HostAndPort(), trial.addresses, trial.aSecond);
    std::this_thread::sleep_for(1500ms);
    const std::string probe =
        fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n", HostAndPort());
    int answered = 0;
    for (int i = 0; i < 100; ++i) {
      const int descriptor = ConnectToHttp();
      send(descriptor, probe.data(), probe.size(), MSG_NOSIGNAL);
      answered += AnswerTo(descriptor).starts_with("HTTP/1.1 200");
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(answered, 95) << trial.aSecond << " a second from " << trial.addresses << " addresses";
  }
}

/// Connections that a stranger holds without finishing a request, from a few addresses, each sent `start` once and then
/// `step` every `interval`, and opened again as soon as the server closes one.
class Holders {
 public:
  Holders(const std::string& hostAndPort, int count, int addresses, std::string start, std::string step,
          std::chrono::milliseconds interval)
      : thread([=](std::stop_token stop) {
          const auto address = Split(hostAndPort, ':');
          const sockaddr_in to{.sin_family = AF_INET,
                               .sin_port = htons(std::stoi(address.at(1))),
                               .sin_addr = {inet_addr(address.at(0).c_str())}};
          std::vector<int> held(count, -1);
          while (!stop.stop_requested()) {
            for (int i = 0; i < count; ++i) {
              char byte = 0;
              if (held[i] >= 0 && recv(held[i], &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN) {
                if (!step.empty()) send(held[i], step.data(), step.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                continue;
              }
              if (held[i] >= 0) close(held[i]);
              held[i] = socket(AF_INET, SOCK_STREAM, 0);
              const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + 1 + i % addresses)}};
              bind(held[i], reinterpret_cast<const sockaddr*>(&from), sizeof from);
              if (connect(held[i], reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 && !start.empty()) {
                send(held[i], start.data(), start.size(), MSG_NOSIGNAL);
              }
            }
            std::this_thread::sleep_for(interval);
          }
          for (const int descriptor : held) close(descriptor);
        }) {}

 private:
  std::jthread thread;
};

// Connections that had sent nothing, or only a request's first line (which the parser takes in, so that nothing of it
// seemed to have come), or a whole head and then a small body a byte every half second, never made way: a few
// hundred of them from eight addresses, each within its share, kept the server full, and a newcomer waited until one
// timed out. The right to a place is now what a connection has done with it; each probe is answered, its patience
// being well under the head's time.
TEST_F(TransportTest, ConnectionsThatMakeNoProgressMakeWayForNewcomers) {
  LowerDescriptorsTo(1024);
  const std::string line = "POST /status/server/status HTTP/1.1\r\n";
  struct Kind {
    std::string name, start, step;
  };
  const std::vector<Kind> kinds{
      {"silent", "", ""},
      {"a first line", line, ""},
      {"a small body's trickle", fmt::format("{}Host: {}\r\nContent-Length: 1000\r\n\r\n", line, HostAndPort()), "d"},
  };
  const std::string probe = fmt::format("{}Host: {}\r\nConnection: close\r\n\r\n", line, HostAndPort());
  for (const Kind& kind : kinds) {
    const Holders holders(HostAndPort(), static_cast<int>(CapsFor(1024).connections) + 40, 8, kind.start, kind.step,
                          500ms);
    std::this_thread::sleep_for(1500ms);
    int answered = 0;
    for (int i = 0; i < 10; ++i) {
      const int descriptor = ConnectToHttp();
      send(descriptor, probe.data(), probe.size(), MSG_NOSIGNAL);
      answered += AnswerTo(descriptor).starts_with("HTTP/1.1 200");
    }
    EXPECT_EQ(answered, 10) << kind.name;
  }
}

/// Strangers' connections that each ask once and then wait, kept, from a few addresses from 127.0.0.1, opened and
/// asking again as soon as the server closes one: more of them than the server holds, so that newcomers always wait.
class KeptStrangers {
 public:
  KeptStrangers(const std::string& hostAndPort, int count, int addresses)
      : thread([=](std::stop_token stop) {
          const auto address = Split(hostAndPort, ':');
          const sockaddr_in to{.sin_family = AF_INET,
                               .sin_port = htons(std::stoi(address.at(1))),
                               .sin_addr = {inet_addr(address.at(0).c_str())}};
          const std::string asked = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n\r\n", hostAndPort);
          std::vector<int> held(count, -1);
          while (!stop.stop_requested()) {
            for (int i = 0; i < count; ++i) {
              char piece[4096];
              ssize_t got = -1;
              while (held[i] >= 0 && (got = recv(held[i], piece, sizeof piece, MSG_DONTWAIT)) > 0) {
              }
              if (held[i] >= 0 && got < 0 && errno == EAGAIN) continue;
              if (held[i] >= 0) close(held[i]);
              held[i] = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
              const sockaddr_in from{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK + i % addresses)}};
              bind(held[i], reinterpret_cast<const sockaddr*>(&from), sizeof from);
              connect(held[i], reinterpret_cast<const sockaddr*>(&to), sizeof to);
              pollfd connected{.fd = held[i], .events = POLLOUT};
              if (poll(&connected, 1, 100) > 0) send(held[i], asked.data(), asked.size(), MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(20ms);
          }
          for (const int descriptor : held) close(descriptor);
        }) {}

 private:
  std::jthread thread;
};

// A signed-in app's kept connection waited between a game's steps as strangers' kept connections from its own address
// and others filled the server, and it looked the same as theirs: idle a second, or a tenth of one beyond an even
// share, it made way, and the app's next request waited with the newcomers. A connection that has carried a
// signed-in user's request now makes way after every stranger's and guest's.
TEST_F(TransportTest, ASignedInAppKeepsItsConnectionWhileStrangersFillTheServer) {
  LowerDescriptorsTo(1024);
  const Client user = SignIn();
  const int kept = ConnectToHttp();
  const auto ask = [&] { return AskTheGateOn(kept, user); };
  ASSERT_THAT(ask(), testing::StartsWith("HTTP/1.1 200"));

  // No address, the user's among them, keeps more than one may, so that only the choice of who makes way can close it.
  // The strangers fill the server first and are answered, however slowly a sanitizer makes the server, and only then
  // do more come than it holds: a burst of requests being answered, none of which may make way meanwhile, would rightly
  // close the signed-in connection once its patience is over.
  const int filling = static_cast<int>(Caps().connections) - 10, beyond = 110,
            addresses = (filling + beyond) / (static_cast<int>(Caps().connectionsPerClient) - 2) + 1;
  const KeptStrangers crowd(HostAndPort(), filling, addresses);
  std::this_thread::sleep_for(1500ms);
  const KeptStrangers more(HostAndPort(), beyond, addresses);
  std::this_thread::sleep_for(2s);
  EXPECT_TRUE(IsOpen(kept)) << "the signed-in user's connection made way";
  const std::string answer = ask();
  EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
  EXPECT_THAT(answer, testing::Not(testing::HasSubstr("Connection: close")));
  close(kept);
}

// A school's signed-in apps behind one address, more of them than the address's share of the connections, each lost
// its kept connection at every answer, and its next request waited for a new one with the newcomers. The share binds
// the strangers and guests of the address, who are still closed beyond it beside the pupils' kept connections.
TEST_F(TransportTest, ASchoolsSignedInAppsKeepTheirConnectionsBeyondTheShareOfTheirAddress) {
  LowerDescriptorsTo(1024);
  const size_t share = Caps().connectionsPerClient;
  const std::vector<Client> pupils{SignIn("13800000001"), SignIn("13800000002"), SignIn("13800000003")};
  const Client guest = Guest("the classroom tablet");
  const size_t apps = share + share / 2;
  std::vector<int> school;
  const auto isKept = [](const std::string& answer) {
    return answer.starts_with("HTTP/1.1 200") && answer.find("Connection: close") == answer.npos;
  };
  // Each app opens its connection as it launches, and asks on it once it is signed in.
  int keptAtFirst = 0;
  for (size_t i = 0; i < apps; ++i) {
    school.push_back(ConnectToHttp());
    keptAtFirst += isKept(AskTheGateOn(school.back(), pupils[i % pupils.size()]));
  }
  // Newcomers from the address, once the pupils are idle past the patience that signed-in users are given, take no
  // pupil's place.
  const std::string page = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n\r\n", HostAndPort());
  std::vector<int> strangers;
  std::this_thread::sleep_for(1100ms);
  for (int i = 0; i < 2; ++i) {
    std::this_thread::sleep_for(600ms);
    strangers.push_back(ConnectToHttp());
    send(strangers.back(), page.data(), page.size(), MSG_NOSIGNAL);
    EXPECT_THAT(WholeAnswerOn(strangers.back()), testing::StartsWith("HTTP/1.1 200"));
  }
  // Strangers' pages and a guest's app from the same address, beside them.
  int strangersKept = 2;
  while (strangers.size() < apps) {
    strangers.push_back(ConnectToHttp());
    if (strangers.size() % 2 == 0) {
      strangersKept += isKept(AskTheGateOn(strangers.back(), guest));
    } else {
      send(strangers.back(), page.data(), page.size(), MSG_NOSIGNAL);
      strangersKept += isKept(WholeAnswerOn(strangers.back()));
    }
  }
  int keptAfter = 0;
  for (size_t i = 0; i < apps; ++i) keptAfter += isKept(AskTheGateOn(school[i], pupils[i % pupils.size()]));
  EXPECT_EQ(keptAtFirst, static_cast<int>(apps));
  EXPECT_EQ(keptAfter, static_cast<int>(apps)) << "a pupil's next request found its connection closed";
  EXPECT_EQ(strangersKept, static_cast<int>(share)) << "the address's strangers kept more, or fewer, than its share";
  for (const int descriptor : school) close(descriptor);
  for (const int descriptor : strangers) close(descriptor);
}

// Under the common limit of 1,024 descriptors, far more apps behind one address than the server may hold connections
// each keep one, opened before they ask anything, and send request after request: the server lets them wait, in the
// kernel's queue or by answering that a connection closes, and answers every request that it was sent.
TEST_F(TransportTest, UnderALowLimitAppsWaitAndLoseNothing) {
  LowerDescriptorsTo(1024);
  constexpr int kApps = 600, kRequests = 3;
  const std::string request = fmt::format("POST /status/server/status HTTP/1.1\r\nHost: {}\r\n\r\n", HostAndPort());
  struct App {
    int descriptor = -1, asked = 0;
    std::string answer;
  };
  std::vector<App> apps(kApps);
  for (App& app : apps) app.descriptor = ConnectToHttp();
  const auto ask = [&](App& app) {
    if (app.descriptor < 0) app.descriptor = ConnectToHttp();
    ++app.asked;
    app.answer.clear();
    send(app.descriptor, request.data(), request.size(), MSG_NOSIGNAL);
  };
  for (App& app : apps) ask(app);
  int answered = 0, lost = 0;
  const auto end = std::chrono::steady_clock::now() + 60s;
  for (size_t waiting = kApps; waiting > 0 && std::chrono::steady_clock::now() < end;) {
    std::vector<pollfd> polled;
    for (const App& app : apps) {
      if (app.descriptor >= 0) polled.push_back({.fd = app.descriptor, .events = POLLIN});
    }
    poll(polled.data(), polled.size(), 100);
    for (App& app : apps) {
      const auto found = std::ranges::find(polled, app.descriptor, &pollfd::fd);
      if (app.descriptor < 0 || found == polled.end() || found->revents == 0) continue;
      char piece[4096];
      const ssize_t got = recv(app.descriptor, piece, sizeof piece, MSG_DONTWAIT);
      if (got < 0 && errno == EAGAIN) continue;
      if (got > 0) app.answer.append(piece, got);
      const size_t headEnd = app.answer.find("\r\n\r\n");
      const size_t length = app.answer.find("Content-Length: ");
      const bool isWhole = headEnd != app.answer.npos && length < headEnd &&
                           app.answer.size() >= headEnd + 4 + std::stoul(app.answer.substr(length + 16));
      if (!isWhole && got > 0) continue;
      if (isWhole) {
        ++answered;
      } else {
        ++lost;
      }
      if (!isWhole || app.answer.find("Connection: close") < headEnd) {
        close(app.descriptor);
        app.descriptor = -1;
      }
      if (app.asked < kRequests) {
        ask(app);
      } else {
        --waiting;
        if (app.descriptor >= 0) close(app.descriptor);
        app.descriptor = -1;
      }
    }
  }
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(answered, kApps * kRequests);
  for (const App& app : apps) {
    if (app.descriptor >= 0) close(app.descriptor);
  }
}

TEST_F(TransportTest, NoHandlerFaultsOnAnEmptyBody) {
  const auto& bodies = *Msg_C2S::descriptor();
  const Client client = SignIn();
  for (int i = 0; i < bodies.field_count(); ++i) {
    const auto* field = bodies.field(i);
    if (!field->message_type() || field->message_type() == RequestCancelAccount_C2S::descriptor()) continue;
    const auto& body = Msg_C2S::GetReflection()->GetMessage(Msg_C2S::default_instance(), field);
    SCOPED_TRACE(field->name());
    client.Send(body);
    Stranger().Send(body);
  }
}

TEST_F(TransportTest, PushesWaitUntilAFrameNamesTheirUser) {
  const Client anna = SignIn();
  const Client ben = SignIn("13800000002");
  Socket bens(*server, ben);
  const Socket annas(*server);
  As(anna, [](Call& call) { call.Push(call.user, AlertVipExpired_S2C()); });
  EXPECT_EQ(server->SentFrameCount(), 1);

  annas.Write("\0\0\0\0"s);
  annas.Send(anna, SystemHeart_C2S());
  annas.Send(anna, RequestUserInfo_C2S());
  EXPECT_EQ(annas.Receive()->protoid(), ALERT_VIP_EXPIRED_S2C);
  EXPECT_EQ(annas.Receive()->protoid(), REQUEST_USER_INFO_S2C);
  EXPECT_THAT(bens.Pushes(ben), IsEmpty());
}

TEST_F(TransportTest, ARefusedCallWritesAndPushesNothing) {
  const Client client = SignIn();
  const auto deleteAndRefuse = [](Call& call) {
    call.db.Run("DELETE FROM users");
    call.Push(call.user, AlertVipExpired_S2C());
    Require(false);
  };
  EXPECT_THROW(As(client, deleteAndRefuse), Refusal);
  EXPECT_EQ(client.ErrorOf(RequestUserInfo_C2S()), std::nullopt);
  EXPECT_THAT(Socket(*server).Pushes(client), IsEmpty());
}

// A full disk: the database may grow no more, and rows fill every page that it has. Then a read-only one.
TEST_F(TransportTest, OnAFullOrReadOnlyDiskAWriteAnswersAnErrorAndIsNoFaultOfTheServer) {
  const Client client = SignIn();
  const auto codeLogin = Make<RequestLogin_C2S>("loginType: LOGIN_BY_PHONE_CODE phoneNum: '13800000005' code: '{}'",
                                                CodeFor("13800000005"));
  server->Transact([](Call& call) { call.db.Run("PRAGMA max_page_count = 1"); });
  for (const int length : {200, 20, 1}) {
    try {
      for (;;) {
        server->Transact([length](Call& call) {
          call.db.Run("INSERT INTO usageReports VALUES (NULL, ?, 'filler', ?)", call.now, std::string(length, 'x'));
        });
      }
    } catch (const StorageTrouble&) {
    }
  }
  const auto track = Make<ReportUserTrack_C2S>("pageName: 'a page of the app'");
  EXPECT_EQ(client.ErrorOf(track), ERROR_STORAGE_FULL);

  server->Transact([](Call& call) { call.db.RunScript("PRAGMA max_page_count = 1000000; PRAGMA query_only = 1"); });
  const auto reading = Make<RequestReaderSettle_C2S>(
      "readerId: 1 bookId: 200001 entranceType: 2 readProgress: '40.0' totalTime: 60 absorbedTime: 10 "
      "thisAverageSpeed: 300 thisTopSpeed: 3000");
  EXPECT_EQ(client.ErrorOf(reading), ERROR_STORAGE_FULL);
  EXPECT_EQ(client.ErrorOf(track), ERROR_STORAGE_FULL);
  // A sign-in that cannot be kept spends no code.
  EXPECT_EQ(Stranger().ErrorOf(codeLogin), ERROR_STORAGE_FULL);

  server->Transact([](Call& call) { call.db.Run("PRAGMA query_only = 0"); });
  EXPECT_EQ(client.ErrorOf(track), std::nullopt);
  EXPECT_EQ(client.ErrorOf(reading), std::nullopt);
  EXPECT_EQ(Stranger().ErrorOf(codeLogin), std::nullopt) << "the code was spent by a sign-in that was not kept";
}

// After a clean stop the log is folded back and gone, and a full disk leaves no room to set it up again.
TEST_F(TransportTest, ACleanlyStoppedServerStartsOnAFullDiskAnswersReadsAndRefusesWrites) {
  const Client client = SignIn();
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <nickName: '小满'>"));
  server.reset();
  ExpectAFullDiskLaunchToReadWhatWasKept(client, "小满");
}

// A kill leaves the log unfolded, with writes in it that were answered, and its index stale, which a full disk leaves
// no room to build again.
TEST_F(TransportTest, AKilledServerStartsOnAFullDiskReadsWhatItsLogHoldsAndRefusesWrites) {
  const Client client = SignIn();
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <nickName: '小满'>"));
  // Between two requests the files stand as a kill would leave them.
  const std::filesystem::path file = data.Path() / "server.db";
  const TemporaryFolder killed;
  for (const std::string end : {"", "-wal", "-shm"})
    std::filesystem::copy_file(file.string() + end, killed.Path() / ("server.db" + end));
  server.reset();
  for (const std::string end : {"", "-wal", "-shm"}) {
    std::filesystem::copy_file(killed.Path() / ("server.db" + end), file.string() + end,
                               std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_GT(std::filesystem::file_size(file.string() + "-wal"), 0);
  ExpectAFullDiskLaunchToReadWhatWasKept(client, "小满");
}

// The disk fills while the server runs: no commit finds room for the log's next pages. Each saved login reads its
// way in all the same, from the first, while a sign-in that needs a new token is refused as the storage being full.
TEST_F(TransportTest, WhenTheDiskFillsWhileTheServerRunsEverySavedLoginStillSignsIn) {
  const Client client = SignIn();
  client.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <nickName: '小满'>"));
  const auto relogin = Make<RequestLogin_C2S>("loginType: LOGIN_BY_TOKEN token: '{}'", client.token);
  const auto track = Make<ReportUserTrack_C2S>("pageName: 'a page of the app'");
  std::vector<std::string> nicknames;
  std::optional<ErrorCode> tracked, guest;
  Wait(kDay);
  {
    const FullDisk full;
    // The log's room left from before is taken, as a busy server's would be.
    for (int write = 0; write < 1000 && client.ErrorOf(track) != ERROR_STORAGE_FULL; ++write) {
    }
    for (int login = 0; login < 20; ++login) {
      const Msg_S2C reply = Stranger().Send(relogin);
      nicknames.push_back(reply.has_commonresult() ? ErrorCode_Name(reply.commonresult().errorcode())
                                                   : reply.requestlogin().simpleinfo().nickname());
    }
    tracked = client.ErrorOf(track);
    guest = Stranger().ErrorOf(Make<RequestLogin_C2S>("loginType: LOGIN_BY_GUEST machineCode: 'a new phone'"));
  }
  EXPECT_THAT(nicknames, testing::Each(testing::Eq("小满")));
  EXPECT_EQ(tracked, ERROR_STORAGE_FULL);
  EXPECT_EQ(guest, ERROR_STORAGE_FULL);
  EXPECT_EQ(client.ErrorOf(track), std::nullopt);
  EXPECT_EQ(Stranger().ErrorOf(relogin), std::nullopt);
}

TEST_F(TransportTest, ABadFrameClosesOnlyItsOwnSocket) {
  const Client client = SignIn();
  Socket bystander(*server, client);
  for (const auto& bytes : {"\x7F\xFF\xFF\xFF"s, "\xFF\xFF\xFF\xFF"s, "\0\0\0\3abc"s}) {
    const Socket socket(*server);
    socket.Write(bytes);
    EXPECT_EQ(socket.Receive(), std::nullopt);
  }
  Socket(*server).Write("\0\0\1\0cut short"s);
  EXPECT_THAT(bystander.Pushes(client), IsEmpty());
}

TEST_F(TransportTest, SocketsThatNameNobodyOrFallSilentAreClosedAndAClientHasItsShare) {
  const Client client = SignIn();
  const Socket unnamed(*server);
  Socket named(*server, client);
  Wait(31 * kSecond);
  EXPECT_EQ(unnamed.Receive(), std::nullopt);
  Wait(29 * kSecond);
  EXPECT_THAT(named.Pushes(client), IsEmpty());
  Wait(61 * kSecond);
  EXPECT_EQ(named.Receive(), std::nullopt);

  // A client's silent sockets make way for its next, the oldest first, so that an app of the same address still gets
  // in; a named socket keeps its place.
  std::vector<std::unique_ptr<Socket>> flood;
  while (flood.size() + 1 < Caps().socketsPerClient) flood.push_back(std::make_unique<Socket>(*server));
  Socket kept(*server, client);
  const Socket newcomer(*server);
  newcomer.Send(client, RequestServerTime_C2S());
  EXPECT_TRUE(newcomer.Receive().has_value());
  EXPECT_EQ(flood.front()->Receive(), std::nullopt);
  kept.Send(client, RequestServerTime_C2S());
  EXPECT_TRUE(kept.Receive().has_value());
}

// A guest's token names as many sockets as anyone opens: each beyond an account's few closes the oldest of its own, so
// that a flood of them shuts no other app out.
TEST_F(TransportTest, AnAccountHasAFewSocketsAndItsNewestKeepTheirPlace) {
  const Client flooder = SignIn(), app = SignIn("13800000002");
  std::vector<std::unique_ptr<Socket>> flood;
  for (int i = 0; i < 8; ++i) flood.push_back(std::make_unique<Socket>(*server, flooder));
  std::vector<bool> open;
  for (const auto& socket : flood) {
    socket->Send(flooder, RequestServerTime_C2S());
    open.push_back(socket->Receive().has_value());
  }
  EXPECT_THAT(open, testing::ElementsAre(false, false, false, false, true, true, true, true));
  Socket newcomer(*server, app);
  newcomer.Send(app, RequestServerTime_C2S());
  EXPECT_TRUE(newcomer.Receive().has_value());
}

// Guests' sockets, named by heartbeats, once held every place, and each new app's socket was closed at once. A guest's
// account has two, and guests a part of all and of an address's: beyond, the oldest guest's makes way.
TEST_F(TransportTest, GuestsSocketsLeaveSignedInUsersTheirPlaces) {
  LowerDescriptorsTo(1024);
  const Client guest = Guest("a guest phone");
  std::vector<std::unique_ptr<Socket>> own;
  for (int i = 0; i < 3; ++i) own.push_back(std::make_unique<Socket>(*server, guest));
  std::vector<bool> open;
  for (const auto& socket : own) {
    socket->Send(guest, RequestServerTime_C2S());
    open.push_back(socket->Receive().has_value());
  }
  EXPECT_THAT(open, testing::ElementsAre(false, true, true));

  std::vector<std::unique_ptr<Socket>> flood;
  for (size_t i = 0; i < Caps().socketsPerClient; ++i) {
    flood.push_back(std::make_unique<Socket>(*server, Guest(fmt::format("guest {}", i))));
  }
  const Client user = SignIn();
  Socket app(*server, user);
  app.Send(user, RequestServerTime_C2S());
  EXPECT_TRUE(app.Receive().has_value());

  // Guests of many addresses, each up to its address's share, hold no more than the guests' part either: a
  // signed-in app of an address of its own, and of one of theirs, still keeps its socket.
  for (int address = 2; address < 6; ++address) {
    for (size_t i = 0; i < Caps().socketsPerClient; ++i) {
      flood.push_back(std::make_unique<Socket>(*server, Guest(fmt::format("guest {} {}", address, i)),
                                               fmt::format("127.0.0.{}", address)));
    }
  }
  for (const std::string from : {"127.0.0.9", "127.0.0.2"}) {
    Socket another(*server, user, from);
    another.Send(user, RequestServerTime_C2S());
    EXPECT_TRUE(another.Receive().has_value()) << from;
  }
  app.Send(user, RequestServerTime_C2S());
  EXPECT_TRUE(app.Receive().has_value()) << "the first app's socket";
}

// However few descriptors the process may have, the fronts' caps and the reserve fit within them.
TEST_F(TransportTest, TheCapsFitTheDescriptors) {
  for (const size_t limit : {256, 1024, 4096, 20000, 1 << 20}) {
    const DoorCaps caps = CapsFor(limit);
    EXPECT_LE(2 * caps.connections + caps.sockets + 64, limit) << limit;
    EXPECT_GE(caps.connectionsPerClient, std::min<size_t>(caps.connections, 1000) / 4) << limit;
    EXPECT_GT(caps.sockets, 0) << limit;
  }
}

TEST_F(TransportTest, AFrameIsSmallUntilItsSocketSignsInAndWhatIsReadIsBounded) {
  const Client client = SignIn();
  const auto announce = [](const Socket& socket, uint32_t length) {
    const uint32_t bigEndian = htonl(length);
    socket.Write(std::string_view(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian));
  };
  const Socket stranger(*server);
  announce(stranger, 20 << 10);
  EXPECT_EQ(stranger.Receive(), std::nullopt);
  // Named sockets may announce a long frame, until together they would hold too much of the server; a small frame
  // still passes.
  std::vector<std::unique_ptr<Socket>> named;
  for (int i = 0; i < 9; ++i) {
    named.push_back(std::make_unique<Socket>(*server, SignIn(fmt::format("1390000{:04}", i))));
    announce(*named.back(), 1 << 20);
  }
  EXPECT_EQ(named.back()->Receive(), std::nullopt);
  EXPECT_TRUE(Socket(*server, client).Pushes(client).empty());
  named.front()->Write(std::string(1 << 20, '\0'));
  EXPECT_EQ(named.front()->Receive(), std::nullopt);  // No envelope, but its bytes are free again.
  ReportShare_C2S longShare;
  longShare.set_pagename(std::string(100 << 10, 'a'));
  Socket next(*server, client);
  next.Send(client, longShare);
  EXPECT_TRUE(next.Receive().has_value());
}

TEST_F(TransportTest, RestartsOnTheSamePortsWhichNobodyCanShare) {
  const Client client = SignIn();
  const std::string socketHost = server->SocketHost();
  const Socket socket(*server, client);
  server->Stop();
  EXPECT_EQ(socket.Receive(), std::nullopt);
  EXPECT_ANY_THROW(client.Send(RequestUserInfo_C2S()));

  server->Start();
  EXPECT_EQ(client.Ask<RequestSocketHost_S2C>(RequestSocketHost_C2S()).sockethost(), socketHost);
  const TemporaryFolder otherData;
  Server rival({.dataFolder = otherData.Path(), .httpPort = std::stoi(Split(server->Url(), ':').back())});
  EXPECT_ANY_THROW(rival.Start());
}

TEST_F(TransportTest, HoldsFailsAndReleasesAnId) {
  const Client client = Stranger();
  auto held = SendHeld(client);
  client.Tell(RequestSocketHost_C2S());
  Wait(kHour);
  server->Release(REQUEST_SERVER_TIME_C2S);
  EXPECT_EQ(held.get().requestservertime().time(), server->Now());

  server->Fail(REQUEST_SERVER_TIME_C2S, ERROR_USER_BAN);
  EXPECT_EQ(client.ErrorOf(RequestServerTime_C2S()), ERROR_USER_BAN);
  server->Fail(REQUEST_SERVER_TIME_C2S);
  EXPECT_ANY_THROW(client.Send(RequestServerTime_C2S()));

  held = SendHeld(client);
  server->Stop();
  EXPECT_ANY_THROW(held.get());
  EXPECT_EQ(server->ReceivedCount(REQUEST_SERVER_TIME_C2S), 4);
}

// The thread that makes an answer sends what the socket takes of it, without waiting for the front's turn: a held
// request's answer is there to be read as soon as its release returns.
TEST_F(TransportTest, AnAnswerLeavesWithTheThreadThatMadeIt) {
  server->Hold(REQUEST_SERVER_TIME_C2S);
  Msg_C2S request = RequestOf(RequestServerTime_C2S());
  request.set_version("1.0.0");
  std::string form = "data=";
  for (const char letter : ToBase64(ProtobufSerilizer::Serialize(request).value()))
    form += std::isalnum(static_cast<unsigned char>(letter)) ? std::string(1, letter) : fmt::format("%{:02X}", letter);
  const int descriptor = OpenWithHead("POST", "/gate/app/post1", form.size(), "", form);
  while (server->HeldCount() == 0) std::this_thread::yield();
  server->Release(REQUEST_SERVER_TIME_C2S);
  char piece[4096];
  const ssize_t received = recv(descriptor, piece, sizeof piece, MSG_DONTWAIT);
  close(descriptor);
  ASSERT_GT(received, 0);
  EXPECT_TRUE(std::string_view(piece, received).starts_with("HTTP/1.1 200 OK\r\n")) << std::string(piece, received);
}

// Each waiting request keeps a worker, so the server must find more than it starts with.
TEST_F(TransportTest, ManyWaitingRequestsAreAllTakenAndAnswered) {
  constexpr int kWaiting = 12;
  const Client client = Stranger();
  server->Hold(REQUEST_SERVER_TIME_C2S);
  std::vector<std::future<Msg_S2C>> replies;
  for (int request = 0; request < kWaiting; ++request) {
    replies.push_back(std::async(std::launch::async, [client] { return client.Send(RequestServerTime_C2S()); }));
  }
  const auto giveUp = std::chrono::steady_clock::now() + 20s;
  while (server->HeldCount() < kWaiting && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
  const int held = server->HeldCount();
  server->Release(REQUEST_SERVER_TIME_C2S);
  EXPECT_EQ(held, kWaiting);
  for (auto& reply : replies) EXPECT_EQ(reply.get().requestservertime().time(), server->Now());
}

/// How many threads of this process go by the name.
int ThreadsNamed(std::string_view name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string named;
    std::getline(comm, named);
    count += named == name;
  }
  return count;
}

// An answer only reckons, so a server kept to one core answers one request at a time, however many come at once:
// a thread for each would only have the core switch between them.
TEST_F(TransportTest, ManyRequestsAtOnceTakeNoMoreWorkersThanTheCores) {
  std::thread([this] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(0, &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    Relaunch();  // Its threads keep to that core.
  }).join();
  const Client client = Stranger();
  std::vector<std::future<Msg_S2C>> replies;
  for (int request = 0; request < 64; ++request) {
    replies.push_back(std::async(std::launch::async, [client] { return client.Send(RequestServerTime_C2S()); }));
  }
  for (auto& reply : replies) EXPECT_EQ(reply.get().requestservertime().time(), server->Now());
  EXPECT_LE(ThreadsNamed("server worker"), 4) << "the four that the server starts with";
}

TEST_F(TransportTest, TheStoreServesRanges) {
  PutInStore("apk/file", "0123456789");
  const struct {
    std::string range;
    int status;
    std::string body;
    std::string contentRange;
  } cases[] = {
      {"bytes=4-", 206, "456789", "bytes 4-9/10"}, {"bytes=2-3", 206, "23", "bytes 2-3/10"},
      {"bytes=8-99", 206, "89", "bytes 8-9/10"},   {"bytes=-3", 206, "789", "bytes 7-9/10"},
      {"bytes=10-", 416, "", "bytes */10"},        {"bytes=0-1,4-5", 200, "0123456789", ""},
  };
  for (const auto& [range, status, body, contentRange] : cases) {
    const HttpResult result = Http("GET", server->Url() + "/store/apk/file", "", {{"Range", range}});
    EXPECT_EQ(std::tie(result.status, result.body, result.contentRange), std::tie(status, body, contentRange)) << range;
  }
}

TEST_F(TransportTest, NoPathLeavesTheStore) {
  PutInStore("apk/file", "");
  EXPECT_EQ(Http("GET", server->Url() + "/store/apk/file").status, 200);
  for (const std::string& path : {"../server.db"s, "apk/../../server.db"s, "%2e%2e%2fserver.db"s, "apk"s,
                                  "apk/file%00x"s, (data.Path() / "server.db").string(), std::string(8000, 'a')}) {
    EXPECT_EQ(Http("GET", server->Url() + "/store/" + path).status, 404) << path;
  }
}

TEST_F(TransportTest, AnswersOnlyTheNamesItServesAndItsOwnPages) {
  const std::string port = server->Url().substr(server->Url().rfind(':'));
  const auto status = [&](const std::map<std::string, std::string>& headers) {
    return Http("POST", server->Url() + "/status/server/status", "", headers).status;
  };
  EXPECT_EQ(status({}), 200);
  EXPECT_EQ(status({{"Host", "localhost" + port}}), 200);
  EXPECT_EQ(status({{"Origin", server->Url()}}), 200);
  EXPECT_EQ(status({{"Host", "rebound.example" + port}}), 421);
  EXPECT_EQ(status({{"Host", "127.0.0.1:1"}}), 421);
  EXPECT_EQ(status({{"Origin", "http://rebound.example"}}), 403);
  EXPECT_EQ(status({{"Origin", "null"}}), 403);
}

TEST_F(TransportTest, UploadsNeedFreshCredentialsAndAPicture) {
  const auto keys = SignIn().Ask<RequestOSSConfig_S2C>(RequestOSSConfig_C2S());
  const std::string picture = Picture(4, 4).EncodePng();
  const auto upload = [&](const std::string& name, const std::string& bytes, const std::string& secret) {
    return Http("PUT", server->Url() + "/store/uploads/" + name, bytes,
                {{"X-Access-Key-Id", keys.accesskeyid()},
                 {"X-Access-Key-Secret", secret},
                 {"X-Security-Token", keys.securitytoken()}});
  };
  // Kept as the app shows it.
  EXPECT_EQ(Picture::Decode(Http("GET", upload("a-1", picture, keys.accesskeysecret()).body).body).Size(),
            glm::ivec2(4, 4));
  EXPECT_EQ(upload("a-1", picture, keys.accesskeysecret()).status, 409);
  EXPECT_EQ(upload("b", picture, "guess").status, 403);
  EXPECT_EQ(upload("../b", picture, keys.accesskeysecret()).status, 400);
  // Only a PNG or a JPEG whose header, as its own library reads it, says that an app can open it; nor one that
  // another reader would size apart, by stray bytes before a marker or a second frame.
  const std::string bomb = std::string(picture).replace(16, 8, "\0\1\0\0\0\1\0\0"sv);
  const std::string jpeg = Picture(40, 24).EncodeJpeg();
  const std::string smallFrame("\xFF\xC0\0\x11\x08\0\x10\0\x10\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 19);
  const std::string lying = jpeg.substr(0, 2) + "\xFF\0\0\x08\xFF\xE1\0\x17\0\0"s + smallFrame + jpeg.substr(2);
  const std::string twoFrames = std::string(jpeg).insert(jpeg.size() - 2, smallFrame);
  for (const std::string& bytes : {"<script>"s, bomb, Picture(4, 4).EncodePng().substr(0, 20), "\xFF\xD8\xFF"s, lying,
                                   twoFrames, Picture(4097, 2).EncodePng()}) {
    EXPECT_EQ(upload("b", bytes, keys.accesskeysecret()).status, 415);
  }
  EXPECT_EQ(upload("c", jpeg, keys.accesskeysecret()).status, 200);
  Wait(kHour);
  EXPECT_EQ(upload("b", picture, keys.accesskeysecret()).status, 403);
}

TEST_F(TransportTest, ReportsMaintenanceAndTheNewestVersion) {
  const auto status = [&] {
    return Json::parse(Http("POST", server->Url() + "/status/server/status").body)["result"]["android"];
  };
  EXPECT_EQ(status()["running"], true);
  server->SetMaintenance("今晚维护");
  EXPECT_EQ(status()["running"], false);
  EXPECT_EQ(Json::parse(status()["notice"].get<std::string>())[0]["value"], "今晚维护");

  const auto appInfo = [&] { return Stranger().Ask<RequestAppInfo_S2C>(Make<RequestAppInfo_C2S>("channel: 'OPPO'")); };
  PutInStore("client_source/Android/7.9.0/Common/Bundle.txt", "");
  PutInStore("client_source/Android/7.10.0/Common/Bundle.txt", "");
  EXPECT_EQ(appInfo().version(), "7.10.0");
  PutInStore("apk/8.1.0/tessary_own.apk", std::string(1 << 19, 'x'));
  server->SetAppRelease({.version = "8.1.4", .forceUpdate = true});
  EXPECT_EQ(appInfo().ShortDebugString(), R"(version: "8.1.0" size: "0.5" forceUpdate: true)");
}

}  // namespace
}  // namespace server
