/*
 * Runs one TCP connection from Update, without blocking: it waits for the connection, reads,
 * writes, reconnects and hands on at most one message per call. Outgoing messages wait as finished
 * frames in sendList; incoming bytes gather in receivedBytes until CutFrames turns them into
 * messages in allPackages. A set connectDeadline means that connecting is still under way.
 * isPaused stops everything but that wait, while isBroken puts off reconnecting until there is
 * something to send.
 */
#include "net/socket_client.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/network.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "net/message_log.h"
#include "net/message_processor.h"
#include "net/net_work_config_utils.h"
#include "net/protobuf_byte_buffer.h"
#include "net/session.h"

REFLECT(SocketClient, Component)

namespace {

constexpr double kConnectSeconds = 5;
constexpr double kHeartbeatSeconds = 10;
constexpr size_t kHeaderSize = sizeof(int32_t);
constexpr int32_t kLongestBody = 4 << 20;
/// With so many messages still to dispatch, the rest are left with the system.
constexpr size_t kLongestBacklog = 256;

}  // namespace

Ref<SocketClient> SocketClient::Instance() { return SceneSingleton<SocketClient>(); }

bool SocketClient::GetSocketClient() { return static_cast<bool>(Service<Ref<SocketClient>>()); }

void SocketClient::Init(const std::string& socketHost) {
  const size_t colon = socketHost.find(':');
  const auto newPort = colon == socketHost.npos ? std::nullopt : TryParseInt(socketHost.substr(colon + 1));
  // Both a missing colon and a port that is no number end here; "host:9000" passes.
  if (!newPort) throw std::invalid_argument("the socket's address has no port: " + socketHost);
  Init(socketHost.substr(0, colon), *newPort, false);
}

bool SocketClient::Init(const std::string& newIp, int newPort, bool isReconnect) {
  EngineLog::Info("ip:" + newIp);
  // Returns before anything is touched, so an empty host leaves the present connection as it was.
  if (newIp.empty()) return false;
  ip = newIp;
  port = newPort;
  DropConnection();
  if (!isReconnect) {
    allPackages.clear();
    // Keeps only the messages that were waiting when an unfinished reconnect began: with 3 held
    // and 2 added since, the first 3 stay. Without such a reconnect, heldCount is 0 and the queue
    // is emptied.
    sendList.resize(heldCount);
  }
  socket = std::make_unique<TcpSocket>(ip, port);
  connectDeadline = Clock::RealTime() + kConnectSeconds;
  isPaused = isBroken = false;
  return true;
}

bool SocketClient::IsConnected() const { return socket && !connectDeadline; }

void SocketClient::AddSendMessageQueue(protocol::Msg_C2S c2s) {
  // Token and version are those of the moment of queueing, not of sending, because the frame is
  // built at once.
  c2s.set_token(Session::Current().token());
  c2s.set_version(Session::Current().version());
  std::string frame = NetWorkConfigUtils::BuildPackage(c2s, true);
  if (frame.empty()) return;
  sendList.push_back({c2s.protoid(), std::move(frame)});
  MessageLog::Keep("添加消息到发送队列：" + ProtoId_Name(c2s.protoid()));
}

void SocketClient::CreateHeart() {
  // Each new connection comes through here, and stopping the old routine keeps two heartbeats from
  // running side by side.
  heart.Stop();
  heart = StartRoutine(AddHeartPackage());
}

Routine SocketClient::AddHeartPackage() {
  while (true) {
    co_await WaitRealSeconds(kHeartbeatSeconds);
    MessageProcessor::SendMessage(protocol::SYSTEM_HEART_C2S);
  }
}

void SocketClient::CloseSocket() {
  MessageLog::Keep("关闭Socket");
  DropConnection();
  // Without the pause, the next Update would find no socket and reconnect. Queued messages stay
  // until ActivationThread or Init lifts it.
  isPaused = true;
}

// Clearing isBroken as well makes the next Update reconnect even when nothing waits to be sent, if
// there is no socket.
void SocketClient::ActivationThread() { isPaused = isBroken = false; }

void SocketClient::DestroySocket() { Host()->Destroy(); }

