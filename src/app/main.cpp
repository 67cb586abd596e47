#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/app.h"

namespace {

/// An address where nothing listens.
constexpr char kNoServer[] = "http://127.0.0.1:1";

std::filesystem::path DefaultDataFolder() {
  if (const char* shared = std::getenv("XDG_DATA_HOME"); shared && *shared)
    return std::filesystem::path(shared) / "velorin";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/velorin";
}

}  // namespace

int main(int argc, char** argv) try {
  AppOptions options;
  options.engine.isHeadless = false;
  options.engine.windowTitle = "Velorin";
  options.engine.dataFolder = DefaultDataFolder();
  CLI::App commandLine("Velorin, a speed-reading trainer");
  AddAppOptions(commandLine, options);
  CLI11_PARSE(commandLine, argc, argv);

  options.engine.dataFolder = std::filesystem::absolute(options.engine.dataFolder);
  std::optional<EmbeddedServer> embedded;
  if (options.settings.serverUrl.empty()) {
    // On a full or read-only disk the local server cannot keep its data. The app still opens, says why nothing is
    // saved, and finds no server, as it would offline.
    try {
      embedded.emplace(options.engine);
    } catch (const std::exception& error) {
      fmt::print(stderr, "velorin: the local server cannot start: {}\n", error.what());
      options.settings.serverUrl = kNoServer;
    }
  }
  App(options, embedded ? &*embedded : nullptr).GetEngine().Run();
} catch (const std::exception& error) {
  fmt::print(stderr, "velorin: {}\n", error.what());
  return 1;
}
