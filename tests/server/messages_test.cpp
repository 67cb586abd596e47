/*
 * Takes system messages from their arrival to their deletion and checks that they stay private to
 * their owner. An announcement reaches a client as a push and also joins its list, where the id
 * from the push serves to mark it read or delete it.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

using MessagesTest = ServerTest;

auto MessagesOf(const Client& client) {
  return client.Ask<RequestMessageList_S2C>(Make<RequestMessageList_C2S>("messageType: SYSTEM_MESSAGE"))
      .messagenature();
}

TEST_F(MessagesTest, AnAnnouncementIsPushedListedReadAndDeleted) {
  const Client client = SignIn();
  // The line break divides the text into the two content entries checked below.
  server->Announce("新书上架", "第一段\n第二段");
  const auto pushes = Socket(*server).Pushes(client);
  ASSERT_EQ(pushes.size(), 1u);
  // Refers into pushes, which must therefore live as long as pushed is used.
  const MessageNature& pushed = pushes[0].alertnewmessage().messagenature();
  EXPECT_EQ(pushed.content_size(), 2);

  client.Tell(Make<RequestUnReadMessageState_C2S>("messageType: SYSTEM_MESSAGE ids: {}", pushed.id()));
  const auto listed = MessagesOf(client);
  // The announcement comes first and the welcome message, which the account already had, second;
  // marking one read leaves the other unread.
  ASSERT_EQ(listed.size(), 2);
  EXPECT_TRUE(listed[0].isread());
  EXPECT_FALSE(listed[1].isread());
  EXPECT_EQ(listed[1].messagetype(), NEW_WELCOME_MESSAGE);

  // With the announcement gone, the one message left is the welcome, which marking all as read
  // must reach.
  client.Tell(Make<RequestDeleteMessage_C2S>("messageType: SYSTEM_MESSAGE ids: {}", pushed.id()));
  client.Tell(RequestUnReadMessageStateAll_C2S());
  EXPECT_THAT(MessagesOf(client), testing::ElementsAre(testing::Property(&MessageNature::isread, true)));
}

TEST_F(MessagesTest, NobodyTouchesAnothersMessage) {
  const Client owner = SignIn();
  const Client other = SignIn("13800000002");
  const int64_t id = MessagesOf(owner)[0].id();
  EXPECT_EQ(other.ErrorOf(Make<RequestMessageDetail_C2S>("messageType: SYSTEM_MESSAGE id: {}", id)), ERRPR_PARAM_ERROR);
  // The replies to these two are not examined. What counts is the last check, where the owner
  // still finds the message unread.
  other.Send(Make<RequestUnReadMessageState_C2S>("messageType: SYSTEM_MESSAGE ids: {}", id));
  other.Send(RequestUnReadMessageStateAll_C2S());
  // Deleting another's message is refused, not answered as a success.
  EXPECT_EQ(other.ErrorOf(Make<RequestDeleteMessage_C2S>("messageType: SYSTEM_MESSAGE ids: {}", id)),
            ERRPR_PARAM_ERROR);
  EXPECT_FALSE(
      owner.Ask<RequestMessageDetail_S2C>(Make<RequestMessageDetail_C2S>("messageType: SYSTEM_MESSAGE id: {}", id))
          .messagenature()
          .isread());
}

}  // namespace
}  // namespace server
