/*
 * Collects benchmarks in a map as their static objects are constructed, then runs those that the
 * filters pick, in order of name. A shared benchmark is measured here; one with a process of its
 * own is measured by a second run of the program, whose exit status brings back the verdict. A
 * figure over budget, an exception or a failed child clears one flag, which nothing sets again, so
 * a later run in the same process still returns false.
 */
#include "devtools/bench/bench.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/base/service.h"

namespace {

struct Registered {
  void (*measure)();
  Benchmark::Process process;
};

// A local static exists from the first call, so registration works whichever file's static objects
// are constructed first. The keys are views, so a name must outlive the map.
std::map<std::string_view, Registered>& Benchmarks() {
  static std::map<std::string_view, Registered> benchmarks;
  return benchmarks;
}

bool isAllWell = true;

/// Set in a process that runs one benchmark of its own.
constexpr char kAloneVariable[] = "VELORIN_BENCH_ALONE";

/// Runs this program again for the benchmark `name` alone; its lines go to the same output. False if one of them was
/// over or it failed.
bool RunAlone(std::string_view name) {
  // Lines still buffered here could otherwise come out after the child's.
  std::fflush(stdout);
  const std::string self = "/proc/self/exe", filter(name), alone = fmt::format("{}=1", kAloneVariable);
  std::vector<char*> arguments = {const_cast<char*>(self.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  std::vector<char*> variables = {const_cast<char*>(alone.c_str())};
  for (char** variable = environ; *variable; ++variable) variables.push_back(*variable);
  variables.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), variables.data()) != 0) return false;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Benchmark::Benchmark(std::string_view name, void (*measure)(), Process process) {
  Benchmarks().emplace(name, Registered{measure, process});
}

void Report(std::string_view name, double value, std::string_view unit, double budget) {
  const bool isWithin = value <= budget;
  isAllWell &= isWithin;
  fmt::print("{} {:.4g} {} {:g} {}\n", name, value, unit, budget, isWithin ? "ok" : "over");
  std::fflush(stdout);
}

double Percentile(std::vector<double> samples, double percent) {
  std::ranges::sort(samples);
  // The nearest rank, counted from 1: of 3 samples at 50 percent, 1.5 rounds up to 2, the middle
  // one. At 0 percent the rank is raised to 1; with no samples, `at` throws.
  return samples.at(static_cast<size_t>(std::max(std::ceil(samples.size() * percent / 100), 1.0)) - 1);
}

namespace {

bool Picks(std::string_view filter, std::string_view name) { return name.find(filter) != name.npos; }

}  // namespace

std::vector<std::string_view> BenchmarkNames() {
  std::vector<std::string_view> names;
  for (const auto& entry : Benchmarks()) names.push_back(entry.first);
  return names;
}

std::vector<std::string_view> UnknownFilters(const std::vector<std::string_view>& filters) {
  std::vector<std::string_view> unknown;
  for (const std::string_view filter : filters) {
    if (std::ranges::none_of(Benchmarks(), [&](const auto& entry) { return Picks(filter, entry.first); }))
      unknown.push_back(filter);
  }
  return unknown;
}

bool RunBenchmarks(const std::vector<std::string_view>& filters) {
  const bool isAlone = std::getenv(kAloneVariable) != nullptr;
  for (const auto& [name, benchmark] : Benchmarks()) {
    const auto isInName = [&](std::string_view filter) { return Picks(filter, name); };
    if (!filters.empty() && std::ranges::none_of(filters, isInName)) continue;
    // The child carries the variable, so it measures here instead of starting yet another process.
    if (benchmark.process == Benchmark::Process::kOwn && !isAlone) {
      isAllWell &= RunAlone(name);
      continue;
    }
    try {
      benchmark.measure();
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}: {}\n", name, error.what());
      isAllWell = false;
    }
    ResetServices();
  }
  return isAllWell;
}
