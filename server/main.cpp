#include <build_paths.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "server/server.h"
#include "server/transport/descriptors.h"

namespace {

constexpr int kDefaultHttpPort = 37111;
constexpr int kDefaultSocketPort = 37222;

/// Must come before the first thread, which inherits the mask.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) try {
  // What the server prints, such as the phone codes of a server without messages, may find its reader gone, as when
  // the terminal that started it closed: the line is lost, and the server serves on.
  std::signal(SIGPIPE, SIG_IGN);
  server::Options options{
      .contentFolder = VELORIN_CONTENT_FOLDER,
      .httpPort = kDefaultHttpPort,
      .socketPort = kDefaultSocketPort,
      .onPhoneCode = [](const auto& phone,
                        const auto& code) { std::cout << "code for " << phone << ": " << code << std::endl; },
  };
  server::AppRelease release;
  std::optional<std::string> maintenance;
  std::vector<std::string> task;

  CLI::App app("Velorin's server: gate, status address, socket and object store.");
  app.option_defaults()->always_capture_default();
  app.add_option("--data", options.dataFolder, "Where the database is kept")->required();
  app.add_option("--content", options.contentFolder, "The packed content")->check(CLI::ExistingDirectory);
  app.add_option("--host", options.host, "The address to listen on, which apps are also told")->check(CLI::ValidIPV4);
  app.add_option("--port", options.httpPort, "For HTTP; 0 picks a free one")->check(CLI::Range(0, UINT16_MAX));
  app.add_option("--socket-port", options.socketPort, "For the socket")->check(CLI::Range(0, UINT16_MAX));
  app.add_option("--maintenance", maintenance, "Report the service as down, with this notice");
  app.add_option("--app-version", release.version, "The newest version of the app");
  app.add_option("--release-notes", release.notes, "What is new in it");
  app.add_flag("--force-update", release.forceUpdate, "Older apps must update");
  std::string tasks = "An operator's task to run on the data, instead of serving:";
  for (const std::string& line : server::Server::OperatorTasks()) tasks += "\n  " + line;
  app.add_option("task", task, tasks);
  CLI11_PARSE(app, argc, argv);
  if (!task.empty()) {
    // Another server may be serving the same data: the database lets both write, and its users see the change
    // when the app next asks.
    server::Server server(options);
    std::cout << server.Operate(task) << std::endl;
    return 0;
  }

  const sigset_t stopSignals = BlockStopSignals();
  server::Server server(options);
  server.SetMaintenance(maintenance);
  server.SetAppRelease(release);
  server.Start();
  std::cout << "listening on " << server.Url() << ", socket " << server.SocketHost() << std::endl;
  std::cerr << "velorin-server: " << server::CapsSaid() << std::endl;
  int signal = 0;
  sigwait(&stopSignals, &signal);
} catch (const std::exception& error) {
  std::cerr << "velorin-server: " << error.what() << '\n';
  return 1;
}
