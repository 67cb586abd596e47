#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devtools/drive/desktop.h"

/// A program of ours, started on the desktop, that tells its milestones (engine/platform/milestones.h) on a pipe. It is
/// ended when this is destroyed.
class WatchedProgram {
 public:
  explicit WatchedProgram(const std::vector<std::string>& command);
  ~WatchedProgram();
  WatchedProgram(const WatchedProgram&) = delete;
  WatchedProgram& operator=(const WatchedProgram&) = delete;

  /// Since the start, once it tells `milestone`. Throws if it ends, or says nothing of it, within `seconds`.
  double MillisecondsTo(std::string_view milestone, double seconds);
  /// The most memory it has held at once (VmHWM).
  double PeakMegabytes() const;
  /// How much of its program's own code is in memory now, and how much of it there is.
  std::pair<double, double> CodeMegabytes() const;

  struct Usage {
    /// On every core, by every thread.
    double cpuSeconds = 0;
    /// How often each of its threads, by its id, has gone to sleep or to wait, and so been woken again.
    std::map<long, long> wakeUps;
    /// Each thread's name, by its id.
    std::map<long, std::string> names;

    /// Over every thread since `earlier`: one born meanwhile counts all of its own, one that ended meanwhile is lost.
    long WakeUpsSince(const Usage& earlier) const;
    /// The threads that woke since `earlier`, as "name N", the most wakeful first.
    std::string WakefulSince(const Usage& earlier) const;
  };
  Usage Used() const;

 private:
  pid_t pid = -1;
  int milestones = -1;
  std::string heard;
  double startMilliseconds = 0;
};
