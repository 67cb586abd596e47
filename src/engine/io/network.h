#pragma once

#include <string>
#include <vector>

#include "engine/base/service.h"

enum class Reachability { NotReachable, MobileData, LocalNetwork };

/// How the device is connected. While it is not, every request and connection fails.
struct Network {
  static Network& Current() { return Service<Network>(); }
  /// Of every interface, in order.
  static std::vector<std::string> LocalAddresses(bool wantsIpv6);
  bool IsOnline() const { return reachability != Reachability::NotReachable; }

  Reachability reachability = Reachability::LocalNetwork;
};
