#pragma once

#include <chrono>
#include <string_view>
#include <vector>

/// Registers a function that measures something and calls `Report`. It makes its own engine or driver.
///
///     const Benchmark kLayout("page-layout", [] { Report("page_layout", Percentile(times, 50), "ms", 0.5); });
class Benchmark {
 public:
  /// Where a benchmark runs: in the bench's process, after the others, or in a process of its own, for a figure of the
  /// whole process (its peak memory, say) that what the others left in it would swell.
  enum class Process { kShared, kOwn };

  Benchmark(std::string_view name, void (*measure)(), Process process = Process::kShared);
};

/// Prints one figure. It is over when `value` exceeds `budget`.
void Report(std::string_view name, double value, std::string_view unit, double budget);

/// The sample that `percent` of the samples do not exceed.
double Percentile(std::vector<double> samples, double percent);

template <class Action>
double MillisecondsOf(Action&& action) {
  const auto start = std::chrono::steady_clock::now();
  action();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// In the order in which they run.
std::vector<std::string_view> BenchmarkNames();
/// The filters that no benchmark's name contains.
std::vector<std::string_view> UnknownFilters(const std::vector<std::string_view>& filters);
/// Runs the benchmarks whose names contain one of `filters`, or all. False if a figure is over or a benchmark failed.
bool RunBenchmarks(const std::vector<std::string_view>& filters);
