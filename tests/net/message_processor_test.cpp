/*
 * Sends requests through MessageProcessor and checks what they set off in routes, listeners, tips,
 * models and the log. Most tests talk to the local server, which can be told to fail a request,
 * expire its tokens or stop; one puts a RawPeer in its place to choose the reply's body. Listeners
 * mostly append to `heard`, so its text shows which of them ran and in what order. A reply needs a
 * Step after the send, unless the test hands it straight to AnalysisMessage.
 */
#include <google/protobuf/text_format.h>

#include "core/constants/id.h"
#include "core/hooks/account_hooks.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/network.h"
#include "engine/text/strings.h"
#include "net/message_log.h"
#include "net/server_time_manager.h"
#include "server/core/call.h"
#include "tests/net/net_test.h"
#include "tests/net/raw_peer.h"
#include "util/log_utils.h"
#include "zorl/core/event.h"

using namespace protocol;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

class GateTest : public NetTest {
 protected:
  /// Collects the names of the signals that a request's route raises.
  void Watch(ProtoId request) {
    ResultRoute& route = MessageRoutes::ResultOf(request);
    route.succeeded.Add(AppLifetime(), [this](const auto&) { heard += "succeeded "; });
    route.refused.Add(AppLifetime(), [this](const auto&) { heard += "refused "; });
    route.lost.Add(AppLifetime(), [this](const auto&) { heard += "lost "; });
    // This one takes no argument, as it also ends requests that have no reply: it follows `lost`
    // and `refused`, and comes alone if nothing was sent.
    route.failed.Add(AppLifetime(), [this] { heard += "failed "; });
  }

  std::string heard;
};

TEST_F(GateTest, AMessageHasOneListener) {
  const auto listener = [&](const char* name) { return [this, name](const Msg_S2C&) { heard += name; }; };
  const auto deliver = [] { MessageProcessor::AnalysisMessage(ReplyOf(RequestMyPage_S2C())); };
  const auto first = SceneObject::Create("first"), second = SceneObject::Create("second");
  MessageEventPoolManager::AddMessageListener(first, REQUEST_MY_PAGE_S2C, listener("first "));
  MessageEventPoolManager::AddMessageListener(second, REQUEST_MY_PAGE_S2C, listener("second "));
  MessageEventPoolManager::AddMessageListener(REQUEST_MY_PAGE_S2C, listener("global "));
  // The three deliveries give "global ", then "second ", then nothing. The global listener goes
  // before that of an object, which is still there once the global one is removed and ends with
  // its object.
  deliver();
  MessageEventPoolManager::RemoveCommonListener(REQUEST_MY_PAGE_S2C);
  // Removing on behalf of `first` must leave the listener of `second` alone.
  MessageEventPoolManager::RemoveTargetListener(first, REQUEST_MY_PAGE_S2C);
  deliver();
  second->Destroy();
  deliver();
  EXPECT_EQ(heard, "global second ");
}

TEST_F(GateTest, AnOwnerThatListensNoMoreHearsNothingOfAnyOfItsReplies) {
  const auto listener = [&](const char* name) { return [this, name](const Msg_S2C&) { heard += name; }; };
  const auto reader = SceneObject::Create("reader"), other = SceneObject::Create("other");
  MessageEventPoolManager::AddMessageListener(reader, REQUEST_MY_PAGE_S2C, listener("page "));
  MessageEventPoolManager::AddMessageListener(reader, REQUEST_BOOK_DETAIL_S2C, listener("book "));
  // A listener of another owner shows that the removals below do not reach beyond the owner they
  // name.
  MessageEventPoolManager::AddMessageListener(other, REQUEST_SERVER_TIME_S2C, listener("time "));
  // Whether the owner listened to anything: once it has stopped, it does not.
  const std::pair<Ref<SceneObject>, bool> removals[] = {
      {reader, true}, {reader, false}, {SceneObject::Create("x"), false}};
  for (const auto& [owner, hadAny] : removals) EXPECT_EQ(MessageEventPoolManager::RemoveAllListener(owner), hadAny);
  for (const ProtoId id : {REQUEST_MY_PAGE_S2C, REQUEST_BOOK_DETAIL_S2C, REQUEST_SERVER_TIME_S2C}) {
    Msg_S2C reply;
    reply.set_protoid(id);
    MessageEventPoolManager::ExecuteTargetListener(reply);
  }
  EXPECT_EQ(heard, "time ");
}

