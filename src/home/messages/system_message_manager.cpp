/*
 * Holds the user's messages by kind and id, and works out from them whether something new has
 * come. List replies, pushes, reading and deleting all change the one map and then refresh the
 * marks, which compares the unread count with the count last seen and raises `changed`. Messages
 * live in memory, while marks and seen counts are kept in the preferences. Changing a message here
 * does not tell the server: that is a separate request, which the caller sends as well.
 */
#include "home/messages/system_message_manager.h"

#include "core/constants/constant_utils.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "net/message_processor.h"

using namespace protocol;

REFLECT(SystemMessageManager, HotFixBase, RequestAllMessageList, GetUnReadCountWithType)

namespace {

// Consulted for messages that are already held. A detail that comes from the server is announced
// whatever its kind.
constexpr std::array kNoticesWithDetail = {OFFICIAL_MESSAGE,    UPDATE_ANNOUNCEMENT,     PRIVATE_MESSAGE,
                                           NEW_WELCOME_MESSAGE, VSRT_EXAM_RESULT_NOTICE, READING_STAR_ON_RANK,
                                           SPREAD_CHECKING_PASS};

/// Despite its name, the setting is 1 while something new waits.
const char* MarkKey(MessageType type) {
  return type == SYSTEM_MESSAGE ? ConstantUtils::IsReadSystemMessage : ConstantUtils::IsReadInteractMessage;
}

const char* SeenCountKey(MessageType type) {
  return type == SYSTEM_MESSAGE ? ConstantUtils::SystemMessageUnReadCount : ConstantUtils::InteractMessageUnReadCount;
}

// Fills the two fields that the detail, read and delete requests share. The id is left to the
// caller, since its setter is `set_id` in one and `set_ids` in the others.
template <class Request>
Request About(MessageType type, SystemMessageType littleType) {
  Request request;
  request.set_messagetype(type);
  request.set_systemmessagetype(littleType);
  return request;
}

}  // namespace

SystemMessageManager::SystemMessageManager() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_MESSAGE_LIST_S2C,
                                              &SystemMessageManager::RequestMessageListS2C);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_MESSAGE_DETAIL_S2C,
                                              &SystemMessageManager::RequestMessageDetailS2C);
  MessageEventPoolManager::AddMessageListener(this, ALERT_NEW_MESSAGE_S2C, &SystemMessageManager::AlertNewMessageS2C);
}

void SystemMessageManager::RequestAllMessageList() {
  HOTFIX();
  RequestMessageListC2S(SYSTEM_MESSAGE);
  RequestMessageListC2S(INTERACT_MESSAGE);
}

void SystemMessageManager::RequestMessageListC2S(Kind type) {
  HOTFIX(type);
  RequestMessageList_C2S request;
  request.set_messagetype(type);
  MessageProcessor::SendHttpMessage(request);
}

void SystemMessageManager::RequestMessageListS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  // A list that was on its way at logout belongs to nobody.
  if (!msg.has_requestmessagelist() || UserInfoModel::Instance()->UserId().empty()) return;
  const auto& reply = msg.requestmessagelist();
  // `emplace` leaves an id that is already held untouched, so a list sent before the server knew
  // of a reading cannot turn that message unread again.
  for (const Message& message : reply.messagenature())
    allMessageDic[reply.messagetype()].emplace(message.id(), message);
  RefreshMarks(reply.messagetype());
}

void SystemMessageManager::AlertNewMessageS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const auto& push = msg.alertnewmessage();
  allMessageDic[push.messagetype()].emplace(push.messagenature().id(), push.messagenature());
  RefreshMarks(push.messagetype());
}

void SystemMessageManager::RequestMessageDetailC2S(Kind type, int64_t id, SystemMessageType littleType) {
  HOTFIX(type, id, littleType);
  // `held` is a copy, so a listener may change or remove the stored message while it is being
  // announced.
  if (const auto held = GetSystemMessage(type, id)) {
    if (std::ranges::count(kNoticesWithDetail, littleType) > 0) detailReady.Invoke(*held);
    return;
  }
  auto request = About<RequestMessageDetail_C2S>(type, littleType);
  request.set_id(id);
  MessageProcessor::SendHttpMessage(request);
}

void SystemMessageManager::RequestMessageDetailS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const auto& reply = msg.requestmessagedetail();
  allMessageDic[reply.messagetype()].emplace(reply.messagenature().id(), reply.messagenature());
  detailReady.Invoke(reply.messagenature());
}

