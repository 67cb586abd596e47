#include "engine/platform/milestones.h"

#include <fcntl.h>
#include <fmt/format.h>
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
    // A watcher that reads slowly loses lines rather than holding the app up.
    if (descriptor >= 0) fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
  }
  int descriptor;
  std::vector<std::string> due, dueWhenComplete;
};

void TellLine(const Watcher& watcher, const std::string& line) {
  // A watcher that has gone away is no reason to stop.
  [[maybe_unused]] const ssize_t written = ::write(watcher.descriptor, line.data(), line.size());
}

void Tell(const Watcher& watcher, const std::vector<std::string>& names) {
  for (const std::string& name : names) TellLine(watcher, name + '\n');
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

void Milestones::FrameTaken(double milliseconds) {
  const Watcher& watcher = Service<Watcher>();
  if (watcher.descriptor >= 0) TellLine(watcher, fmt::format("frame {:.2f}\n", milliseconds));
}