TEST_F(GateTest, WithTheServerStoppedEachRequestEndsInItsOwnFailure) {
  server.Stop();
  // Each request is paired with words its tip must contain; an empty text stands for a failure
  // without a tip.
  const std::pair<ProtoId, const char*> cases[] = {{REQUEST_MY_PAGE_C2S, ""},
                                                   {REQUEST_LOGIN_C2S, "登录失败,请稍后重试"},
                                                   {REQUEST_GAME_SETTLE_C2S, "请求训练结算失败"},
                                                   {REQUEST_START_GAME_C2S, "请求开始训练失败"},
                                                   {REQUEST_APP_INFO_C2S, "仍要进入吗"}};
  for (const auto& [request, tip] : cases) {
    Watch(request);
    MessageProcessor::SendHttpMessage(request, true);
    Step();
    EXPECT_EQ(std::exchange(heard, ""), "lost failed ");
    EXPECT_THAT(TipText(), HasSubstr(tip));
    // Any text contains the empty one, so the check above proves nothing for the first case. This
    // line makes sure that no tip is showing there.
    EXPECT_EQ(TipText().empty(), *tip == '\0');
  }
  // The tip still open is that of the last case, which asks whether to enter anyway. Closing it
  // with true quits the app.
  TipManager::Instance()->GetCurrentShowTip()->Close(true);
  EXPECT_TRUE(Engine::IsQuitting());
}

TEST_F(GateTest, WithoutANetworkNothingIsSentAndTheCallerIsTold) {
  Network::Current().reachability = Reachability::NotReachable;
  Watch(REQUEST_MY_PAGE_C2S);
  // Sending by id alone stays silent, while sending a message object shows the tip.
  MessageProcessor::SendHttpMessage(REQUEST_MY_PAGE_C2S);
  EXPECT_EQ(TipText(), "");
  MessageProcessor::SendHttpMessage(RequestMyPage_C2S());
  EXPECT_THAT(TipText(), HasSubstr("网络未连接"));
  Step();
  // Two sends give two failures and no `lost`, because neither request went out.
  EXPECT_EQ(heard, "failed failed ");
  EXPECT_EQ(server.ReceivedCount(REQUEST_MY_PAGE_C2S), 0);
}

TEST_F(GateTest, AnUnreadableReplyCountsAsLost) {
  RawPeer gate;
  // From here on requests go to the peer, so the test decides what the reply's body is.
  AppSettings::Current().values["gateUrl"] = "http://" + gate.Host();
  Watch(REQUEST_MY_PAGE_C2S);
  MessageEventPoolManager::AddMessageListener(REQUEST_MY_PAGE_S2C, [&](const Msg_S2C&) { heard += "reply"; });
  const std::string reply = ProtobufSerilizer::Serialize(ReplyOf(RequestMyPage_S2C())).value();
  // An empty body, one that is no Base64, Base64 of a reply cut after seven bytes, and a whole
  // reply. The last is wrapped in quotation marks, which the client must strip before decoding.
  const std::pair<std::string, const char*> cases[] = {{"", "lost failed "},
                                                       {"<html>", "lost failed "},
                                                       {Crypto::Base64(reply.substr(0, 7)), "lost failed "},
                                                       {'"' + Crypto::Base64(reply) + '"', "reply"}};
  for (const auto& [body, outcome] : cases) {
    MessageProcessor::SendHttpMessage(REQUEST_MY_PAGE_C2S);
    ASSERT_TRUE(Eventually([&] { return Contains(gate.Received(), "data="); }));
    gate.Send(fmt::format("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", body.size(), body));
    Step();
    gate.HangUp();
    EXPECT_EQ(std::exchange(heard, ""), outcome) << body;
  }
}

