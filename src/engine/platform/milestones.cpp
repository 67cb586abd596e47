#include "engine/platform/milestones.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/service.h"

namespace {

constexpr const char* kDescriptorVariable = "VELORIN_MILESTONES";

/// The descriptor that the signal's handler writes to: a handler reaches nothing of the engine's.
std::atomic<int> signalledDescriptor = -1;

/// On SIGUSR1, "wakes N": how often the whole program has gone to wait and been woken, over every thread that it has
/// had, those that have ended too, which no look at its living threads from outside can count.
void TellWakeUps(int) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  char line[32] = "wakes ";
  char digits[24];
  int count = 0;
  for (long left = usage.ru_nvcsw; count == 0 || left > 0; left /= 10)
    digits[count++] = static_cast<char>('0' + left % 10);
  size_t length = 6;
  while (count > 0) line[length++] = digits[--count];
  line[length++] = '\n';
  [[maybe_unused]] const ssize_t written = ::write(signalledDescriptor, line, length);
}

struct Watcher {
  Watcher() {
    const char* named = std::getenv(kDescriptorVariable);
    descriptor = named && *named ? std::atoi(named) : -1;
    if (descriptor < 0) return;
    // A watcher that reads slowly loses lines rather than holding the app up.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    signalledDescriptor = descriptor;
    struct sigaction action{};
    action.sa_handler = TellWakeUps;
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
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
