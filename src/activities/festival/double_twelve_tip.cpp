/*
 * Asks the server whether the campaign is running before it lets its pop-up open, and keeps a
 * small tip for users who have seen the pop-up. `IsOpen` stores the caller's callback in
 * `pending`, and either the reply or a failure takes it out and answers it. The small tip shows
 * when the pop-up closes, and hides when it opens or the user becomes a VIP.
 */
#include "activities/festival/double_twelve_tip.h"

#include "core/constants/id.h"
#include "core/controls/ugui_event_listener.h"
#include "core/hooks/membership_hooks.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/server_time_manager.h"
#include "zorl/core/event.h"

REFLECT(DoubleTwelveTip, MainTip, miniTip, btnMiniGo, btnMiniClose, OpenMemberCenter, GoFromTip, CloseMiniTip)

void DoubleTwelveTip::Init() {
  HOTFIX();
  MainTip::Init();
  for (const auto& [button, handler] : {std::pair{btnMiniGo, &DoubleTwelveTip::OpenMemberCenter},
                                        std::pair{btnMiniClose, &DoubleTwelveTip::CloseMiniTip}}) {
    if (!button) continue;
    auto& onClick = UGUIEventListener::Get(button)->onClick;
    // Handlers of an earlier `Init` are removed first, so one tap doesn't run twice.
    onClick.RemoveAll(this);
    onClick.Add(this, [this, handler](auto) { (this->*handler)(); });
  }
  Zorl::CoreModule::Event::Subscribe(ID::UserVipUpdated, this, &DoubleTwelveTip::OnUserVipUpdated);
}

void DoubleTwelveTip::IsOpen(Callback<bool> action) {
  HOTFIX(action);
  MainTip::IsOpen({this, [this, action](bool isUnseen) {
                     pending = action;
                     // A request lost on the way leaves the queue to go on without this pop-up.
                     ResultRoute& route = MessageRoutes::ResultOf(protocol::REQUEST_ACTIVE_INFO_C2S);
                     route.failed.RemoveAll(this);
                     // Taking `pending` out while calling it keeps the same callback from being
                     // answered twice.
                     route.failed.Add(this, [this] { std::exchange(pending, {})(false); });
                     MessageProcessor::RequestActive(protocol::DOUBLE_12_ACTIVE,
                                                     {this, [this, isUnseen](const protocol::Msg_S2C& reply) {
                                                        Answer(reply.requestactiveinfo(), isUnseen);
                                                      }});
                   }});
}

void DoubleTwelveTip::Answer(const protocol::RequestActiveInfo_S2C& info, bool isUnseen) {
  HOTFIX(info, isUnseen);
  // The failure route belongs to the message type, not to this request, so it is released once the
  // reply is here. A later failure of another such request would otherwise reach this tip.
  MessageRoutes::ResultOf(protocol::REQUEST_ACTIVE_INFO_C2S).failed.RemoveAll(this);
  const int64_t now = Manager::ServerTimeManager::Instance()->NowMilliseconds();
  // Both ends are excluded: from 1000 to 2000, the campaign is on at 1001 and off at 1000 and
  // 2000.
  const bool isOn = info.activestarttime() < now && now < info.activeendtime();
  Callback<bool> action = std::exchange(pending, {});
  if (!isOn || UserInfoModel::Instance()->IsVip()) return action(false);
  // A user who has seen the pop-up gets the small tip, and the queue is told false.
  if (!isUnseen) ShowMiniTip(true);
  action(isUnseen);
}

void DoubleTwelveTip::Open() {
  HOTFIX();
  MainTip::Open();
  ShowMiniTip(false);
}

void DoubleTwelveTip::Close() {
  HOTFIX();
  MainTip::Close();
  ShowMiniTip(true);
}

void DoubleTwelveTip::GoFromTip() {
  HOTFIX();
  OpenMemberCenter();
  // Closing brings up the small tip, so the offer stays within reach afterwards.
  Close();
}

void DoubleTwelveTip::OpenMemberCenter() {
  HOTFIX();
  NodeManager::OpenNode(MembershipHooks::kCenterNode);
}

void DoubleTwelveTip::CloseMiniTip() {
  HOTFIX();
  ShowMiniTip(false);
}

void DoubleTwelveTip::ShowMiniTip(bool isShown) {
  if (miniTip) miniTip->SetActive(isShown);
}

void DoubleTwelveTip::OnUserVipUpdated(bool isVip) {
  if (isVip) ShowMiniTip(false);
}

void DoubleTwelveTip::OnDestroy() {
  MainTipMangeer::Instance()->RemoveTip(this);
  // Must match the subscription in `Init`, or the event would call a destroyed tip.
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipUpdated, this, &DoubleTwelveTip::OnUserVipUpdated);
  MainTip::OnDestroy();
}
