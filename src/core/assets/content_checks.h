#pragma once

#include <map>
#include <string>

#include "engine/base/service.h"
#include "engine/base/signal.h"

/// The features' table readers, which the content check runs. A reader throws on a row that it refuses.
struct ContentChecks {
  /// Call it from the feature's `Install()`. `table` names the file in a failure.
  static void Add(const std::string& table, Action read) {
    Service<ContentChecks>().readers.emplace(table, std::move(read));
  }

  std::multimap<std::string, Action> readers;
};
