#include "server/transport/descriptors.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>

namespace server {
namespace {

/// The database's connections (three descriptors each, one a core and a few more), its log, the content and what a
/// task opens: 128 is ample on any machine, and the same again for each 1,024 beyond the first.
constexpr size_t kLeastReserve = 128;
/// Beyond these, a connection costs more memory than descriptors are worth: a thousand apps behind one address all fit.
constexpr size_t kMostConnections = 4096, kMostSockets = 4096;
/// A school's apps behind one address, not a thousand slow ones.
constexpr size_t kMostPerClient = 1024;

size_t RaisedLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? size_t{1} << 20 : static_cast<size_t>(limit.rlim_cur);
}

}  // namespace

DoorCaps CapsFor(size_t descriptors) {
  const size_t reserve = kLeastReserve * std::max<size_t>(1, descriptors / 1024);
  const size_t shared = descriptors > 2 * reserve ? descriptors - reserve : descriptors / 2;
  // An HTTP connection that sends a file holds two descriptors; a socket one.
  const size_t connections = std::min(kMostConnections, shared / 3);
  const size_t sockets = std::min(kMostSockets, shared / 3);
  return {.connections = connections,
          .connectionsPerClient = std::min(kMostPerClient, connections / 4),
          .sockets = sockets,
          .socketsPerClient = std::min(kMostPerClient, sockets / 4)};
}

DoorCaps Caps() { return CapsFor(RaisedLimit()); }

std::string CapsSaid() {
  const size_t limit = RaisedLimit();
  const DoorCaps caps = CapsFor(limit);
  return fmt::format(
      "{} descriptors allow {} HTTP connections ({} from one address) and {} app sockets ({} from one address); "
      "beyond them, apps wait their turn{}",
      limit, caps.connections, caps.connectionsPerClient, caps.sockets, caps.socketsPerClient,
      limit < 4096 ? " (raise the limit, `ulimit -n`, for a school's apps)" : "");
}

bool IsExhaustion(int error) { return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM; }

}  // namespace server
