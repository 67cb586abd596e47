/*
 * Plays the apps' side of the protocol and runs the server that they talk to. A message is wrapped
 * in an envelope with the client's token, then goes to the gate as a form post or down a socket as
 * a frame with its length in front; the reply is unwrapped the same way back. The fixture keeps
 * the data folder and the time across a relaunch, while the server itself is replaced. Signing in
 * depends on a callback that stores each phone code, so the code must be asked for before it is
 * read.
 */
#include "tests/server/server_test.h"

#include <build_paths.h>
#include <google/protobuf/text_format.h>
#include <httplib.h>

#include "server/core/crypto.h"

namespace server {
namespace {

using google::protobuf::Message;

// Bounds every wait for an answer, so that a silent server fails a test and does not hang it.
constexpr int kPatienceSeconds = 30;

Msg_C2S RequestEnvelopeOf(const Client& client, const Message& body) {
  Msg_C2S request = RequestOf(body);
  request.set_token(client.token);
  request.set_version("1.0.0");
  return request;
}

std::string EnvelopeOf(const Client& client, const Message& body) {
  return ProtobufSerilizer::Serialize(RequestEnvelopeOf(client, body)).value();
}

// Refusals also come with status 200, inside the envelope, so any other status throws. The query
// encoding matters: Base64 may hold a '+', which a form would read as a space.
Msg_S2C PostToGate(const Client& client, const std::string& envelope) {
  const HttpResult result = Http("POST", client.url + "//gate/app/post17",
                                 httplib::detail::params_to_query_str({{"data", ToBase64(envelope)}}),
                                 {{"Content-Type", "application/x-www-form-urlencoded"}});
  if (result.status != 200) throw std::runtime_error(fmt::format("the gate answered {}", result.status));
  return ProtobufSerilizer::DeSerialize<Msg_S2C>(FromBase64(result.body).value()).value();
}

/// Monday 2 March 2026, nine in the morning.
Time TestMorning() {
  using namespace std::chrono;
  return StartOf(static_cast<Day>(sys_days(2026y / March / 2).time_since_epoch().count())) + 9 * kHour;
}

}  // namespace

// Required fields may be left out, but an unknown field or a malformed value throws. Parsing
// clears the message first.
void ParseText(const std::string& text, Message& message) {
  google::protobuf::TextFormat::Parser parser;
  parser.AllowPartialMessage(true);
  if (!parser.ParseFromString(text, &message)) throw std::invalid_argument("no " + message.GetTypeName() + ": " + text);
}

HttpResult Http(const std::string& method, const std::string& address, const std::string& body,
                const std::map<std::string, std::string>& headers) {
  const size_t pathStart = address.find('/', std::string_view("http://").size());
  httplib::Client client(address.substr(0, pathStart));
  client.set_read_timeout(kPatienceSeconds);
  client.set_url_encode(false);
  httplib::Request request;
  request.method = method;
  request.path = address.substr(pathStart);
  request.headers = {headers.begin(), headers.end()};
  request.body = body;
  const auto response = client.send(request);
  // No answer is a result with status 0, not an exception; `PostToGate` makes it one.
  if (!response) return {};
  return {response->status, response->body, response->get_header_value("Content-Range")};
}

Msg_S2C Client::Send(const Message& body) const { return PostToGate(*this, EnvelopeOf(*this, body)); }

// The partial form skips protobuf's check for required fields.
Msg_S2C Client::SendAsSet(const Message& body) const {
  return PostToGate(*this, RequestEnvelopeOf(*this, body).SerializePartialAsString());
}

Msg_S2C Client::SendEnvelope(Msg_C2S request) const {
  request.set_token(token);
  request.set_version("1.0.0");
  return PostToGate(*this, ProtobufSerilizer::Serialize(request).value());
}

void Client::Tell(const Message& body) const {
  if (const auto error = ErrorOf(body)) throw std::runtime_error(body.GetTypeName() + ": " + ErrorName(*error));
}

// A reply without a common result counts as a success: it is the request's own answer.
std::optional<ErrorCode> Client::ErrorOf(const Message& body) const {
  const Msg_S2C reply = Send(body);
  if (!reply.has_commonresult() || reply.commonresult().success()) return std::nullopt;
  return reply.commonresult().errorcode();
}

// `ListFields` gives the fields that are set in order of their numbers, so the last one is taken
// as the body. The envelope must have at least one.
void Client::TakeBody(const Msg_S2C& envelope, Message& body) {
  std::vector<const google::protobuf::FieldDescriptor*> present;
  Msg_S2C::GetReflection()->ListFields(envelope, &present);
  // Checked before the copy, since protobuf's `CopyFrom` aborts the program when the types differ.
  if (present.back()->message_type() != body.GetDescriptor()) {
    throw std::runtime_error(fmt::format("no {}: {}", body.GetTypeName(), envelope.ShortDebugString()));
  }
  body.CopyFrom(Msg_S2C::GetReflection()->GetMessage(envelope, present.back()));
}

Socket::Socket(const Server& server, const std::string& from) : descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
  if (!from.empty()) {
    // Port 0 lets the system choose one; only the source address is fixed, and it must be bound
    // before connecting.
    const sockaddr_in at{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {inet_addr(from.c_str())}};
    EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&at), sizeof at), 0);
  }
  const auto hostAndPort = Split(server.SocketHost(), ':');
  const sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(std::stoi(hostAndPort.at(1))),
                            .sin_addr = {inet_addr(hostAndPort.at(0).c_str())}};
  const timeval patience{.tv_sec = kPatienceSeconds};
  // Makes a read that waits too long fail with `EAGAIN`, which `Receive` turns into an exception.
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  EXPECT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
}

