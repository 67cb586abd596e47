#pragma once

#include <functional>

#include "engine/base/service.h"
#include "net/protocol/protocol.h"

/// What the other features ask of the membership screens. The membership feature fills it in its `Install()`.
struct MembershipHooks {
  static MembershipHooks& Current() { return Service<MembershipHooks>(); }

  /// Opens the guide to a membership that comes before a task of the day.
  std::function<void(const protocol::TodayTask& task)> openSplashPayGuide;
};
