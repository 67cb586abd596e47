#pragma once

#include <future>
#include <memory>
#include <mutex>

#include "app/options.h"
#include "engine/base/inbox.h"
#include "server/server.h"

/// The local server inside the app's process. Its text messages go to the simulated phone.
class EmbeddedServer {
 public:
  /// Starts it on free ports, with its data in the folder "server" of the app's.
  explicit EmbeddedServer(const EngineOptions& options, std::function<int64_t()> clock = {});

  server::Server& Control() { return server; }
  /// From now on, codes reach the phone of the engine that is running.
  void ConnectPhone();
  std::string LastPhoneCode() const;

 private:
  void SendPhoneCode(const std::string& phone, const std::string& code);
  void ReportFault(const std::string& line);

  mutable std::mutex mutex;
  Inbox::Sender mainThread;
  std::string lastPhoneCode;
  server::Server server;
};

/// One launch of the app: the engine, with every feature installed and the start scene built.
class App {
 public:
  /// `embedded` may be null when the settings name a server.
  App(AppOptions options, EmbeddedServer* embedded);
  /// The same with an embedded server that is still starting on another thread, as the window opens. One that cannot
  /// start is reported, and the app opens all the same and finds no server, as it would offline.
  App(AppOptions options, std::future<std::unique_ptr<EmbeddedServer>> starting);

  Engine& GetEngine() { return engine; }

 private:
  void Start(AppOptions options, EmbeddedServer* embedded);

  /// Outlives the engine, whose phone it sends codes to.
  std::unique_ptr<EmbeddedServer> ownServer;
  Engine engine;
};
