/*
 * Derives the current time from the server's last reply and the real time elapsed since.
 * RequestServerTime sends the request, and the reply handler stores the time together with the
 * real-time reading it belongs to. Failures start a ten-second timer that asks again until a reply
 * stops it. The flags requesting and timing also decide which clock NowMilliseconds uses.
 */
#include "net/server_time_manager.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "net/message_processor.h"
#include "zorl/engine/timer.h"

REFLECT(Manager::ServerTimeManager, HotFixBaseInheritMono, RequestServerTime, RequestFailed)

namespace Manager {
namespace {

constexpr float kRetrySeconds = 10;
constexpr int kMillisecondsPerSecond = 1000;

}  // namespace

Ref<ServerTimeManager> ServerTimeManager::Instance() { return SceneSingleton<ServerTimeManager>(); }

void ServerTimeManager::OnCreate() {
  timer = Host()->AddComponent<Zorl::UnityCoreModule::Timer>();
  timer->SetTo(kRetrySeconds);
  timer->realtime = true;
  // It completes in silence while nobody is signed in, so it has to come round again.
  timer->loopTime = -1;
  timer->Completed.Add(this, [this](const auto&) { OnTimerCompleted(); });

  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_SERVER_TIME_S2C,
                                              &ServerTimeManager::On_REQUEST_SERVER_TIME_S2C_Received);
  ResultRoute& route = MessageRoutes::ResultOf(protocol::REQUEST_SERVER_TIME_C2S);
  route.failed.Add(this, &ServerTimeManager::RequestFailed);
  // A bare success brings no time with it, so it starts the wait for another try just as a failure
  // does.
  route.succeeded.Add(this, [this](const auto&) { RequestFailed(); });
}

int64_t ServerTimeManager::NowMilliseconds() const {
  // A running timer means that a retry is pending, so the device's clock serves then too.
  // Otherwise, with 1000000 stored at real time 50, a call at 52.5 gives 1002500.
  if (!originServerTime || requesting || timer->timing) return Clock::UnixMilliseconds();
  return *originServerTime + std::llround((Clock::RealTime() - originRealtimeSinceStartup) * kMillisecondsPerSecond);
}

int64_t ServerTimeManager::GetServerTimestamp() const { return NowMilliseconds() / kMillisecondsPerSecond; }

void ServerTimeManager::RequestServerTime() {
  HOTFIX();
  requesting = true;
  MessageProcessor::SendHttpMessage(protocol::REQUEST_SERVER_TIME_C2S);
}

void ServerTimeManager::RequestFailed() {
  requesting = false;
  // Rewinds the timer, so that each failure is followed by a full wait.
  timer->SetTime(timer->From());
  timer->timing = true;
}

void ServerTimeManager::On_REQUEST_SERVER_TIME_S2C_Received(const protocol::Msg_S2C& reply) {
  HOTFIX(reply);
  const int64_t time = reply.requestservertime().time();
  // An unset time reads as 0 and fails this test. The device's time then becomes the origin, and
  // the retries end all the same.
  const bool isDate = time > 0 && time < DateTime(9999, 1, 1).UnixMilliseconds(DateTime::kUtc);
  requesting = timer->timing = false;
  originServerTime = isDate ? time : Clock::UnixMilliseconds();
  originRealtimeSinceStartup = Clock::RealTime();
}

void ServerTimeManager::OnTimerCompleted() {
  HOTFIX();
  // The timer keeps looping during a retry, so this prevents a second request while one is
  // unanswered.
  if (!requesting) RequestServerTime();
}

}  // namespace Manager
