// The frames go on while the server keeps every request waiting, and while the socket is made again.

#include <build_paths.h>

#include "core/eternal_game_object.h"
#include "devtools/bench/bench.h"
#include "engine/engine.h"
#include "net/message_processor.h"
#include "net/socket_client.h"
#include "server/server.h"
#include "tests/support/temporary_folder.h"
#include "util/app_settings.h"

namespace {

constexpr int kFrames = 600, kFramesBetweenRequests = 60;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kBudgetMs = 8;

void MeasureWorstFrame() {
  const TemporaryFolder data;
  server::Server server({.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = data.Path() / "server"});
  server.Start();
  server.Hold(protocol::REQUEST_USER_INFO_C2S);

  // On the real clock, because the virtual one waits for the network on purpose.
  Engine engine({.dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER});
  AppSettings::Current().serverUrl = server.Url();
  EternalGameObject::Launch();
  SocketClient::Instance()->Init(server.SocketHost());

  const auto runFrame = [&](int frame) {
    if (frame % kFramesBetweenRequests == 0) {
      MessageProcessor::SendHttpMessage(protocol::REQUEST_USER_INFO_C2S);
      MessageProcessor::SendMessage(protocol::REQUEST_USER_INFO_C2S);
      SocketClient::Instance()->CloseSocket();
      SocketClient::Instance()->ActivationThread();
    }
    engine.Step(kFrameSeconds);
  };
  runFrame(0);  // As the login would have, this starts the network's thread.
  double worst = 0;
  for (int frame = 1; frame < kFrames; ++frame) worst = std::max(worst, MillisecondsOf([&] { runFrame(frame); }));
  Report("worst_frame_with_silent_server", worst, "ms", kBudgetMs);
}

const Benchmark kNetworkWait("network-wait", MeasureWorstFrame);

}  // namespace
