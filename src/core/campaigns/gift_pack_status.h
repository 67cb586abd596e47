#pragma once

#include <functional>

#include "engine/base/service.h"
#include "net/protocol/protocol.h"

/// The user's three-day gift pack as the server last told it. The campaigns keep it, and raise
/// `ID::SpringFestivalPackageUpdated` whenever it changes.
struct GiftPackStatus {
  static GiftPackStatus& Current() { return Service<GiftPackStatus>(); }

  protocol::GiftPackState state = protocol::NOT_BUY;
  /// In milliseconds since 1970; 0 when there is none.
  int64_t endTime = 0;
  /// Opens the pack's page, where it is told and sold; the campaigns fill it in.
  std::function<void()> openPage = [] {};
};
