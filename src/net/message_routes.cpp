/*
 * Keeps one table of signals for the whole app and hands out references into it, creating an empty
 * entry when an id is first asked for. A `std::map` does not move its entries, so a reference
 * stays valid while others are added.
 */
#include "net/message_routes.h"

#include <map>

#include "engine/base/service.h"

namespace {

struct RouteTable {
  std::map<protocol::ProtoId, ResultRoute> results;
  std::map<protocol::ProtoId, Signal<const protocol::Msg_S2C&>> replies;
  Signal<> reconnecting;
};

}  // namespace

ResultRoute& MessageRoutes::ResultOf(protocol::ProtoId request) { return Service<RouteTable>().results[request]; }

Signal<const protocol::Msg_S2C&>& MessageRoutes::ReplyTo(protocol::ProtoId reply) {
  return Service<RouteTable>().replies[reply];
}

Signal<>& MessageRoutes::Reconnecting() { return Service<RouteTable>().reconnecting; }
