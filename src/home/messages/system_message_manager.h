#pragma once

#include <map>

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

/// The user's notices and replies, what has been read of them, and the marks that say that something is new.
class SystemMessageManager : public HotFixBase {
 public:
  using Message = protocol::MessageNature;
  using Kind = protocol::MessageType;

  SystemMessageManager();
  static Ref<SystemMessageManager> Instance() { return &Service<SystemMessageManager>(); }

  /// After login. What arrives is added; a message that is held keeps its read mark.
  void RequestAllMessageList();
  void RequestMessageListC2S(Kind type);
  /// Raises `detailReady`, at once if the message is held and its kind of notice has a detail page.
  void RequestMessageDetailC2S(Kind type, int64_t id, protocol::SystemMessageType littleType);
  /// Tells the server that a message is read, or is to be deleted.
  void RequestUnReadMessageStateC2S(Kind type, int64_t id, protocol::SystemMessageType littleType);
  void RequestDeleteMessageC2S(Kind type, int64_t id, protocol::SystemMessageType littleType);

  void SetReadedMessage(Kind type, int64_t id);
  void SetAllRead();
  void RemoveTargetMessage(Kind type, int64_t id);
  void ReleaseData() { allMessageDic.clear(); }

  std::optional<Message> GetSystemMessage(Kind type, int64_t id) const;
  /// Unread before read, then newest first.
  std::vector<Message> GetMessageListWithType(Kind type, bool unReadFilter = false) const;
  int GetUnReadCountWithType(Kind type) const;

  /// Whether more of that kind are unread than when the user last looked.
  bool HasNew(Kind type) const;
  bool GetTottleMessageMarkStatus() const;
  /// The user has looked: what is unread now is no longer new.
  void MarkSeen(Kind type);

  /// Messages of that kind came, went or were read, and the marks may have changed.
  Signal<Kind> changed;
  Signal<const Message&> detailReady;

 private:
  void RequestMessageListS2C(const protocol::Msg_S2C& msg);
  void RequestMessageDetailS2C(const protocol::Msg_S2C& msg);
  void AlertNewMessageS2C(const protocol::Msg_S2C& msg);
  void RefreshMarks(Kind type);

  std::map<Kind, std::map<int64_t, Message>> allMessageDic;

  REFLECTED(SystemMessageManager)
};
