#pragma once

#include <memory>

#include "net/protocol/protocol.h"

/// A request whose outcome a routine waits for:
///
///     Exchange shelf(request);
///     co_await shelf;
///     if (shelf.Succeeded()) Show(shelf.Reply());
///
/// Only its id links a reply to its request, so exchanges of one kind take turns, and none gets another's reply.
class Exchange {
 public:
  struct State;

  explicit Exchange(const google::protobuf::Message& request, bool isPrevent = false);

  bool IsOver() const;
  bool Succeeded() const;
  const protocol::Msg_S2C& Reply() const;

 private:
  std::shared_ptr<State> state;
};
