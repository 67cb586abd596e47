#include "engine/platform/milestones.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/service.h"

namespace {

constexpr const char* kDescriptorVariable = "VELORIN_MILESTONES";

struct Watcher {
  Watcher() {
    const char* named = std::getenv(kDescriptorVariable);
    descriptor = named && *named ? std::atoi(named) : -1;
  }
  int descriptor;
  std::vector<std::string> due;
};

}  // namespace

void Milestones::TellAtNextPicture(std::string_view name) {
  Watcher& watcher = Service<Watcher>();
  if (watcher.descriptor >= 0) watcher.due.emplace_back(name);
}

void Milestones::PictureShown() {
  Watcher& watcher = Service<Watcher>();
  for (const std::string& name : std::exchange(watcher.due, {})) {
    const std::string line = name + '\n';
    // A watcher that has gone away is no reason to stop.
    [[maybe_unused]] const ssize_t written = ::write(watcher.descriptor, line.data(), line.size());
  }
}