TEST_F(GateTest, AnExpiredTokenLeadsToLoginUnlessTheRequestHasItsOwnReaction) {
  AccountHooks::Current().openLoginPage = [&] { heard = "login page"; };
  SignIn();
  server.ExpireTokens();
  // This request has its own reaction to the expired token: a simple tip and nothing more.
  MessageProcessor::SendHttpMessage(REPORT_USER_ACTION_C2S);
  Step();
  EXPECT_EQ(TipManager::Instance()->GetCurrentShowTip()->tipType, TipType::SimpleTip);

  // This one has none, so the general reaction applies: a tip, the login page once it is closed,
  // and the stored token cleared.
  MessageProcessor::SendHttpMessage(REQUEST_USER_INFO_C2S);
  Step();
  EXPECT_THAT(TipText(), HasSubstr("登录信息已失效"));
  TipManager::Instance()->GetCurrentShowTip()->Close(true);
  EXPECT_EQ(heard, "login page");
  EXPECT_EQ(UserInfoModel::Instance()->CurrentToken(), "");
}

TEST_F(GateTest, ARefusalIsNoSuccess) {
  SignIn();
  server.Fail(REPORT_STUDENT_PERSONAL_INFO_C2S, ERRPR_PARAM_ERROR);
  Watch(REPORT_STUDENT_PERSONAL_INFO_C2S);
  MessageProcessor::SendHttpMessage(ReportStudentPersonalInfo_C2S());
  Step();
  // The server did answer, so the route raises `refused` where a missing answer would raise
  // `lost`. `failed` follows in both cases.
  EXPECT_EQ(heard, "refused failed ");
  EXPECT_NE(TipText(), "");
}

// As on a read-only disk: every write of the server fails. A visit's report fails unseen; a reading's is told.
TEST_F(GateTest, AFailedTrackingReportIsSilentAndAFailedWriteIsTold) {
  SignIn();
  server.Transact([](server::Call& call) { call.db.Run("PRAGMA query_only = 1"); });
  Watch(REPORT_USER_TRACK_C2S);
  ReportUserTrack_C2S track;
  track.set_pagename("a page of the app");
  MessageProcessor::SendHttpMessage(track);
  Step();
  EXPECT_EQ(heard, "refused failed ");
  EXPECT_EQ(TipManager::Instance()->GetCurrentShowTip(), nullptr);

  RequestReaderSettle_C2S reading;
  // Stops the test if the text does not parse; otherwise a half-filled message could fail for a
  // reason other than the write.
  ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
      "readerId: 1 bookId: 200001 entranceType: 2 readProgress: '40.0' totalTime: 60 absorbedTime: 10 "
      "thisAverageSpeed: 300 thisTopSpeed: 3000",
      &reading));
  MessageProcessor::SendHttpMessage(reading);
  Step();
  // It says why, in the frame after.
  Step();
  EXPECT_NE(TipManager::Instance()->GetCurrentShowTip(), nullptr);
  server.Transact([](server::Call& call) { call.db.Run("PRAGMA query_only = 0"); });
}

TEST_F(GateTest, ARefusedCampaignRequestIsAnsweredOnceWithNoCampaign) {
  SignIn();
  server.Fail(REQUEST_ACTIVE_INFO_C2S, ERROR_NORMAL);
  std::vector<int64_t> endTimes;
  const auto note = [&](const Msg_S2C& reply) { endTimes.push_back(reply.requestactiveinfo().activeendtime()); };
  MessageProcessor::RequestActive(READING_STAR_ACTIVE, {AppLifetime(), note});
  // A second refusal of the same kind. If the callback of RequestActive were still registered, a
  // second 0 would be noted.
  MessageProcessor::SendHttpMessage(REQUEST_ACTIVE_INFO_C2S);
  Step();
  // The caller gets a reply even though the server refused, and its end time of 0 stands for no
  // campaign.
  EXPECT_THAT(endTimes, testing::ElementsAre(0));
}

TEST_F(GateTest, TheEndOfAMembershipIsAnnounced) {
  UserInfoModel::Instance()->userOtherInfo.isVip = true;
  Zorl::CoreModule::Event::Subscribe(ID::UserVipUpdated, AppLifetime(),
                                     [&](bool isVip) { heard = isVip ? "" : "expired"; });
  // The reply is handled within this call, so no frame has to run before the checks.
  MessageProcessor::AnalysisMessage(ReplyOf(AlertVipExpired_S2C()));
  EXPECT_EQ(heard, "expired");
  EXPECT_FALSE(UserInfoModel::Instance()->IsVip());
}

