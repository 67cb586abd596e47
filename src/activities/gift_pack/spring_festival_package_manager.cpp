/*
 * Fetches the state of the user's gift pack, works out which of its days is running and announces
 * changes. Init sends the request; the reply handler stores the answer, while a refusal goes
 * through RequestFailed to a timed Retry that calls Init again. The flags `requesting` and
 * `retrying` follow this cycle, and InValidState reports that both are down. Update asks anew when
 * a pack day ends, and logging out clears everything.
 */
#include "activities/gift_pack/spring_festival_package_manager.h"

#include <cmath>

#include "core/campaigns/gift_pack_status.h"
#include "core/constants/id.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/scene/scene.h"
#include "net/message_processor.h"
#include "net/server_time_manager.h"
#include "zorl/core/event.h"

REFLECT(SpringFestivalPackage2020::SpringFestivalPackageManager, HotFixBaseInheritMono, Init, RequestFailed)

namespace SpringFestivalPackage2020 {
namespace {

constexpr float kRetrySeconds = 10;
constexpr int kPackDays = 3;
// Has to share the milliseconds of the end time, with which it is combined below.
constexpr int64_t kDay = TimeSpan(std::chrono::days(1)).count();

int64_t Now() { return Manager::ServerTimeManager::Instance()->NowMilliseconds(); }

}  // namespace

Ref<SpringFestivalPackageManager> SpringFestivalPackageManager::Instance() {
  return SceneSingleton<SpringFestivalPackageManager>();
}

void SpringFestivalPackageManager::OnCreate() {
  MessageRoutes::ReplyTo(protocol::REQUEST_GIFT_PACK_STATE_S2C)
      .Add(this, &SpringFestivalPackageManager::On_REQUEST_GIFT_PACK_STATE_S2C_Received);
  ResultRoute& route = MessageRoutes::ResultOf(protocol::REQUEST_GIFT_PACK_STATE_C2S);
  // A refusal is tried again; not a loss or a missing network, where every try would show the tip again. Either way
  // no answer is awaited any more, so the purchase page can open.
  route.answered.Add(this, [this](const auto&) { RequestFailed(); });
  route.failed.Add(this, [this] { requesting = false; });
  // A successful activation changes the pack on the server, so its state is fetched again.
  MessageRoutes::ResultOf(protocol::REQUEST_USER_ACTIVATION_GIFT_PACT_C2S).succeeded.Add(this, [this](const auto&) {
    Init();
  });
  AccountHooks::Current().loggedOut.Add(this, &SpringFestivalPackageManager::Clear);
}

void SpringFestivalPackageManager::Init() {
  HOTFIX();
  retrying = false;
  requesting = true;
  MessageProcessor::SendHttpMessage(protocol::REQUEST_GIFT_PACK_STATE_C2S);
}

void SpringFestivalPackageManager::RequestFailed() {
  HOTFIX();
  requestTimer.Stop();
  // If the reply handler has already cleared `requesting`, no retry starts.
  retrying = requesting;
  if (retrying) requestTimer = StartRoutine(Retry());
}

Routine SpringFestivalPackageManager::Retry() {
  co_await WaitSeconds(kRetrySeconds);
  Init();
}

void SpringFestivalPackageManager::On_REQUEST_GIFT_PACK_STATE_S2C_Received(const protocol::Msg_S2C& msg) {
  HOTFIX(msg);
  requestTimer.Stop();
  requesting = retrying = false;
  // Taken before the fields are overwritten, to tell below whether the answer brought anything
  // new.
  const std::tuple before(giftPackState, giftPackEndTime, day);
  giftPackState = msg.requestgiftpackstate().giftpackstate();
  giftPackEndTime = msg.requestgiftpackstate().giftpackendtime();
  const bool isBought = giftPackState == protocol::ALREADY_BUY;
  const bool isRunning = isBought && Now() <= giftPackEndTime;
  const int64_t start = giftPackEndTime - kPackDays * kDay;
  // Thirty hours after the start, 1.25 days have passed, which rounds up to day 2, and that day
  // ends 48 hours after the start.
  day = isRunning ? static_cast<int>(std::ceil(static_cast<double>(Now() - start) / kDay)) : 0;
  currentDayEndTime = isRunning ? start + day * kDay : 0;

  // An unchanged answer stops here, so listeners aren't woken for it and an open payment page
  // stays.
  if (before == std::tuple(giftPackState, giftPackEndTime, day)) return;
  if (isBought) NodeManager::CloseNode(MembershipHooks::kPayNode);
  GiftPackStatus::Current() = {giftPackState, giftPackEndTime};
  Zorl::CoreModule::Event::Invoke(ID::SpringFestivalPackageUpdated);
}

void SpringFestivalPackageManager::Update() {
  // On the last day both end times are equal, so the conditions can't all hold and the requests
  // stop with the pack. InValidState keeps further frames from asking again while an answer is
  // awaited.
  if (InValidState() && currentDayEndTime != 0 && currentDayEndTime < Now() && Now() <= giftPackEndTime) Init();
}

void SpringFestivalPackageManager::Clear() {
  // Otherwise a waiting retry would still send a request after the logout.
  requestTimer.Stop();
  requesting = retrying = false;
  giftPackState = protocol::NOT_BUY;
  giftPackEndTime = currentDayEndTime = day = 0;
  GiftPackStatus::Current() = {};
}

}  // namespace SpringFestivalPackage2020