void SocketClient::Update() {
  if (connectDeadline) AwaitConnection();
  // Tested after AwaitConnection, which may have just connected or paused the client.
  if (isPaused || connectDeadline) return;
  if (!Session::Current().inBackground()) {
    // Reading first notices a peer that has gone before a message is written into the void.
    if (socket) ReceiveMessages();
    // The socket is tested again because ReceiveMessages drops it when the peer has gone.
    if (socket) SendMessages();
    // After a break with an empty queue the client stays disconnected; the next message queued
    // brings it back.
    if (!socket && (!isBroken || !sendList.empty())) Reconnect();
  }
  AnalysisMessage();
}

void SocketClient::AwaitConnection() {
  const TcpSocket::Status status = socket->Poll();
  if (status == TcpSocket::Status::Connected) {
    connectDeadline.reset();
    // The held messages are about to be sent, so a later fresh Init need not keep them.
    heldCount = 0;
    CreateHeart();
    MessageLog::Keep("建立连接成功!");
  } else if (status == TcpSocket::Status::Closed || Clock::RealTime() > *connectDeadline) {
    // This pauses the client too, so a failed attempt is not repeated by Update on its own.
    CloseSocket();
  }
}

void SocketClient::Reconnect() {
  MessageLog::Keep("正在尝试发起重连");
  MessageRoutes::Reconnecting().Invoke();
  MessageLog::Keep("正在尝试重连");
  CloseSocket();
  // Counted after the listeners have run, so that a message they queue is held as well. When
  // offline, the client stays paused with its queue intact.
  heldCount = sendList.size();
  if (Network::Current().IsOnline()) Init(ip, port, true);
}

void SocketClient::DropConnection() {
  socket.reset();
  connectDeadline.reset();
  receivedBytes.clear();
  // A message cut off halfway is sent again from its first byte on the next connection.
  sentBytes = 0;
}

void SocketClient::ReceiveMessages() {
  if (allPackages.size() < kLongestBacklog) socket->Receive(receivedBytes);
  isBroken = socket->Poll() == TcpSocket::Status::Closed;
  // Runs even after the peer has closed, so that whole messages which arrived before still get
  // dispatched. Only an unfinished rest is lost with the connection.
  if (!CutFrames(receivedBytes, allPackages)) isBroken = true;
  if (isBroken) DropConnection();
}

bool SocketClient::CutFrames(std::string& bytes, std::deque<protocol::Msg_S2C>& messages) {
  std::string_view rest = bytes;
  bool isWhole = true;
  while (rest.size() >= kHeaderSize) {
    const int32_t length = ProtobufByteBuffer::Allocate(std::string(rest.substr(0, kHeaderSize))).ReadInt();
    // A length outside 0 to 4 MiB means that the frame boundaries are lost, so nothing after it
    // can be read and the caller drops the connection.
    if (length < 0 || length > kLongestBody) {
      isWhole = false;
      break;
    }
    // The body has not fully arrived; header and part stay in bytes for the next call.
    if (rest.size() < kHeaderSize + length) break;
    auto message =
        ProtobufSerilizer::DeSerialize<protocol::Msg_S2C>(rest.substr(kHeaderSize, length), MessageLog::Keep);
    if (message && message->has_protoid()) messages.push_back(std::move(*message));
    // Also skips a body that could not be decoded or has no id, which keeps the next header in its
    // place.
    rest.remove_prefix(kHeaderSize + length);
  }
  // Only now may bytes change, since rest is a view into it. Of 10 bytes whose header says 3, 7
  // are removed and 3 remain.
  bytes.erase(0, bytes.size() - rest.size());
  return isWhole;
}

void SocketClient::SendMessages() {
  while (!sendList.empty()) {
    const Outgoing& next = sendList.front();
    // The system may take only part of a frame; sentBytes remembers how far it got, and the next
    // Update goes on from there.
    sentBytes += socket->Send(std::string_view(next.frame).substr(sentBytes));
    if (sentBytes < next.frame.size()) return;
    // Must precede pop_front, which destroys the message that next refers to.
    MessageLog::Keep("发送消息成功：" + ProtoId_Name(next.id));
    sendList.pop_front();
    sentBytes = 0;
  }
}

void SocketClient::AnalysisMessage() {
  if (allPackages.empty()) return;
  // Moved out of the queue before it is handled, so it survives a handler that calls Init, which
  // clears the queue.
  const protocol::Msg_S2C message = std::move(allPackages.front());
  allPackages.pop_front();
  MessageLog::Keep("收到消息：" + ProtoId_Name(message.protoid()));
  RequestHooks::Current().ended.Invoke();
  MessageProcessor::AnalysisMessage(message);
}