TEST_F(GateTest, TheLogHoldsNoSecrets) {
  SignIn();
  RequestResetPswd_C2S reset;
  // The phone number may appear in the log. Finding it below proves that the request was logged at
  // all, without which the missing secrets would mean nothing.
  reset.set_phonenum("13800000000");
  reset.set_code("secret-code");
  reset.set_md5password("secret-password");
  MessageProcessor::SendHttpMessage(reset);
  ReportPhoneInfo_C2S device;
  device.set_machinecode("secret-device");
  device.set_downloadkey("k");
  MessageProcessor::SendHttpMessage(device);
  Step();
  const std::string log = LogUtils::AllLogStr();
  EXPECT_THAT(log, HasSubstr("13800000000"));
  // The socket's address arrives with the login reply, so this shows that replies are logged too,
  // though without their token.
  EXPECT_THAT(log, HasSubstr("socketHost"));
  EXPECT_THAT(log, Not(HasSubstr("secret-")));
  EXPECT_THAT(log, Not(HasSubstr(UserInfoModel::Instance()->CurrentToken())));

  RequestOSSConfig_S2C credentials;
  credentials.set_accesskeyid("secret-id");
  credentials.set_accesskeysecret("secret-key");
  credentials.set_securitytoken("secret-token");
  // Described directly, as no request for these credentials is made here.
  EXPECT_THAT(MessageLog::Describe(ReplyOf(credentials)), Not(HasSubstr("secret-")));
}

TEST_F(GateTest, TheServersClockIsAskedForAgainAfterALossAndThenRunsByItself) {
  const auto clock = Manager::ServerTimeManager::Instance();
  server.Fail(REQUEST_SERVER_TIME_C2S);
  clock->RequestServerTime();
  // The lost request is not repeated while nobody is signed in, however long the wait, and the
  // clock goes on showing local time.
  Wait(15);
  EXPECT_EQ(server.ReceivedCount(REQUEST_SERVER_TIME_C2S), 1) << "nobody is signed in";
  EXPECT_EQ(clock->Now(), DateTime::Now());

  server.Release(REQUEST_SERVER_TIME_C2S);
  // 24 hours times 1000 is a thousand days, far outside the 60 seconds allowed below, so a clock
  // still on local time cannot pass.
  server.AdvanceClock(24h * 1000);
  SignIn();
  Wait(6);
  const int64_t synchronised = clock->GetServerTimestamp();
  // The server counts in milliseconds and the client's timestamp in seconds.
  EXPECT_NEAR(synchronised, server.Now() / 1000, 60);
  Wait(30);
  EXPECT_NEAR(clock->GetServerTimestamp(), synchronised + 30, 1);
  // One request was lost and one was answered after signing in. The 30 seconds since then passed
  // without a third, so the clock advanced by itself.
  EXPECT_EQ(server.ReceivedCount(REQUEST_SERVER_TIME_C2S), 2);
}

TEST_F(GateTest, TheRequestByHandInTheDocumentationGetsItsAnswer) {
  const auto top = std::filesystem::path(__FILE__).parent_path() / "../..";
  // Takes the first shell block of the document: what follows the opening fence, up to the next
  // one. Without such a block `at` throws and the test fails.
  const std::string script = Split(Split(Files::Read(top / "docs/protocol.md"), "```sh\n").at(1), "```").front();
  const auto answer = data.Path() / "answer";
  // Runs the block from the top folder with SERVER set to the local server. The braces collect the
  // output of all its commands in one file, and no_proxy keeps the request from going through a
  // proxy.
  const std::string command = fmt::format("cd '{}'; SERVER={}; export no_proxy='*'; {{ {} }} >'{}'", top.string(),
                                          server.Url(), script, answer.string());
  ASSERT_EQ(std::system(command.c_str()), 0);
  // The expected text stops before the time itself, which differs from run to run.
  EXPECT_THAT(Files::Read(answer), HasSubstr("protoId: REQUEST_SERVER_TIME_S2C\nrequestServerTime {\n  time: "));
}

}  // namespace
