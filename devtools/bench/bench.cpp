#include "devtools/bench/bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/service.h"

namespace {

std::map<std::string_view, void (*)()>& Benchmarks() {
  static std::map<std::string_view, void (*)()> benchmarks;
  return benchmarks;
}

bool isAllWell = true;

}  // namespace

Benchmark::Benchmark(std::string_view name, void (*measure)()) { Benchmarks().emplace(name, measure); }

void Report(std::string_view name, double value, std::string_view unit, double budget) {
  const bool isWithin = value <= budget;
  isAllWell &= isWithin;
  fmt::print("{} {:.4g} {} {:g} {}\n", name, value, unit, budget, isWithin ? "ok" : "over");
  std::fflush(stdout);
}

double Percentile(std::vector<double> samples, double percent) {
  std::ranges::sort(samples);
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
  for (const auto& [name, measure] : Benchmarks()) {
    const auto isInName = [&](std::string_view filter) { return Picks(filter, name); };
    if (!filters.empty() && std::ranges::none_of(filters, isInName)) continue;
    try {
      measure();
    } catch (const std::exception& error) {
      fmt::print(stderr, "{}: {}\n", name, error.what());
      isAllWell = false;
    }
    ResetServices();
  }
  return isAllWell;
}
