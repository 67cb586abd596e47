#include "activities/gift_pack/spring_festival_package_manager.h"
#include "core/campaigns/sec_kill_activity_manager.h"
#include "core/feature.h"
#include "util/runtime_tool.h"

namespace {

void Install() {
  AccountHooks::Current().signedIn.Add(AppLifetime(), [] {
    SpringFestivalPackage2020::SpringFestivalPackageManager::Instance()->Init();
    SecKillActivityManager::Instance()->Init();
  });
}

const Feature kActivities("activities", Install);

}  // namespace
