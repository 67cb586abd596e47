/*
 * Drives the one SocketClient against the test server, and against a RawPeer where the bytes
 * themselves matter. Connect waits until the client reports a connection, so the tests that call
 * it begin connected. Focus changes and waits then move the client along, while message listeners,
 * the server's counts and the peer's raw bytes show what it did.
 */
#include "net/socket_client.h"

#include "engine/input/input.h"
#include "net/protobuf_byte_buffer.h"
#include "tests/net/net_test.h"
#include "tests/net/raw_peer.h"

using namespace protocol;
using namespace std::string_literals;
using testing::ElementsAre;

namespace {

std::string FrameOf(const std::string& body) {
  auto frame = ProtobufByteBuffer::Allocate(0);
  frame.WriteUTF8String(body, ProtobufByteBuffer::LengthType::INT);
  return frame.ToArray();
}

class SocketTest : public NetTest {
 protected:
  SocketTest() { framesPerSecond = 10; }

  void Connect(const std::string& socketHost) {
    SocketClient::Instance()->Init(socketHost);
    ASSERT_TRUE(Eventually(IsConnected));
  }
  static bool IsConnected() { return SocketClient::Instance()->IsConnected(); }
  void SetFocus(bool hasFocus) {
    Service<Input>().Post(FocusInput{hasFocus});
    Step();
  }
  // Asks for the exact count, so one heartbeat too many fails as well as one too few.
  bool HeartbeatsReach(int count) {
    return Eventually([&] { return server.ReceivedCount(SYSTEM_HEART_C2S) == count; });
  }
};

TEST_F(SocketTest, TheServerSeesAHeartbeatEveryTenSecondsAndCanThenPush) {
  Connect(SignIn());
  for (int beats = 0; beats < 3; ++beats) {
    // The checks fall at 9.5 and 10.5 seconds, then 19.5 and 20.5, then 29.5 and 30.5: half a
    // second either side of each beat.
    Wait(beats == 0 ? 9.5 : 9);
    EXPECT_TRUE(HeartbeatsReach(beats));
    Wait(1);
    EXPECT_TRUE(HeartbeatsReach(beats + 1));
  }
  UserInfoModel::Instance()->userOtherInfo.isVip = true;
  server.Push(ReplyOf(AlertVipExpired_S2C()));
  EXPECT_TRUE(Eventually([] { return !UserInfoModel::Instance()->IsVip(); }));
}

TEST_F(SocketTest, ALongAbsenceClosesItAndReturningSendsWhatWaitedInOrder) {
  Connect(SignIn());
  SetFocus(false);
  // An absence of 19 seconds must keep the connection and the one of 21 below must close it, so
  // the limit lies between.
  Wait(19);
  SetFocus(true);
  EXPECT_TRUE(IsConnected());

  std::vector<ProtoId> replies;
  // Listened for in another order than they are sent in, so the order of the replies cannot come
  // from here.
  for (const ProtoId id : {REQUEST_SERVER_TIME_S2C, REQUEST_USER_INFO_S2C, REQUEST_OSS_CONFIG_S2C}) {
    MessageEventPoolManager::AddMessageListener(id, [&](const Msg_S2C& reply) { replies.push_back(reply.protoid()); });
  }
  SetFocus(false);
  MessageProcessor::SendMessage(REQUEST_OSS_CONFIG_C2S);
  MessageProcessor::SendMessage(REQUEST_SERVER_TIME_C2S);
  Wait(21);
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(server.ReceivedCount(REQUEST_OSS_CONFIG_C2S), 0);

  SetFocus(true);
  MessageProcessor::SendMessage(REQUEST_USER_INFO_C2S);
  ASSERT_TRUE(Eventually([&] { return replies.size() == 3; }));
  EXPECT_THAT(replies, ElementsAre(REQUEST_OSS_CONFIG_S2C, REQUEST_SERVER_TIME_S2C, REQUEST_USER_INFO_S2C));
}

TEST_F(SocketTest, ALossIsWorthOneAttemptAndSoIsEachReturn) {
  Connect(SignIn());
  server.Stop();
  server.Start();
  ASSERT_TRUE(Eventually([] { return !IsConnected(); }));
  Wait(11);
  EXPECT_TRUE(HeartbeatsReach(1));

  server.Stop();
  ASSERT_TRUE(Eventually([] { return !IsConnected(); }));
  Wait(11);
  // The attempt that followed the loss found no server. One that is back again brings no further
  // attempt until focus returns.
  server.Start();
  Wait(11);
  EXPECT_FALSE(IsConnected());
  SetFocus(false);
  SetFocus(true);
  EXPECT_TRUE(HeartbeatsReach(3));
}

TEST_F(SocketTest, FramesAreReassembledAndRubbishIsSurvived) {
  RawPeer peer;
  Connect(peer.Host());
  // The client can count as connected while its connection still waits in the listener's queue.
  // This call takes it, and Send needs it taken.
  ASSERT_TRUE(peer.IsConnected());
  int pushes = 0;
  MessageEventPoolManager::AddMessageListener(NEW_VIP_ALERT_S2C, [&](const Msg_S2C&) { ++pushes; });
  const std::string push = FrameOf(ProtobufSerilizer::Serialize(ReplyOf(NewVipAlert_S2C())).value());

  // One burst holds an empty frame, a body that does not parse, two whole pushes, and a third cut
  // after its four length bytes and two of its body.
  peer.Send(FrameOf("") + FrameOf("\xff\xff\xff") + push + push + push.substr(0, 6));
  ASSERT_TRUE(Eventually([&] { return pushes > 0; }));
  EXPECT_EQ(pushes, 1) << "one message a frame";
  Wait(1);
  EXPECT_EQ(pushes, 2);
  peer.Send(push.substr(6));
  ASSERT_TRUE(Eventually([&] { return pushes == 3; }));

  // Read as lengths, these are -1 and 2130706432. The s suffix keeps the zero bytes, at which a
  // plain literal would end.
  for (const std::string& badLength : {"\xff\xff\xff\xff"s, "\x7f\0\0\0"s}) {
    peer.Send(badLength);
    ASSERT_TRUE(Eventually([] { return !IsConnected(); }));
    // Drops the old connection and its bytes, so that whatever Received finds next has come over a
    // new one.
    peer.HangUp();
    MessageProcessor::SendMessage(SYSTEM_HEART_C2S);
    ASSERT_TRUE(Eventually([&] { return !peer.Received().empty(); }));
  }
}

TEST_F(SocketTest, AFrameTooLongForOneSendArrivesWhole) {
  RawPeer peer;
  Connect(peer.Host());
  ReportFeedback_C2S feedback;
  feedback.set_content(std::string(12 << 20, 'x') + "end");
  MessageProcessor::SendMessage(feedback);
  ASSERT_TRUE(Eventually([&] { return peer.Received().ends_with("end"); }));

  auto stream = ProtobufByteBuffer::Allocate(peer.Received());
  const auto sent = ProtobufSerilizer::DeSerialize<Msg_C2S>(stream.ReadUTF8String(ProtobufByteBuffer::LengthType::INT));
  EXPECT_TRUE(sent && sent->reportfeedback().content() == feedback.content());
  EXPECT_EQ(stream.ReadableBytes(), 0u);
}

TEST(ProtobufByteBufferTest, IsBigEndianAndGrowsByDoubling) {
  auto buffer = ProtobufByteBuffer::Allocate(10);
  buffer.WriteInt(1);
  buffer.Write(-2.5);
  EXPECT_EQ(buffer.ToArray(), "\0\0\0\1\xc0\4\0\0\0\0\0\0"s);
  EXPECT_EQ(buffer.GetCapacity(), 32u);

  // A length of one byte goes up to 255, so of these 300 characters 255 come back.
  buffer.WriteUTF8String(std::string(300, 'x'), ProtobufByteBuffer::LengthType::BYTE);
  EXPECT_EQ(buffer.ReadInt(), 1);
  buffer.DiscardReadBytes();
  EXPECT_EQ(buffer.Read<double>(), -2.5);
  EXPECT_EQ(buffer.ReadUTF8String(ProtobufByteBuffer::LengthType::BYTE).size(), 255u);
  EXPECT_THROW(buffer.Get<int32_t>(buffer.GetCapacity() - 3), std::out_of_range);
}

}  // namespace
