#pragma once

#include <functional>

#include "engine/base/service.h"
#include "engine/base/signal.h"

/// What the plan tab asks of the other features. Each fills in its own in `Install()`.
struct PlanHooks {
  static PlanHooks& Current() { return Service<PlanHooks>(); }

  /// Before the day's first task opens: true if something of its own opened first, which leads on to `openTask` once
  /// the user is done with it.
  std::function<bool(Callback<> openTask)> beforeFirstTask;
};
