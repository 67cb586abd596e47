#include "app/app.h"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

#include "core/assets/multilingual_manager.h"
#include "core/eternal_game_object.h"
#include "core/feature.h"
#include "engine/base/log.h"
#include "engine/io/http.h"
#include "engine/templates/templates.h"
#include "phone/simulated_phone.h"

EmbeddedServer::EmbeddedServer(const EngineOptions& options, std::function<int64_t()> clock)
    : server({.contentFolder = options.contentFolder,
              .dataFolder = options.dataFolder / "server",
              .clock = std::move(clock),
              .onPhoneCode = std::bind_front(&EmbeddedServer::SendPhoneCode, this),
              .onFault = std::bind_front(&EmbeddedServer::ReportFault, this)}) {
  server.Start();
}

void EmbeddedServer::ConnectPhone() {
  const std::lock_guard lock(mutex);
  mainThread = Service<Inbox>().MakeSender(AppLifetime());
}

std::string EmbeddedServer::LastPhoneCode() const {
  const std::lock_guard lock(mutex);
  return lastPhoneCode;
}

void EmbeddedServer::SendPhoneCode(const std::string&, const std::string& code) {
  const std::lock_guard lock(mutex);
  lastPhoneCode = code;
  mainThread.Post([code] { SimulatedPhone::Current().ReceiveTextMessage(code); });
}

void EmbeddedServer::ReportFault(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
#ifdef VELORIN_SANITIZED
  // A fault of the server is a fault of the run, as one that the engine's guard caught would be.
  const std::lock_guard lock(mutex);
  mainThread.Post([line] { throw std::logic_error(line); });
#endif
}

namespace {

/// An address where nothing listens.
constexpr char kNoServer[] = "http://127.0.0.1:1";

}  // namespace

App::App(AppOptions options, EmbeddedServer* embedded) : engine(options.engine) { Start(std::move(options), embedded); }

App::App(AppOptions options, std::future<std::unique_ptr<EmbeddedServer>> starting) : engine(options.engine) {
  // On a full or read-only disk the local server cannot keep its data. The app then says why nothing is saved.
  try {
    ownServer = starting.get();
  } catch (const std::exception& error) {
    fmt::print(stderr, "velorin: the local server cannot start: {}\n", error.what());
    options.settings.serverUrl = kNoServer;
  }
  Start(std::move(options), ownServer.get());
}

void App::Start(AppOptions options, EmbeddedServer* embedded) {
  if (options.settings.isDebugLog) EngineLog::SetSink(EngineLog::TerminalSink);
  if (embedded) {
    options.settings.serverUrl = embedded->Control().Url();
    embedded->ConnectPhone();
  }
  AppSettings::Current() = std::move(options.settings);
  // The text table is read beside the making of the first screen, which waits for it only at its first text.
  MultilingualManager::StartLoadingLanguageConfig();
  // The window is open: the network library loads beside the features' setting up, ahead of the start page's first
  // request. Loading it while the window opened would hold that up, as a process loads one library at a time; and
  // while it loads, no thread can start, as a new thread's storage is set up under the same lock.
  Http::Prepare();
  Feature::InstallAll();
  EternalGameObject::Launch();
  if (!options.previewTemplate.empty()) Templates::Instantiate(options.previewTemplate);
}
