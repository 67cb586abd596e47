// Launch time and memory at home, against a bare program that has the same libraries and draws one textured quad.
// Each is measured in a process of its own: this program again, with the probe's name in its environment.

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>

#include "devtools/bench/bench.h"
#include "devtools/drive/driver.h"
#include "engine/engine.h"
#include "engine/templates/templates.h"
#include "engine/ui/capture.h"

namespace {

constexpr const char* kProbeVariable = "VELORIN_LAUNCH_PROBE";
constexpr int kLaunches = 9;

[[noreturn]] void DrawAndTellMegabytes() {
  CaptureScreen();
  long total = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> total >> resident;
  fmt::print("{}\n", resident * sysconf(_SC_PAGESIZE) / 1e6);
  std::fflush(stdout);
  std::_Exit(0);
}

[[noreturn]] void RunProbe(std::string_view probe, const std::filesystem::path& dataFolder) {
  if (probe == "bare") {
    Engine engine({.contentFolder = VELORIN_CONTENT_FOLDER});
    Templates::InstantiateText(R"(<Image sprite="emoji:rocket"/>)");
    engine.Step(0);
    DrawAndTellMegabytes();
  }
  DriverOptions options;
  options.app.engine.dataFolder = dataFolder;
  Driver driver(options);
  probe == "home" ? driver.Run("signin") : driver.Run("see StartPage");
  DrawAndTellMegabytes();
}

struct Launch {
  double milliseconds = 0, megabytes = 0;
};

Launch Start(const char* probe) {
  const std::string command = fmt::format("{}={} exec /proc/{}/exe launch", kProbeVariable, probe, getpid());
  Launch launch;
  const auto start = std::chrono::steady_clock::now();
  FILE* child = popen(command.c_str(), "r");
  const bool hasAnswered = child && std::fscanf(child, "%lf", &launch.megabytes) == 1;
  launch.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (child) pclose(child);
  if (!hasAnswered) throw std::runtime_error(fmt::format("the probe \"{}\" failed", probe));
  return launch;
}

void MeasureLaunch() {
  constexpr const char* kDataVariable = "VELORIN_LAUNCH_DATA";
  if (const char* probe = std::getenv(kProbeVariable)) RunProbe(probe, std::getenv(kDataVariable));

  const TemporaryFolder data;
  setenv(kDataVariable, data.Path().c_str(), true);
  std::vector<double> bare, app;
  for (int i = 0; i < kLaunches; ++i) {
    bare.push_back(Start("bare").milliseconds);
    app.push_back(Start("first-frame").milliseconds);
  }
  Report("launch_to_first_frame", Percentile(app, 50), "ms", 2.5 * Percentile(bare, 50));
  Report("memory_at_home_above_bare", Start("home").megabytes - Start("bare").megabytes, "MB", 60);
}

const Benchmark kLaunch("launch", MeasureLaunch);

}  // namespace
