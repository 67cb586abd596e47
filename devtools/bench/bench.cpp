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

bool RunBenchmarks(const std::vector<std::string_view>& filters) {
  for (const auto& [name, measure] : Benchmarks()) {
    const auto isInName = [&](std::string_view filter) { return name.find(filter) != name.npos; };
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
