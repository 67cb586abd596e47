#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <optional>

#include "devtools/drive/desktop.h"
#include "devtools/drive/driver.h"

namespace {

/// What CTest counts as a test skipped.
constexpr int kSkipped = 77;
/// Room for the tallest window of the journeys, a phone of 540x1170, without shrinking it.
constexpr int kDesktopWidth = 1280, kDesktopHeight = 1400;

}  // namespace

int main(int argc, char** argv) try {
  DriverOptions options;
  std::string script;
  bool inWindow = false;
  CLI::App commandLine("Plays a script against Velorin and its server, without a window unless told");
  AddAppOptions(commandLine, options.app);
  commandLine.add_option("--fps", options.fps, "Frames a virtual second")->check(CLI::Range(1, 1000));
  commandLine.add_option("--seed", options.seed, "For the random generator");
  commandLine.add_option("--date", options.date, "Where the clock starts, as 2026-03-02T09:00");
  commandLine.add_flag("--window", inWindow, "Shows the app in a real window, on a virtual desktop of its own");
  commandLine.add_option("script", script, "A command a line; standard input unless given")->check(CLI::ExistingFile);
  CLI11_PARSE(commandLine, argc, argv);

  // Static, so that it goes also when the desktop ends the program, as it does on a request that it refuses.
  static std::optional<Desktop> desktop;
  if (inWindow) {
    if (!Desktop::CanMakeOwn()) {
      fmt::print("skipped: a real window needs Xvfb, which devtools/scripts/setup installs\n");
      return kSkipped;
    }
    desktop.emplace(Desktop::Choice::Own, kDesktopWidth, kDesktopHeight);
    options.app.engine.isHeadless = false;
  }
  std::ifstream file(script);
  Driver driver(options);
  driver.Run(script.empty() ? std::cin : file, script.empty() ? "input" : script);
  driver.StopRecording();
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
