#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>

#include "devtools/bench/bench.h"
#include "tests/support/temporary_folder.h"

// A run starts as a user's first launch does, with the graphics driver's cache of programs and the app's own empty, so
// that what a filled cache would hide is measured whatever the machine ran before; later launches find them filled.
int main(int argc, char** argv) {
  const std::vector<std::string_view> filters(argv + 1, argv + argc);
  const auto list = [](std::FILE* stream) {
    fmt::print(stream, "usage: bench [NAME...]  runs the benchmarks whose names contain a NAME, or all:\n");
    for (const std::string_view name : BenchmarkNames()) fmt::print(stream, "  {}\n", name);
  };
  const auto isHelp = [](std::string_view filter) { return filter == "--help" || filter == "-h"; };
  if (std::ranges::any_of(filters, isHelp)) {
    list(stdout);
    return 0;
  }
  // A misspelt name would run nothing and pass.
  if (const auto unknown = UnknownFilters(filters); !unknown.empty()) {
    fmt::print(stderr, "no benchmark is named like {}\n", fmt::join(unknown, ", "));
    list(stderr);
    return 2;
  }
  const TemporaryFolder caches;
  setenv("XDG_CACHE_HOME", (caches.Path() / "user").c_str(), true);
  setenv("MESA_SHADER_CACHE_DIR", (caches.Path() / "driver").c_str(), true);
  return RunBenchmarks({argv + 1, argv + argc}) ? 0 : 1;
}
