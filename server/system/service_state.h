#pragma once

#include "server/server.h"

namespace server {

/// What the operator says about the service. It lives in `Call::Memory`.
struct ServiceState {
  std::optional<std::string> maintenanceNotice;
  AppRelease release;
};

}  // namespace server