Socket::Socket(const Server& server, const Client& client, const std::string& from) : Socket(server, from) {
  // The request inside `Pushes` carries the token, which tells the server whose socket this is.
  // Pushes that arrive before its reply are kept for the next call of `Pushes`.
  early = Pushes(client);
}

Socket::~Socket() { close(descriptor); }

// Without `MSG_NOSIGNAL`, writing to a socket that the server has closed would kill the test
// program.
void Socket::Write(std::string_view bytes) const { send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

void Socket::Send(const Client& client, const Message& body) const {
  const std::string envelope = EnvelopeOf(client, body);
  // Four bytes, highest first: an envelope of 300 bytes is preceded by 00 00 01 2C.
  const uint32_t length = htonl(envelope.size());
  Write(std::string(reinterpret_cast<const char*>(&length), sizeof length) + envelope);
}

std::optional<Msg_S2C> Socket::Receive() const {
  uint32_t length = 0;
  const ssize_t received = recv(descriptor, &length, sizeof length, MSG_WAITALL);
  if (received < 0 && errno == EAGAIN) throw std::runtime_error("the socket stayed silent");
  // The end of the stream, before or within a length, counts as closed.
  if (received != sizeof length) return std::nullopt;
  std::string body(ntohl(length), '\0');
  recv(descriptor, body.data(), body.size(), MSG_WAITALL);
  return ProtobufSerilizer::DeSerialize<Msg_S2C>(body).value();
}

// Reads up to the reply to its own request and drops that reply. Receive the answers to earlier
// `Send` calls first, or they are returned as pushes.
std::vector<Msg_S2C> Socket::Pushes(const Client& client) {
  // Frames keep their order, so whatever was pushed comes before this reply.
  Send(client, RequestServerTime_C2S());
  std::vector<Msg_S2C> pushes = std::exchange(early, {});
  for (auto frame = Receive().value(); !frame.has_requestservertime(); frame = Receive().value())
    pushes.push_back(frame);
  return pushes;
}

ServerTest::ServerTest() { Relaunch(); }

void ServerTest::Relaunch() {
  // Read while the old server still exists, so that time moved on by `Wait` is kept.
  const Time now = server ? server->Now() : TestMorning();
  // The old server must be gone before the new one opens the same folder; assigning alone would
  // destroy it only afterwards.
  server.reset();
  server = std::make_unique<Server>(Options{
      .contentFolder = VELORIN_CONTENT_FOLDER,
      .dataFolder = data.Path(),
      .clock = [now] { return now; },
      .onPhoneCode = [this](const std::string&, const std::string& code) { lastCode = code; },
      .onFault = [](const std::string& line) { ADD_FAILURE() << line; },
  });
  server->Start();
}

Client ServerTest::SignIn(const std::string& phone) {
  const auto reply = Stranger().Ask<RequestLogin_S2C>(
      Make<RequestLogin_C2S>("loginType: LOGIN_BY_PHONE_CODE phoneNum: '{}' code: '{}'", phone, CodeFor(phone)));
  return {server->Url(), reply.token(), std::stoll(reply.simpleinfo().userid())};
}

std::string ServerTest::CodeFor(const std::string& phone) {
  // A phone gets a code a minute and a few an hour, so a test that asks again waits as a person would have to.
  constexpr int kLongestWait = 60;
  const auto request = Make<RequestPhoneCode_C2S>("phoneNum: '{}'", phone);
  // The condition itself asks for the code. Each refusal for asking too often moves the server's
  // clock on by a minute, so signing in the same phone again can change the time that a test sees.
  for (int minute = 0; minute < kLongestWait && Stranger().ErrorOf(request) == ERROR_CODE_SEND_ERROR; ++minute) {
    Wait(kMinute);
  }
  return lastCode;
}

HttpResult ServerTest::Upload(const Client& client, const std::string& name, const std::string& bytes) {
  const auto keys = client.Ask<RequestOSSConfig_S2C>(RequestOSSConfig_C2S());
  return Http("PUT", server->Url() + "/store/uploads/" + name, bytes,
              {{"X-Access-Key-Id", keys.accesskeyid()},
               {"X-Access-Key-Secret", keys.accesskeysecret()},
               {"X-Security-Token", keys.securitytoken()}});
}

// The user is set directly and no token is checked, so a `Stranger()` works too, as `kNobody`.
void ServerTest::As(const Client& client, const std::function<void(Call&)>& work) {
  server->Transact([&](Call& call) {
    call.user = client.user;
    work(call);
  });
}

}  // namespace server
