#include "engine/base/signal.h"

#include <algorithm>

// Removing a handler takes its owner away, which a call in progress sees too. The list is swept when it next grows.

void SignalBase::Remove(HandlerId id) {
  for (const auto& handler : handlers) {
    if (handler->id == id) handler->owner = nullptr;
  }
}

void SignalBase::RemoveAll(const Owner& owner) {
  for (const auto& handler : handlers) {
    if (handler->owner == owner) handler->owner = nullptr;
  }
}

void SignalBase::Clear() {
  for (const auto& handler : handlers) handler->owner = nullptr;
  handlers.clear();
}

bool SignalBase::IsEmpty() const {
  return std::ranges::none_of(handlers, [](const auto& handler) { return bool(handler->owner); });
}

HandlerId SignalBase::Append(const Owner& owner, std::shared_ptr<Handler> handler) {
  std::erase_if(handlers, [](const auto& old) { return !old->owner; });
  handler->owner = owner;
  handler->id = HandlerId{++lastId};
  return handlers.emplace_back(std::move(handler))->id;
}

void SignalBase::CallEach(const std::function<void(Handler&)>& call) const {
  for (const auto snapshot = handlers; const auto& handler : snapshot) {
    if (handler->owner) Guard("listener", [&] { call(*handler); });
  }
}
