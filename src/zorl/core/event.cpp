/*
 * Keeps a list of handlers for each event number and calls them through untyped argument
 * addresses. `Append` and `Call` compare signatures first, because a handler casts those addresses
 * to its own parameter types unchecked. Lists are fetched through `Chain`, which drops handlers of
 * dead owners on the way.
 */
#include "zorl/core/event.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/base/service.h"

namespace Zorl::CoreModule {

struct Event::Table {
  /// The event's handlers whose owners are alive.
  static std::vector<Handler>& Chain(EventId id) {
    std::vector<Handler>& chain = Service<Table>().delegates[id.number];
    std::erase_if(chain, [](const Handler& handler) { return !handler.owner; });
    return chain;
  }

  static void CheckSignature(EventId id, const std::vector<Handler>& chain, const std::type_info& signature) {
    // The first handler speaks for the rest, as `Append` checks each newcomer. An empty list
    // accepts any signature, so an event can change its parameters once its handlers are gone.
    if (!chain.empty() && *chain.front().signature != signature)
      throw std::invalid_argument(fmt::format("the handlers of event {} take other arguments", id.number));
  }

  std::unordered_map<int, std::vector<Handler>> delegates;
};

void Event::Unsubscribe(EventId id, const Owner& owner) {
  std::erase_if(Table::Chain(id), [&](const Handler& handler) { return handler.owner == owner; });
}

void Event::Clear() { Service<Table>().delegates.clear(); }

void Event::Append(EventId id, Handler handler) {
  std::vector<Handler>& chain = Table::Chain(id);
  Table::CheckSignature(id, chain, *handler.signature);
  chain.push_back(std::move(handler));
}

void Event::RemoveLast(EventId id, const Owner& owner, const std::function<bool(const std::any&)>& isWanted) {
  std::vector<Handler>& chain = Table::Chain(id);
  const auto found = std::find_if(chain.rbegin(), chain.rend(), [&](const Handler& handler) {
    return handler.owner == owner && isWanted(handler.identity);
  });
  // `base()` points one element past the one a reverse iterator refers to, so the step by `next`
  // lands on the found handler.
  if (found != chain.rend()) chain.erase(std::next(found).base());
}

void Event::Call(EventId id, const std::type_info& signature, Addresses addresses) {
  // The copy lets handlers subscribe and unsubscribe during the call. One removed meanwhile still
  // runs, unless its owner has died.
  const std::vector<Handler> snapshot = Table::Chain(id);
  Table::CheckSignature(id, snapshot, signature);
  try {
    for (const Handler& handler : snapshot) {
      if (handler.owner) handler.call(addresses);
    }
  } catch (const std::exception& error) {
    std::throw_with_nested(std::runtime_error(fmt::format("a handler of event {}: {}", id.number, error.what())));
  }
}

}  // namespace Zorl::CoreModule
