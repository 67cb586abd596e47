/*
 * Holds two membership popups that work independently. The upgrade offer asks the server for a
 * coupon, keeps the reply in a shared service and opens a window that reads the price and the
 * remaining time from there; closing it reports the guide step that OpenNode checks before asking.
 * The purchase notice grows into view, and on agreement shrinks away, runs the caller's action and
 * closes.
 */
#include "membership/popups/vip_level_up_node.h"

#include "core/controls/timer.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/account_hooks.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/base/date_time.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "membership/center/member_center_node.h"
#include "net/message_processor.h"

using namespace protocol;

namespace {

constexpr float kPopSeconds = 0.2f;

/// The last offer, kept until one with a coupon replaces it.
struct UpgradeOffer {
  // Carries the reply to RefreshView, since the window is opened by type and without an argument.
  RequestHasUpgradeCoupon_S2C data;
};

}  // namespace

REFLECT(VipLevelUpNode, Node, needPriceText, historyPriceText, hour1Text, hour2Text, mintue1Text, mintue2Text,
        second1Text, second2Text, timer, OnBtnOk)

void VipLevelUpNode::OpenNode() {
  HOTFIX_STATIC();
  const auto guides = NewGuideManager::Instance();
  if (!guides->IsFinishNewGuide() || guides->IsFinished(ACTION_REQUEST_UPGRADE_COUPON)) return;
  if (!UserInfoModel::Instance()->IsVip()) return;
  // AppLifetime owns the callback, because the window that it may open doesn't exist yet.
  MessageProcessor::RequestHasUpgradeCoupon({AppLifetime(), [](const Msg_S2C& msg) {
                                               const RequestHasUpgradeCoupon_S2C& reply = msg.requesthasupgradecoupon();
                                               if (!reply.hascoupon()) return;
                                               // Must be stored before the window opens, because
                                               // Open calls RefreshView, which reads it.
                                               Service<UpgradeOffer>().data = reply;
                                               NodeManager::OpenNode<VipLevelUpNode>();
                                             }});
}

int VipLevelUpNode::SecondsLeft(const std::string& lostTime, int64_t nowMilliseconds) {
  // Division drops the part of a second: a time of 10500 at 9000 gives 1. A past time gives a
  // negative number, and so does text that is not a number, which counts as 0.
  return static_cast<int>((TryParseLong(lostTime).value_or(0) - nowMilliseconds) / 1000);
}

void VipLevelUpNode::Init() {
  HOTFIX();
  Node::Init();
  timer->curTimeTextRefreshAction.Add(this, &VipLevelUpNode::OnTimerRefresh);
}

void VipLevelUpNode::Open() {
  HOTFIX();
  Node::Open();
  RefreshView();
}

void VipLevelUpNode::RefreshView() {
  HOTFIX();
  const RequestHasUpgradeCoupon_S2C& data = Service<UpgradeOffer>().data;
  needPriceText->SetText("<size=135>\u00A5" + data.laveprice() + "</size>/永久");
  const int seconds = SecondsLeft(data.losttime(), DateTime::Now().UnixMilliseconds());
  // The timer takes the remaining seconds as a negative number: 90 seconds left gives -90, and an
  // expired offer gives 0.
  timer->StartTimer(-std::max(0, seconds));
}

void VipLevelUpNode::OnTimerRefresh(const TWFrameWork::TimerData& time) {
  HOTFIX(time);
  hour1Text->SetText(std::to_string(time.hour1));
  hour2Text->SetText(std::to_string(time.hour2));
  mintue1Text->SetText(std::to_string(time.minute1));
  mintue2Text->SetText(std::to_string(time.minute2));
  second1Text->SetText(std::to_string(time.second1));
  second2Text->SetText(std::to_string(time.second2));
}

void VipLevelUpNode::OnBtnOk() {
  HOTFIX();
  MemberCenterNode::OpenNode(0);
}

void VipLevelUpNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // Sent for an active and a passive close alike, whether or not the user went on to the member
  // centre.
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_REQUEST_UPGRADE_COUPON);
}

REFLECT(BuyVIPNoticeNode, Node, m_btn_Agreement, m_white_bg, m_GroupVipBtnFather, m_VIPbtn, memberAgreementTipOtherText,
        OnAgreeBtnClick, OnKvoxAgreementClick, OnZeruVipAgreementClick)

void BuyVIPNoticeNode::Init() {
  HOTFIX();
  Node::Init();
  // Open animates the scale to 1 from whatever it is, so the growing effect depends on this
  // starting value.
  m_white_bg->SetLocalScale(Vec3(0));
}

void BuyVIPNoticeNode::Open() {
  HOTFIX();
  Node::Open();
  Tween::Scale(m_white_bg, 1, kPopSeconds);
}

void BuyVIPNoticeNode::SetContent(VIPType opendType, Callback<> closeAction) {
  m_GroupVipBtnFather->SetActive(opendType == VIPType::GroupVIP);
  m_VIPbtn->SetActive(opendType == VIPType::LiftLong);
  // Kept until OnAgreeBtnClick runs it; another SetContent before then replaces it.
  m_CloseAction = std::move(closeAction);
}

void BuyVIPNoticeNode::SetContent(const std::string& str, Callback<> closeAction) {
  memberAgreementTipOtherText->SetText(str);
  // A notice with its own text uses the same buttons as GroupVIP.
  m_GroupVipBtnFather->SetActive(true);
  m_VIPbtn->SetActive(false);
  m_CloseAction = std::move(closeAction);
}

void BuyVIPNoticeNode::OnAgreeBtnClick() {
  HOTFIX();
  // The action waits for the shrinking to end, and runs before Close, while this window is still
  // open. An empty action is skipped, and the window closes all the same.
  Tween::Scale(m_white_bg, 0, kPopSeconds).OnComplete([this] {
    if (m_CloseAction) m_CloseAction();
    Close(true);
  });
}

void BuyVIPNoticeNode::OnKvoxAgreementClick() {
  HOTFIX();
  AccountHooks::Current().showAgreement("Velorin会员服务协议", "31005000112", true);
}

void BuyVIPNoticeNode::OnZeruVipAgreementClick() {
  HOTFIX();
  AccountHooks::Current().showAgreement("Morvane会员服务协议", "31005000116", true);
}
