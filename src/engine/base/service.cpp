#include "engine/base/service.h"

#include <vector>

namespace {
std::vector<void (*)()>& Destroyers() {
  static std::vector<void (*)()> destroyers;
  return destroyers;
}
}  // namespace

void detail::RegisterService(void (*destroy)()) { Destroyers().push_back(destroy); }

void ResetServices() {
  // A destructor may bring another service back to life; that one is destroyed in its turn.
  while (!Destroyers().empty()) {
    const auto destroy = Destroyers().back();
    Destroyers().pop_back();
    destroy();
  }
}
