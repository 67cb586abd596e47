#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "devtools/drive/driver.h"

int main(int argc, char** argv) try {
  DriverOptions options;
  std::string script;
  CLI::App commandLine("Plays a script against Velorin and its server, without a window");
  AddAppOptions(commandLine, options.app);
  commandLine.add_option("--fps", options.fps, "Frames a virtual second")->check(CLI::Range(1, 1000));
  commandLine.add_option("--seed", options.seed, "For the random generator");
  commandLine.add_option("--date", options.date, "Where the clock starts, as 2026-03-02T09:00");
  commandLine.add_option("script", script, "A command a line; standard input unless given")->check(CLI::ExistingFile);
  CLI11_PARSE(commandLine, argc, argv);

  std::ifstream file(script);
  Driver driver(options);
  driver.Run(script.empty() ? std::cin : file, script.empty() ? "input" : script);
  driver.StopRecording();
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