void SystemMessageManager::RequestUnReadMessageStateC2S(Kind type, int64_t id, SystemMessageType littleType) {
  HOTFIX(type, id, littleType);
  auto request = About<RequestUnReadMessageState_C2S>(type, littleType);
  request.set_ids(id);
  MessageProcessor::SendHttpMessage(request);
}

void SystemMessageManager::RequestDeleteMessageC2S(Kind type, int64_t id, SystemMessageType littleType) {
  HOTFIX(type, id, littleType);
  auto request = About<RequestDeleteMessage_C2S>(type, littleType);
  request.set_ids(id);
  MessageProcessor::SendHttpMessage(request);
}

void SystemMessageManager::SetReadedMessage(Kind type, int64_t id) {
  HOTFIX(type, id);
  // The test comes first because `[]` would create an empty message under an unknown id, and that
  // would be listed and counted as unread.
  if (allMessageDic[type].contains(id)) allMessageDic[type][id].set_isread(true);
  RefreshMarks(type);
}

void SystemMessageManager::SetAllRead() {
  HOTFIX();
  for (auto& [type, messages] : allMessageDic) {
    for (auto& [id, message] : messages) message.set_isread(true);
  }
  // The marks wait until every message is flagged, so a listener woken for the first kind already
  // finds the second one read as well.
  for (const Kind type : {SYSTEM_MESSAGE, INTERACT_MESSAGE}) RefreshMarks(type);
}

void SystemMessageManager::RemoveTargetMessage(Kind type, int64_t id) {
  HOTFIX(type, id);
  allMessageDic[type].erase(id);
  RefreshMarks(type);
}

std::optional<MessageNature> SystemMessageManager::GetSystemMessage(Kind type, int64_t id) const {
  // Looked up with `find`, as `[]` would add the kind and is not possible in a const method.
  const auto kind = allMessageDic.find(type);
  if (kind == allMessageDic.end() || !kind->second.contains(id)) return std::nullopt;
  return kind->second.at(id);
}

std::vector<MessageNature> SystemMessageManager::GetMessageListWithType(Kind type, bool unReadFilter) const {
  std::vector<Message> list;
  if (!allMessageDic.contains(type)) return list;
  for (const auto& [id, message] : allMessageDic.at(type)) {
    if (!unReadFilter || !message.isread()) list.push_back(message);
  }
  // Sorted downwards by unread, time, id: an unread message of time 100 comes before a read one of
  // time 200, and of two unread ones the later is first. The id settles equal times, so the order
  // stays the same from one rebuild to the next.
  std::ranges::sort(list, std::greater(),
                    [](const Message& message) { return std::tuple(!message.isread(), message.time(), message.id()); });
  return list;
}

int SystemMessageManager::GetUnReadCountWithType(Kind type) const {
  return std::ssize(GetMessageListWithType(type, true));
}

bool SystemMessageManager::HasNew(Kind type) const { return Prefs::GetInt(MarkKey(type)) != 0; }

bool SystemMessageManager::GetTottleMessageMarkStatus() const {
  return HasNew(SYSTEM_MESSAGE) || HasNew(INTERACT_MESSAGE);
}

void SystemMessageManager::MarkSeen(Kind type) {
  HOTFIX(type);
  Prefs::SetInt(SeenCountKey(type), GetUnReadCountWithType(type));
  // The check also ends a loop: `RefreshMarks` raises `changed`, on which the message screen calls
  // `MarkSeen` again. By then the mark is 0, and the second call stops here.
  if (HasNew(type)) RefreshMarks(type);
}

void SystemMessageManager::RefreshMarks(Kind type) {
  // The key functions give every kind but SYSTEM_MESSAGE the interact keys, so feedback replies
  // would overwrite the counts of that kind.
  if (type == FEEDBACK_REPLY) return;
  const int unread = GetUnReadCountWithType(type);
  // Once fewer are unread than were seen, the next one to come must still count as new.
  const int seen = std::min(Prefs::GetInt(SeenCountKey(type)), unread);
  // With 5 seen and 3 left unread, 3 is stored and the mark is 0. The next message makes 4 unread,
  // and 4 > 3 sets the mark; against the old 5 it would have gone unnoticed.
  Prefs::SetInt(SeenCountKey(type), seen);
  Prefs::SetInt(MarkKey(type), unread > seen);
  // Raised last, as listeners read the stored marks, and raised even if the mark is the same, as
  // the lists are rebuilt on it.
  changed.Invoke(type);
}
