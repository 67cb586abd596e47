#pragma once

#include <cstddef>
#include <string>

namespace server {

/// How many connections each front may hold, so that together they never run the process out of descriptors.
struct DoorCaps {
  /// HTTP connections, each of which may also have a file open, and their share of one client address.
  size_t connections, connectionsPerClient;
  /// The apps' sockets, and their share of one client address.
  size_t sockets, socketsPerClient;
};

/// Raises the process's soft limit of descriptors to its hard one, and shares it out, less a reserve for the database
/// and the files that the server opens of its own. Each front takes its caps once, when it starts.
DoorCaps Caps();
/// The same for a given limit.
DoorCaps CapsFor(size_t descriptors);
/// What the process's limit allows, as the console says it at the start.
std::string CapsSaid();

/// Whether an accept failed for want of descriptors or memory, which calls for a pause before the next.
bool IsExhaustion(int error);

}  // namespace server
