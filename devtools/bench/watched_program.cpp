#include "devtools/bench/watched_program.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

constexpr const char* kMilestonesVariable = "VELORIN_MILESTONES";
/// How the program tells each frame that it took (engine/platform/milestones.h), its milliseconds after it.
constexpr std::string_view kFrameLine = "frame ";
/// How it answers SIGUSR1: the wake-ups of all of its threads, those that have ended too.
constexpr std::string_view kWakesLine = "wakes ";
constexpr double kMillisecondsPerSecond = 1000, kBytesPerMegabyte = 1e6, kBytesPerKilobyte = 1024;

/// Starts `command` with the write end of a new pipe, whose number `variable` gives it, and hands back the read end.
pid_t Spawn(const std::vector<std::string>& command, int& readEnd, const char* variable) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  // The child's copy of the write end must survive exec, so it is a duplicate without the flag.
  const int childEnd = dup(ends[1]);
  close(ends[1]);
  if (variable) setenv(variable, std::to_string(childEnd).c_str(), true);
  std::vector<char*> arguments;
  for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  pid_t pid = -1;
  const int failure = posix_spawn(&pid, arguments[0], nullptr, nullptr, arguments.data(), environ);
  if (variable) unsetenv(variable);
  close(childEnd);
  if (failure != 0) {
    close(ends[0]);
    throw std::runtime_error(fmt::format("cannot start {}", command[0]));
  }
  readEnd = ends[0];
  return pid;
}

}  // namespace

WatchedProgram::WatchedProgram(const std::vector<std::string>& command) : startMilliseconds(SteadyMilliseconds()) {
  pid = Spawn(command, milestones, kMilestonesVariable);
}

WatchedProgram::~WatchedProgram() {
  EndChild(pid);
  close(milestones);
}

bool WatchedProgram::TakeLinesTo(std::string_view milestone) {
  for (size_t end; (end = heard.find('\n')) != heard.npos;) {
    const std::string line = heard.substr(0, end);
    heard.erase(0, end + 1);
    if (line == milestone) return true;
    if (line.starts_with(kFrameLine)) {
      longestFrame = std::max(longestFrame, std::stod(line.substr(kFrameLine.size())));
      if (milestone == kFrameLine) return true;
    }
  }
  return false;
}

void WatchedProgram::HearFrameOut(double seconds) { MillisecondsTo(kFrameLine, seconds); }

double WatchedProgram::Milliseconds() const { return SteadyMilliseconds() - startMilliseconds; }

void WatchedProgram::Hear() {
  for (size_t size = -1; size != heard.size();) {
    size = heard.size();
    ReadWithin(milestones, 0, heard);
  }
  TakeLinesTo({});
}

double WatchedProgram::MillisecondsTo(std::string_view milestone, double seconds) {
  for (const double due = SteadyMilliseconds() + seconds * kMillisecondsPerSecond;;) {
    if (TakeLinesTo(milestone)) return SteadyMilliseconds() - startMilliseconds;
    if (SteadyMilliseconds() > due) throw std::runtime_error(fmt::format("no {} within {} s", milestone, seconds));
    if (!ReadWithin(milestones, due - SteadyMilliseconds(), heard))
      throw std::runtime_error(fmt::format("it ended before {}", milestone));
  }
}

long WatchedProgram::WakeUps(double seconds) {
  kill(pid, SIGUSR1);
  for (const double due = SteadyMilliseconds() + seconds * kMillisecondsPerSecond;;) {
    // Only its own line is taken: the milestones and frames around it are left to be heard.
    for (size_t start = 0, end; (end = heard.find('\n', start)) != heard.npos; start = end + 1) {
      if (heard.compare(start, kWakesLine.size(), kWakesLine) != 0) continue;
      const long wakes = std::stol(heard.substr(start + kWakesLine.size(), end - start - kWakesLine.size()));
      heard.erase(start, end + 1 - start);
      return wakes;
    }
    if (SteadyMilliseconds() > due) throw std::runtime_error("it told no wake-ups");
    if (!ReadWithin(milestones, due - SteadyMilliseconds(), heard)) throw std::runtime_error("it ended");
  }
}

double WatchedProgram::PeakMegabytes() const {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string field; status >> field;) {
    double kilobytes = 0;
    if (field == "VmHWM:" && status >> kilobytes) return kilobytes * kBytesPerKilobyte / kBytesPerMegabyte;
  }
  throw std::runtime_error("no VmHWM");
}

std::pair<double, double> WatchedProgram::CodeMegabytes() const {
  const std::string program = std::filesystem::read_symlink(fmt::format("/proc/{}/exe", pid));
  std::ifstream maps(fmt::format("/proc/{}/smaps", pid));
  // A mapping's line is "START-END PERMISSIONS OFFSET DEVICE INODE PATH", and its sizes follow as "Name: N kB".
  double resident = 0, mapped = 0;
  bool isCode = false;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string first, second;
    fields >> first >> second;
    if (!first.ends_with(':')) {
      isCode = second.find('x') != second.npos && line.ends_with(" " + program);
    } else if (isCode && (first == "Rss:" || first == "Size:")) {
      (first == "Rss:" ? resident : mapped) += std::stod(second);
    }
  }
  return {resident * kBytesPerKilobyte / kBytesPerMegabyte, mapped * kBytesPerKilobyte / kBytesPerMegabyte};
}

std::string WatchedProgram::Usage::WakefulSince(const Usage& earlier) const {
  std::vector<std::pair<long, std::string>> woken;
  for (const auto& [thread, switches] : wakeUps) {
    const auto before = earlier.wakeUps.find(thread);
    const long since = switches - (before == earlier.wakeUps.end() ? 0 : before->second);
    if (since > 0) woken.emplace_back(since, names.contains(thread) ? names.at(thread) : "?");
  }
  std::ranges::sort(woken, std::greater{});
  std::string text;
  for (const auto& [since, name] : woken) text += fmt::format("{}{} {}", text.empty() ? "" : ", ", name, since);
  return text;
}

WatchedProgram::Usage WatchedProgram::Used() const {
  Usage usage;
  std::ifstream stat(fmt::format("/proc/{}/stat", pid));
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  // The name in brackets may hold spaces; the fields after it are plain. utime and stime are the 14th and 15th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  double userTicks = 0, systemTicks = 0;
  fields >> userTicks >> systemTicks;
  usage.cpuSeconds = (userTicks + systemTicks) / sysconf(_SC_CLK_TCK);

  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(fmt::format("/proc/{}/task", pid), error)) {
    std::ifstream status(task.path() / "status");
    const long thread = std::stol(task.path().filename());
    // The first line is "Name:\tNAME", and a name may hold spaces.
    std::string name;
    std::getline(status, name);
    usage.names[thread] = name.substr(name.find_first_not_of(" \t", name.find(':') + 1));
    for (std::string field; status >> field;) {
      long switches = 0;
      if (field == "voluntary_ctxt_switches:" && status >> switches) {
        usage.wakeUps[thread] = switches;
      }
    }
  }
  return usage;
}
