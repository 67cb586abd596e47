#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/io/tcp_socket.h"
#include "engine/scene/component.h"
#include "net/protocol/protocol.h"

/// The one connection to the socket server, from login to logout: heartbeats and a few requests go out, replies and
/// pushes come in. Nothing here waits for the network.
class SocketClient : public Component {
 public:
  /// Creates the client if there is none.
  static Ref<SocketClient> Instance();
  /// Whether there is one.
  static bool GetSocketClient();

  /// Begins to connect to "IPv4:port". Throws if the text has no port.
  void Init(const std::string& socketHost);
  /// Begins to connect, in place of any connection there is. False, and no change, for an empty address.
  bool Init(const std::string& newIp, int newPort, bool isReconnect);
  bool IsConnected() const;

  /// Messages leave in order, and wait while the app is in the background or the connection is down.
  void AddSendMessageQueue(protocol::Msg_C2S c2s);
  /// Starts the count to the next heartbeat afresh.
  void CreateHeart();

  /// Closes the connection, and pauses the client: it tries no other until `ActivationThread` or `Init`.
  void CloseSocket();
  /// Ends the pause; a connection that has gone is made again.
  void ActivationThread();
  /// For logout: drops the client with all that it had queued.
  void DestroySocket();

  /// Moves the whole frames at the front of `bytes` into `messages`, leaving a part of one. False after a length that
  /// no frame has, when there is no telling where the next one begins.
  static bool CutFrames(std::string& bytes, std::deque<protocol::Msg_S2C>& messages);

 private:
  struct Outgoing {
    protocol::ProtoId id;
    std::string frame;
  };

  void Update() override;
  void OnDestroy() override { CloseSocket(); }
  void AwaitConnection();
  void Reconnect();
  void DropConnection();
  void ReceiveMessages();
  void SendMessages();
  void AnalysisMessage();
  Routine AddHeartPackage();

  std::string ip;
  int port = 0;
  std::unique_ptr<TcpSocket> socket;
  /// In real time; set while a connection is being made.
  std::optional<double> connectDeadline;
  bool isPaused = true;
  /// The connection broke. The next is made only when there is something to send, so that a server that keeps hanging
  /// up is not called back every frame.
  bool isBroken = false;

  std::deque<Outgoing> sendList;
  /// How much of the first frame this connection has taken.
  size_t sentBytes = 0;
  /// How many of the first messages were left over from a lost connection.
  size_t heldCount = 0;
  std::string receivedBytes;
  std::deque<protocol::Msg_S2C> allPackages;
  Routine heart;

  REFLECTED(SocketClient)
};
