/*
 * Hands callbacks into core to the network session, the request hooks and the timers, so that
 * those layers can call up without including core.
 */
#include "core/lower_layers.h"

#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "core/tips/loading_pnl.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "net/session.h"
#include "zorl/engine/timer.h"

void FillLowerLayers() {
  Session& session = Session::Current();
  // The model is asked at each call, so a token that changes later is seen without filling the
  // session again.
  session.token = [] { return UserInfoModel::Instance()->CurrentToken(); };
  session.version = MiscUtils::GetVersionName;
  session.bundleVersion = MiscUtils::GetBigVersionName;
  session.channel = MiscUtils::GetChannel;
  session.inBackground = [] {
    const Ref<EternalGameObject> root = EternalGameObject::Instance();
    // With no root object the answer is false.
    return root && root->runInBackground;
  };

  RequestHooks& requests = RequestHooks::Current();
  requests.started.Add(AppLifetime(), [](float delay) { LoadingPnl::OpenLoadingPnl("", delay); });
  requests.ended.Add(AppLifetime(), [] { LoadingPnl::CloseLoading(); });
  requests.failed.Add(AppLifetime(), [](const std::string& text) { Toast(text); });

  // True only while there is a user id.
  Zorl::UnityCoreModule::TimerHooks::Current().completes = [] { return !UserInfoModel::Instance()->UserId().empty(); };
}
