#pragma once

#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

using MessageEvent = std::function<void(const protocol::Msg_S2C&)>;

/// Decides who gets a reply or push. Each message goes to one listener at most: the global one of its id if there is
/// one, else that of the owner who registered last. For the ids that several screens share, see `MessageRoutes`.
class MessageEventPoolManager {
 public:
  /// Takes the id over from any earlier owner, for good: when `owner` is destroyed, nobody has it.
  static void AddMessageListener(const Owner& owner, protocol::ProtoId protoId, MessageEvent action);
  template <class T, class Class>
  static void AddMessageListener(T* self, protocol::ProtoId protoId, void (Class::*method)(const protocol::Msg_S2C&)) {
    AddMessageListener(self, protoId, [self, method](const protocol::Msg_S2C& message) { (self->*method)(message); });
  }
  /// A global listener, which lasts until it is removed or replaced.
  static void AddMessageListener(protocol::ProtoId protoId, MessageEvent action);

  static void RemoveCommonListener(protocol::ProtoId protoId);
  /// Does nothing if another owner has taken the id since.
  static void RemoveTargetListener(const Owner& owner, protocol::ProtoId protoId);
  /// True if `owner` was listening to anything.
  static bool RemoveAllListener(const Owner& owner);

  /// What the listener throws is logged and goes no further.
  static void ExecuteTargetListener(const protocol::Msg_S2C& message);
};
