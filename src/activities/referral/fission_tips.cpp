#include "activities/referral/fission_tips.h"

#include "activities/referral/fission_promotion_node.h"
#include "core/constants/constant_utils.h"
#include "core/controls/ugui_event_listener.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "net/message_processor.h"

REFLECT(FissionActiveTip, MainTip)
REFLECT(FissionJoinInformTip, MainTip, newUserTime)

using namespace protocol;

namespace {

constexpr int64_t kNewUserTime = 1657716052396;
constexpr const char* kDue = "show";
constexpr const char* kShown = "FinishShow";

/// The first status of the pop-up's step decides; none means that it is not due.
bool IsDue(const RequestUserAction_S2C& guide) {
  const auto status = std::ranges::find_if(
      guide.actions(), [](const ActionStatus& each) { return each.action().type() == ACTION_ALERT_SPREAD_DIALOG; });
  return status != guide.actions().end() && !status->finish();
}

void GoToIntroduction(MainTip& tip) {
  auto& onClick = UGUIEventListener::Get(tip.btnGo)->onClick;
  onClick.Clear();
  onClick.Add(&tip, [&tip](auto) {
    NodeManager::OpenNode("NewFissionPromotionNode");
    tip.Close();
  });
}

}  // namespace

void FissionActiveTip::Init() {
  HOTFIX();
  MainTip::Init();
  GoToIntroduction(*this);
}

/// Its own key decides, and not the shown mark of the base.
void FissionActiveTip::IsOpen(Callback<bool> action) {
  HOTFIX(action);
  const std::string key = ConstantUtils::fissionActiveTip + UserInfoModel::Instance()->UserId();
  if (Prefs::GetString(key) != kDue) return action(false);
  Prefs::SetString(key, kShown);
  action(true);
}

void FissionJoinInformTip::Init() {
  HOTFIX();
  MainTip::Init();
  GoToIntroduction(*this);
  newUserTime = kNewUserTime;
}

bool FissionJoinInformTip::IsNewUser() const {
  HOTFIX_VALUE();
  return UserInfoModel::Instance()->CreatTime() >= newUserTime;
}

/// Only for a new user who has been approved as a promoter, and only while the server says that the pop-up is due.
void FissionJoinInformTip::IsOpen(Callback<bool> action) {
  HOTFIX(action);
  MainTip::IsOpen({this, [this, action](bool isUnseen) {
                     if (!isUnseen || !IsNewUser()) return action(false);
                     MessageProcessor::RequestActive(
                         SPREAD_RECRUIT_ACTIVE,
                         {this, [this, action](const Msg_S2C& reply) { AnswerForCampaign(reply, action); }});
                   }});
}

/// A refusal leaves the queue waiting, as no answer can be given.
void FissionJoinInformTip::AnswerForCampaign(const Msg_S2C& reply, Callback<bool> action) {
  const RequestActiveInfo_S2C& info = reply.requestactiveinfo();
  if (!info.has_spreadrecruitactiveinfo()) return;
  if (info.spreadrecruitactiveinfo().userspreadstatus() != ALREADY_JOIN) return action(false);
  RequestJoinTip(ACTION_ALERT_SPREAD_DIALOG, {this, [action](const RequestUserAction_S2C& guide) {
                                                const bool isDue = IsDue(guide);
                                                if (isDue)
                                                  RuntimeTool::SendMessageUserAction(ACTION_ALERT_SPREAD_DIALOG);
                                                action(isDue);
                                              }});
}

/// Only the first answer after the request is this pop-up's.
void FissionJoinInformTip::RequestJoinTip(ActionType actionType, Callback<const RequestUserAction_S2C&> callback) {
  HOTFIX(actionType, callback);
  MessageProcessor::Shared().reqeustUserAction = {this, [callback](const RequestUserAction_S2C& reply) {
                                                    MessageProcessor::Shared().reqeustUserAction = {};
                                                    callback(reply);
                                                  }};
  RuntimeTool::SendMessageRequestUserAction(actionType);
}
