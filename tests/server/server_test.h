#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "server/core/call.h"
#include "server/server.h"
#include "tests/support/temporary_folder.h"

namespace server {

void ParseText(const std::string& text, google::protobuf::Message& message);

/// A message from its text form, with a value for each `{}`: `Make<RequestPhoneCode_C2S>("phoneNum: '{}'", phone)`.
/// Write a nested message as `name <…>`.
template <class T>
T Make(std::string_view text, const auto&... values) {
  T message;
  ParseText(fmt::format(fmt::runtime(text), values...), message);
  return message;
}

struct HttpResult {
  /// 0 if no answer came.
  int status = 0;
  std::string body;
  std::string contentRange;
};

/// One request to an address such as "http://127.0.0.1:80/path", whose path is sent as it stands.
HttpResult Http(const std::string& method, const std::string& address, const std::string& body = "",
                const std::map<std::string, std::string>& headers = {});

/// An app, as the gate sees it.
struct Client {
  /// Throws unless an envelope comes back.
  Msg_S2C Send(const google::protobuf::Message& body) const;
  /// Sends the fields just as they were set, as a peer that leaves required ones out would.
  Msg_S2C SendAsSet(const google::protobuf::Message& body) const;
  /// A whole envelope, with this client's token and a version.
  Msg_S2C SendEnvelope(Msg_C2S request) const;

  /// The reply's body; throws, naming the error, if anything else comes back.
  template <class Reply>
  Reply Ask(const google::protobuf::Message& body) const {
    Reply reply;
    TakeBody(Send(body), reply);
    return reply;
  }
  /// Throws unless the request succeeds.
  void Tell(const google::protobuf::Message& body) const;
  /// Nothing if the request is not refused.
  std::optional<ErrorCode> ErrorOf(const google::protobuf::Message& body) const;

  static void TakeBody(const Msg_S2C& envelope, google::protobuf::Message& body);

  std::string url;
  std::string token;
  UserId user = kNobody;
};

/// An app's socket. Each read gives up after some seconds.
class Socket {
 public:
  /// From a loopback address of its own, if it names one.
  explicit Socket(const Server& server, const std::string& from = "");
  /// Has named the client, and been answered: pushes that were waiting come first.
  Socket(const Server& server, const Client& client, const std::string& from = "");
  ~Socket();
  Socket(const Socket&) = delete;

  void Write(std::string_view bytes) const;
  void Send(const Client& client, const google::protobuf::Message& body) const;
  /// Nothing once the server has closed the socket.
  std::optional<Msg_S2C> Receive() const;
  /// Every push that the client's user has been sent since the last call.
  std::vector<Msg_S2C> Pushes(const Client& client);

 private:
  int descriptor;
  std::vector<Msg_S2C> early;
};

/// A running server with the packed content, an empty database and a clock that stands still. Its faults fail the test.
class ServerTest : public testing::Test {
 protected:
  ServerTest();

  /// A new server on the same data, as after a restart of the program. Clients need its new `Url()`.
  void Relaunch();
  Client Stranger() const { return {server->Url()}; }
  /// Signs in with a code, making the account if it is new.
  Client SignIn(const std::string& phone = "13800000001");
  /// Has a code sent, and returns it.
  std::string CodeFor(const std::string& phone);
  /// The code that a phone was sent last, by whatever road.
  const std::string& LastCode() const { return lastCode; }
  /// Puts the bytes among the uploads with fresh credentials of the client's; the body of the answer is the address.
  HttpResult Upload(const Client& client, const std::string& name, const std::string& bytes);
  /// Runs the work as a handler of the client's would be run.
  void As(const Client& client, const std::function<void(Call&)>& work);
  void Wait(Time time) { server->AdvanceClock(std::chrono::milliseconds(time)); }

  TemporaryFolder data;
  std::unique_ptr<Server> server;

 private:
  std::string lastCode;
};

}  // namespace server
