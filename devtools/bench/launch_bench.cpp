// What a user of the real app feels in its window: how long it takes to show something, and then the home screen; how
// much memory it holds; and what it costs while nothing moves. Launches are timed against the least program that shows
// a picture as the app does (window/main.cpp), one after the other on the same desktop, so that both pay the same load.

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "devtools/bench/bench.h"
#include "devtools/bench/watched_program.h"
#include "devtools/drive/driver.h"

namespace {

/// Launches of the minimal program and then of the app; only the first finds the caches empty.
constexpr int kLaunches = 9;
constexpr double kPatienceSeconds = 60;
/// The still screens settle for this long, and are then watched for this long.
constexpr auto kSettling = std::chrono::seconds(3), kWatching = std::chrono::seconds(20);
constexpr double kPercent = 100;

/// Budgets.
constexpr double kFirstPictureRatio = 1.8, kHomeRatio = 3, kHomeCompleteRatio = 2.4, kPeakMegabytesAtHome = 125;
constexpr double kStillHomeCorePercent = 1, kConsentCorePercent = 5, kStillWakeUpsPerSecond = 5;

std::filesystem::path Sibling(const char* program) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / program;
}

std::vector<std::string> AppCommand(const std::filesystem::path& data) {
  return {Sibling("velorin"), "--data", data, "--size", "540x960"};
}

/// A data folder whose user has signed in and declined the guide, so that a launch goes straight home. Its clock is the
/// wall clock's, so that the login has not expired by the time the app is launched on it.
void SignIn(const std::filesystem::path& data) {
  DriverOptions options;
  options.app.engine.dataFolder = data;
  options.date = fmt::format("{:%Y-%m-%dT%H:%M}", fmt::gmtime(std::time(nullptr)));
  Driver(options).Run("signin");
}

/// The share of a core that a program uses over `kWatching`, and how often its threads wake a second: every thread
/// that lived meanwhile, one born and ended within it too, as the program counts them itself.
std::pair<double, double> StillCost(WatchedProgram& program) {
  std::this_thread::sleep_for(kSettling);
  const WatchedProgram::Usage before = program.Used();
  const long wakeUpsBefore = program.WakeUps();
  std::this_thread::sleep_for(kWatching);
  // Less the one that the question itself makes.
  const long wakeUps = program.WakeUps() - wakeUpsBefore - 1;
  const WatchedProgram::Usage after = program.Used();
  const double seconds = std::chrono::duration<double>(kWatching).count();
  fmt::print("(the threads alive at the end that woke in {:.0f} s: {})\n", seconds, after.WakefulSince(before));
  return {(after.cpuSeconds - before.cpuSeconds) / seconds * kPercent, wakeUps / seconds};
}

void MeasureLaunch() {
  const Desktop desktop;
  const TemporaryFolder signedIn;
  SignIn(signedIn.Path());

  std::vector<double> minimal, firstPicture, home, homeComplete;
  double minimalPeak = 0, homePeak = 0;
  for (int launch = 0; launch < kLaunches; ++launch) {
    {
      WatchedProgram window({Sibling("velorin-bench-window")});
      minimal.push_back(window.MillisecondsTo("first-picture", kPatienceSeconds));
      minimalPeak = window.PeakMegabytes();
    }
    WatchedProgram app(AppCommand(signedIn.Path()));
    firstPicture.push_back(app.MillisecondsTo("first-picture", kPatienceSeconds));
    home.push_back(app.MillisecondsTo("home", kPatienceSeconds));
    homeComplete.push_back(app.MillisecondsTo("home-complete", kPatienceSeconds));
    homePeak = std::max(homePeak, app.PeakMegabytes());
  }
  const double minimalMilliseconds = Percentile(minimal, 50);
  fmt::print("(a minimal window program: first picture after {:.0f} ms, peak memory {:.0f} MB)\n", minimalMilliseconds,
             minimalPeak);
  Report("launch_to_first_picture", Percentile(firstPicture, 50) / minimalMilliseconds, "minimal programs",
         kFirstPictureRatio);
  Report("launch_to_home", Percentile(home, 50) / minimalMilliseconds, "minimal programs", kHomeRatio);
  // Every picture and glyph of home's first screen drawn.
  Report("launch_to_home_complete", Percentile(homeComplete, 50) / minimalMilliseconds, "minimal programs",
         kHomeCompleteRatio);

  {
    WatchedProgram app(AppCommand(signedIn.Path()));
    app.MillisecondsTo("home", kPatienceSeconds);
    const auto [cores, wakeUps] = StillCost(app);
    // What the start-up order of the app's code (docs/startup-order.md) keeps out of memory.
    const auto [codeResident, codeMapped] = app.CodeMegabytes();
    fmt::print("(the app at home: {:.1f} MB of its {:.1f} MB of code in memory)\n", codeResident, codeMapped);
    // Home goes on loading its pictures after its first picture, so the peak counts what it held once it had settled.
    Report("peak_memory_at_home", std::max(homePeak, app.PeakMegabytes()), "MB", kPeakMegabytesAtHome);
    Report("still_home_cpu", cores, "% of a core", kStillHomeCorePercent);
    Report("still_home_wake_ups", wakeUps, "a second", kStillWakeUpsPerSecond);
  }
  // A new user's first screen is the consent dialog, over the start page.
  const TemporaryFolder fresh;
  WatchedProgram app(AppCommand(fresh.Path()));
  app.MillisecondsTo("first-picture", kPatienceSeconds);
  Report("consent_screen_cpu", StillCost(app).first, "% of a core", kConsentCorePercent);
}

const Benchmark kLaunch("launch", MeasureLaunch);

}  // namespace
