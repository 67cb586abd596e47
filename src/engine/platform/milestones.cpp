#include "engine/platform/milestones.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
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
  std::vector<std::string> due, dueWhenComplete;
};

void Tell(const Watcher& watcher, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string line = name + '\n';
    // A watcher that has gone away is no reason to stop.
    [[maybe_unused]] const ssize_t written = ::write(watcher.descriptor, line.data(), line.size());
  }
}

}  // namespace

void Milestones::TellAtNextPicture(std::string_view name) {
  Watcher& watcher = Service<Watcher>();
  if (watcher.descriptor >= 0) watcher.due.emplace_back(name);
}

void Milestones::TellAtCompletePicture(std::string_view name) {
  Watcher& watcher = Service<Watcher>();
  if (watcher.descriptor >= 0) watcher.dueWhenComplete.emplace_back(name);
}

void Milestones::PictureShown(bool isComplete) {
  Watcher& watcher = Service<Watcher>();
  Tell(watcher, std::exchange(watcher.due, {}));
  if (isComplete) Tell(watcher, std::exchange(watcher.dueWhenComplete, {}));
}
