#pragma once

#include <optional>
#include <string>

namespace server {

/// The newest version of the app, as the version check reports it.
struct AppRelease {
  /// Empty for the newest version that the object store has bundles for.
  std::string version;
  bool forceUpdate = false;
  std::string notes;
};

/// What the operator says about the service. It is read with `Call::Copy`.
struct ServiceState {
  std::optional<std::string> maintenanceNotice;
  AppRelease release;
};

}  // namespace server
