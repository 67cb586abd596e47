#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/service.h"

/// What the developers' launcher can start besides games and their lessons. Each feature adds its own in `Install()`.
struct LauncherModes {
  struct Mode {
    /// The option in the launcher's first list.
    std::string name;
    /// What the second list offers, ascending.
    std::function<std::vector<int>()> ids;
    std::function<void(int id)> start;
  };

  static LauncherModes& Current() { return Service<LauncherModes>(); }

  std::vector<Mode> modes;
};
