#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <future>

#include "app/app.h"
#include "engine/io/crypto.h"
#include "engine/platform/window.h"

namespace {

std::filesystem::path DefaultDataFolder() {
  if (const char* shared = std::getenv("XDG_DATA_HOME"); shared && *shared)
    return std::filesystem::path(shared) / "velorin";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".local/share/velorin";
}

/// The user's cache, which the system may empty: the graphics driver's programs, linked again if they are gone.
std::filesystem::path DefaultCacheFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
    return std::filesystem::path(cache) / "velorin";
  const char* home = std::getenv("HOME");
  return home ? std::filesystem::path(home) / ".cache/velorin" : std::filesystem::path();
}

/// The transfer library's RTMP support brings a second TLS library, which sets itself up as it loads: most of a
/// megabyte, and the time to read its settings, for a protocol that the app never speaks (its requests go by HTTP and
/// HTTPS, over another TLS library). What does use it, the video decoders for a stream over TLS and that RTMP support,
/// sets it up itself. The variable must be set before any thread starts, and so before the transfer library loads.
void KeepUnusedTlsLibraryIdle() { setenv("GNUTLS_NO_IMPLICIT_INIT", "1", /*overwrite=*/0); }

}  // namespace

int main(int argc, char** argv) try {
  KeepUnusedTlsLibraryIdle();
  AppOptions options;
  options.engine.isHeadless = false;
  options.engine.windowTitle = "Velorin";
  options.engine.dataFolder = DefaultDataFolder();
  options.engine.cacheFolder = DefaultCacheFolder();
  CLI::App commandLine("Velorin, a speed-reading trainer");
  AddAppOptions(commandLine, options);
  CLI11_PARSE(commandLine, argc, argv);

  options.engine.dataFolder = std::filesystem::absolute(options.engine.dataFolder);
  if (!options.settings.serverUrl.empty()) {
    App(options, nullptr).GetEngine().Run();
    return 0;
  }
  // The local server starts while the window opens, once the desktop is joined; before it, the crypto library sets
  // itself up, as the app's first hash would on the main thread.
  Window::JoinDesktop();
  auto starting = std::async(std::launch::async, [engine = options.engine] {
    Crypto::Prepare();
    return std::make_unique<EmbeddedServer>(engine);
  });
  App(options, std::move(starting)).GetEngine().Run();
} catch (const std::exception& error) {
  fmt::print(stderr, "velorin: {}\n", error.what());
  return 1;
}
