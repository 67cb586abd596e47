/*
 * Keeps the table's sales and the current one, `data`, and counts down to its end. `Init` picks
 * the sale and starts the timer; when the timer completes, `ActivityEnd` drops the sale and tells
 * the displays, which hear of the countdown only through the hooks set in `OnCreate`. Logging out
 * clears everything but the opening counts, which stay in `Prefs` under the user's id.
 */
#include "core/campaigns/sec_kill_activity_manager.h"

#include "core/assets/common_config_manager.h"
#include "core/campaigns/campaign_displays.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/activity_hooks.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/scene/scene.h"
#include "net/oss_utils.h"
#include "net/server_time_manager.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "zorl/engine/timer.h"

REFLECT(SecKillActivityManager, HotFixBaseInheritMono, Init, SetData, ActivityEnd, GetIsShow, GetIsPush)

namespace {

constexpr const char* kSecKillConfig = "SecKillActivityConfig";

std::string CountKey() { return "SecKillActivityPushCount_" + UserInfoModel::Instance()->UserId(); }
std::string DateKey() { return "SecKillActivityPushDate_" + UserInfoModel::Instance()->UserId(); }
DateTime Now() { return Manager::ServerTimeManager::Instance()->Now(); }
// The server's midnight is the same for the whole day, so equal stamps mean the same day.
std::string TodayStamp() { return std::to_string(Now().Date().UnixMilliseconds()); }

/// The server may give it in seconds or in milliseconds.
DateTime RegistrationTime() {
  constexpr size_t kDigitsOfSeconds = 10, kDigitsOfMilliseconds = 13;
  const int64_t stamp = UserInfoModel::Instance()->CreatTime();
  // The number of digits gives the unit: 1700000000 has ten and is multiplied by 1000. Any other
  // length, such as that of 0, gives a default `DateTime`.
  const size_t digits = std::to_string(stamp).size();
  if (digits == kDigitsOfSeconds) return DateTime::FromUnixMilliseconds(stamp * 1000);
  return digits == kDigitsOfMilliseconds ? DateTime::FromUnixMilliseconds(stamp) : DateTime();
}

}  // namespace

Ref<SecKillActivityManager> SecKillActivityManager::Instance() { return SceneSingleton<SecKillActivityManager>(); }

void SecKillActivityManager::OnCreate() {
  timer = Host()->AddComponent<Zorl::UnityCoreModule::Timer>();
  timer->Completed.Add(this, [this](const auto&) { ActivityEnd(); });
  AccountHooks::Current().loggedOut.Add(this, &SecKillActivityManager::Clear);

  ActivityCountDownHooks& displays = ActivityCountDownHooks::Current();
  displays.isShowCd = [this] { return data && data->isShowCd; };
  // The timer counts up from 0 to `To`, so the difference is what is left.
  displays.flashSaleSecondsLeft = [this] { return static_cast<int64_t>(timer->To() - timer->Second()); };
  timer->SecondChanged.Add(this, [&displays](const auto&...) { displays.secondChanged.Invoke(); });
  activityEndEvent.Add(this, [&displays] { displays.activityEndEvent.Invoke(); });
}

void SecKillActivityManager::Init() {
  HOTFIX();
  // Without this a second login would add the rows again, and the former user's sale would stay,
  // as the loop only fills an empty `data`.
  Clear();
  const std::string path =
      AppSettings::Current().Get("flashSaleImageRoot", OSSUtils::OssRootUrl() + "ActivityTexture2D/");
  for (const Json& row : CommonConfigManager::GetCacheData(kSecKillConfig)) {
    dataList.push_back(SecKillActivityData::Read(row, path));
    // The first match wins, so the table's order is the priority. Later rows are still kept, for
    // `SetData`.
    if (!data && dataList.back().Applies(Now(), RegistrationTime())) data = dataList.back();
  }
  if (data) InitTimer();
}

// Needs a current sale, since it reads `data` unchecked.
void SecKillActivityManager::InitTimer() {
  HOTFIX();
  timer->SetTime(0);
  timer->SetTo(static_cast<float>(data->CountdownLength(Now(), RegistrationTime()).count()));
  timer->timing = true;
}

void SecKillActivityManager::SetData(int id) {
  HOTFIX(id);
  // An unknown id leaves no current sale, and `activityEndEvent` is not raised for it.
  const auto sale = std::ranges::find(dataList, id, &SecKillActivityData::id);
  data = sale == dataList.end() ? std::nullopt : std::optional(*sale);
}

void SecKillActivityManager::ActivityEnd() {
  HOTFIX();
  // Dropped before the event, so that listeners who ask `GetIsShow` already get false.
  data.reset();
  activityEndEvent.Invoke();
}

bool SecKillActivityManager::GetIsShow() const {
  HOTFIX_VALUE();
  return data && !UserInfoModel::Instance()->IsVip();
}

bool SecKillActivityManager::GetIsPush() const {
  HOTFIX_VALUE();
  // `GetIsShow` must come first, as it guards `data`. With a `pushCountAll` of 3, counts 0 to 2
  // pass.
  return GetIsShow() && Prefs::GetInt(CountKey()) < data->pushCountAll && Prefs::GetString(DateKey()) != TodayStamp();
}

void SecKillActivityManager::RecordPush() {
  HOTFIX();
  Prefs::SetInt(CountKey(), Prefs::GetInt(CountKey()) + 1);
  Prefs::SetString(DateKey(), TodayStamp());
}

bool SecKillActivityManager::CheckIsTimeLimit(const std::optional<SecKillActivityData>& sale) const {
  return sale && sale->CheckIsTimeLimit(Now());
}

void SecKillActivityManager::OpenNode(bool isPush, Callback<> action) {
  HOTFIX(isPush, action);
  // Stored before the page opens, so that the page finds it in `TakeEndAction`.
  endAction = std::move(action);
  NodeManager::OpenNode(ActivityHooks::kFlashSaleNode);
  if (isPush) RecordPush();
}

void SecKillActivityManager::ClearCount() {
  Prefs::SetInt(CountKey(), 0);
  LogUtils::Log("<color=red>测试</color>：清空推送次数");
}

void SecKillActivityManager::ClearDate() {
  // Any text but today's stamp lifts the daily block.
  Prefs::SetString(DateKey(), std::to_string(DateTime::Now().AddDays(-1).UnixMilliseconds()));
  LogUtils::Log("<color=red>测试</color>：清空推送日期");
}

void SecKillActivityManager::Clear() {
  dataList.clear();
  data.reset();
  // Stops the countdown along with its sale; `activityEndEvent` stays silent.
  timer->timing = false;
}
