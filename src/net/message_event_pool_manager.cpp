/*
 * Keeps two tables from message id to listener, and looks in the global one before the owned one.
 * Registering overwrites the entry of that id in its own table only. A global listener therefore
 * hides an owned one without removing it, and the owned one gets messages again once the global
 * one is erased.
 */
#include "net/message_event_pool_manager.h"

#include <unordered_map>

#include "engine/base/service.h"

using protocol::Msg_S2C;
using protocol::ProtoId;

namespace {

struct MessageListeners {
  std::unordered_map<ProtoId, Callback<const Msg_S2C&>> global, owned;
};

MessageListeners& Listeners() { return Service<MessageListeners>(); }

}  // namespace

void MessageEventPoolManager::AddMessageListener(const Owner& owner, ProtoId protoId, MessageEvent action) {
  Listeners().owned[protoId] = {owner, std::move(action)};
}

void MessageEventPoolManager::AddMessageListener(ProtoId protoId, MessageEvent action) {
  Listeners().global[protoId] = {AppLifetime(), std::move(action)};
}

void MessageEventPoolManager::RemoveCommonListener(ProtoId protoId) { Listeners().global.erase(protoId); }

void MessageEventPoolManager::RemoveTargetListener(const Owner& owner, ProtoId protoId) {
  auto& owned = Listeners().owned;
  if (const auto found = owned.find(protoId); found != owned.end() && found->second.GetOwner() == owner) {
    owned.erase(found);
  }
}

bool MessageEventPoolManager::RemoveAllListener(const Owner& owner) {
  return std::erase_if(Listeners().owned, [&](const auto& entry) { return entry.second.GetOwner() == owner; }) > 0;
}

void MessageEventPoolManager::ExecuteTargetListener(const Msg_S2C& message) {
  // The order decides who wins: the search ends at the first entry found, and a message without an
  // entry is dropped.
  for (const auto* table : {&Listeners().global, &Listeners().owned}) {
    if (const auto found = table->find(message.protoid()); found != table->end()) return found->second(message);
  }
}
