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
  /// Takes in what it has told so far, without waiting; the milestones among it are passed.
  void Hear();
  /// Takes in what it tells until the end of the frame in which it told the last milestone heard.
  void HearFrameOut(double seconds);
  /// The longest frame that it told of in what was taken in since the last call, in milliseconds.
  double TakeLongestFrame() { return std::exchange(longestFrame, 0); }
  /// Since the start.
  double Milliseconds() const;
  pid_t Pid() const { return pid; }
  /// The most memory it has held at once (VmHWM).
  double PeakMegabytes() const;
  /// How much of its program's own code is in memory now, and how much of it there is.
  std::pair<double, double> CodeMegabytes() const;

  /// How often all of its threads have gone to sleep or to wait, and so been woken again, since it started: those that
  /// have ended too. It is asked by a signal, which wakes it once.
  long WakeUps(double seconds = 5);

  struct Usage {
    /// On every core, by every thread.
    double cpuSeconds = 0;
    /// How often each of its threads, by its id, has gone to sleep or to wait, and so been woken again.
    std::map<long, long> wakeUps;
    /// Each thread's name, by its id.
    std::map<long, std::string> names;

    /// The threads that woke since `earlier`, as "name N", the most wakeful first.
    std::string WakefulSince(const Usage& earlier) const;
  };
  Usage Used() const;

 private:
  pid_t pid = -1;
  int milestones = -1;
  /// Takes in the whole lines heard, up to `milestone`'s, or to the first frame's if `milestone` is the frame's
  /// line, and tells whether it was among them.
  bool TakeLinesTo(std::string_view milestone);

  std::string heard;
  double startMilliseconds = 0, longestFrame = 0;
};
