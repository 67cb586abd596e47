#pragma once

#include <build_paths.h>

#include <thread>

#include "core/common_replies.h"
#include "core/eternal_game_object.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/base/inbox.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "server/server.h"
#include "tests/support/engine_test.h"
#include "util/app_settings.h"

/// The framework, without any feature, against the real local server.
class NetTest : public EngineTest {
 protected:
  NetTest() {
    server.Start();
    Launch();
  }
  ~NetTest() override { engine.reset(); }

  void Launch() {
    AppSettings::Current().serverUrl = server.Url();
    EternalGameObject::Launch();
    CommonReplies::Listen();
  }

  /// Runs a frame once the requests in flight have come back.
  void Step() {
    Service<Inbox>().WaitForWork(0, kPatience);
    RunFrames();
  }
  void Wait(double seconds) {
    for (int frames = RoundToInt(seconds * framesPerSecond); frames > 0; --frames) Step();
  }
  /// Runs frames in which hardly any time passes, so that the network's threads can catch up.
  [[nodiscard]] bool Eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine->Step(1e-5);
    }
    return true;
  }

  /// Signs a guest in, and returns the socket's address.
  std::string SignIn() {
    std::string socketHost;
    MessageEventPoolManager::AddMessageListener(protocol::REQUEST_LOGIN_S2C, [&](const protocol::Msg_S2C& reply) {
      UserInfoModel::Instance()->simpleUserInfo.currentToken = reply.requestlogin().token();
      UserInfoModel::Instance()->simpleUserInfo.userId = reply.requestlogin().simpleinfo().userid();
      socketHost = reply.requestlogin().sockethost();
    });
    protocol::RequestLogin_C2S login;
    login.set_machinecode("a-test-device");
    MessageProcessor::SendHttpMessage(login);
    Step();
    MessageEventPoolManager::RemoveCommonListener(protocol::REQUEST_LOGIN_S2C);
    EXPECT_NE(socketHost, "");
    return socketHost;
  }

  /// All the words of the tip that is showing.
  static std::string TipText() {
    std::string words;
    if (const auto tip = TipManager::Instance()->GetCurrentShowTip()) {
      for (const auto& text : tip->Host()->GetComponentsInChildren<Text>()) words += text->GetText();
    }
    return words;
  }

  static constexpr std::chrono::seconds kPatience{20};
  TemporaryFolder serverData;
  server::Server server{{.contentFolder = VELORIN_CONTENT_FOLDER, .dataFolder = serverData.Path()}};
};
