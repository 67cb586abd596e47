/*
 * Keeps the users' messages and serves them to the app. The content is stored as one serialized
 * message, while the id, time and read mark live in columns of their own; MessageOf joins the two
 * whenever a message goes out. Store is the single way in, used by Welcome for a new account and
 * by Deliver, which also pushes. The app's handlers limit their queries to the calling user, so an
 * id from someone else's centre matches nothing.
 */
#include "server/messages/message_centre.h"

#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/core/events.h"

namespace server {
namespace {

// Messages of a type beyond the newest 200 stay stored but are not listed.
constexpr int kMaxListed = 200;

// The columns overwrite whatever the stored message holds in these fields, so marking one as read
// need not rewrite the blob. The avatar is stored as a path and becomes an address on the way out.
MessageNature MessageOf(Call& call, const Row& row) {
  auto message = row.Message<MessageNature>("message");
  message.set_id(row.Long("id"));
  message.set_time(row.Long("sentAt"));
  message.set_isread(row.Flag("isRead"));
  message.set_avatar(call.AddressOf(message.avatar()));
  return message;
}

// RETURNING hands back the finished row, with its new id and the default read mark, so Deliver can
// pass it to MessageOf without a second query.
Row Store(Call& call, UserId receiver, const MessageNature& message) {
  return *call.db.First("INSERT INTO messages (user, type, sentAt, message) VALUES (?, ?, ?, ?) RETURNING *", receiver,
                        message.type(), call.now, message);
}

/// Not pushed: the app asks for the list as soon as it has signed in.
void Welcome(Call& call, const AccountCreated&) {
  Store(call, call.user,
        SystemMessage(NEW_WELCOME_MESSAGE, "欢迎来到 Velorin",
                      "你好，新朋友！\n"
                      "每天的计划里有几个小游戏和一次阅读：游戏锻炼眼力、记忆、专注和理解，阅读把它们用起来。\n"
                      "不必着急，每天十几分钟就好。坚持下去，你会在报告里看到自己的进步，还能点亮一枚枚勋章。\n"
                      "读累了，记得抬头看看远处。祝你读得开心！"));
}

RequestMessageList_S2C List(Call& call, const RequestMessageList_C2S& request) {
  RequestMessageList_S2C reply;
  reply.set_messagetype(request.messagetype());
  // Ids grow with insertion, so descending order puts the newest first, even among messages sent
  // at the same moment.
  for (const Row& row : call.db.Rows("SELECT * FROM messages WHERE user = ? AND type = ? ORDER BY id DESC LIMIT ?",
                                     call.user, request.messagetype(), kMaxListed)) {
    *reply.add_messagenature() = MessageOf(call, row);
  }
  return reply;
}

RequestMessageDetail_S2C Detail(Call& call, const RequestMessageDetail_C2S& request) {
  const auto row = call.db.First("SELECT * FROM messages WHERE user = ? AND id = ?", call.user, request.id());
  // A message that is gone and one that belongs to another user are refused alike.
  Require(row.has_value());
  RequestMessageDetail_S2C reply;
  *reply.mutable_messagenature() = MessageOf(call, *row);
  reply.set_messagetype(reply.messagenature().type());
  return reply;
}

void MarkRead(Call& call, const RequestUnReadMessageState_C2S& request) {
  // Unlike Delete, this accepts an id that matches nothing, and simply changes no row.
  call.db.Run("UPDATE messages SET isRead = 1 WHERE user = ? AND id = ?", call.user, request.ids());
}

void MarkAllRead(Call& call, const RequestUnReadMessageStateAll_C2S&) {
  // Covers all types of message, not just the list that the app has open.
  call.db.Run("UPDATE messages SET isRead = 1 WHERE user = ?", call.user);
}

/// Another's message is refused as one that is not there: nothing is deleted, so nothing is said to be.
void Delete(Call& call, const RequestDeleteMessage_C2S& request) {
  // Run gives the number of rows it changed, so zero means that there was nothing of the user's to
  // delete.
  Require(call.db.Run("DELETE FROM messages WHERE user = ? AND id = ?", call.user, request.ids()) > 0);
}

const DomainEntry kMessages("messages", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE messages (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      type INTEGER NOT NULL,
      sentAt INTEGER NOT NULL,
      isRead INTEGER NOT NULL DEFAULT 0,
      message BLOB NOT NULL);
    CREATE INDEX messagesByUser ON messages (user, type))");
  domain.On(Welcome);
  domain.Handle(List);
  domain.Handle(Detail);
  domain.Handle(MarkRead);
  domain.Handle(MarkAllRead);
  domain.Handle(Delete);
});

}  // namespace

// The type chooses the list in which the message appears, and is the same for all messages built
// here; the kind tells them apart within it.
MessageNature SystemMessage(SystemMessageType kind, const std::string& title, const std::string& text) {
  MessageNature message;
  message.set_type(SYSTEM_MESSAGE);
  message.set_messagetype(kind);
  message.set_title(title);
  // A text of "a\nb" becomes two content items, "a" and "b".
  for (const std::string& paragraph : Split(text, '\n')) {
    ContentItem& item = *message.add_content();
    item.set_type(ARTICLE_TYPE_TEXT);
    item.set_data(paragraph);
  }
  return message;
}

// The message is stored before the push, because the alert needs the id and time that the row
// gives it. It also stays in the receiver's list whether or not the push arrives.
void Deliver(Call& call, UserId receiver, const MessageNature& message) {
  AlertNewMessage_S2C alert;
  alert.set_messagetype(message.type());
  *alert.mutable_messagenature() = MessageOf(call, Store(call, receiver, message));
  call.Push(receiver, alert);
}

void AnnounceToAll(Call& call, const std::string& title, const std::string& text) {
  const MessageNature message = SystemMessage(OFFICIAL_MESSAGE, title, text);
  // Each user gets a row of their own, so reading or deleting the announcement affects nobody
  // else. The work grows with the number of accounts.
  for (const UserId user : AllUsers(call)) Deliver(call, user, message);
}

}  // namespace server
