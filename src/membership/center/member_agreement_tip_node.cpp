/*
 * Asks for consent to the membership agreement before a purchase goes on. OpenTip stores the
 * purchase in the tip; the button ticks the box if needed and leads to OpenPayNode, which runs the
 * caller's action or else opens the pay window.
 */
#include "membership/center/member_agreement_tip_node.h"

#include "core/hooks/account_hooks.h"
#include "core/screens/node_manager.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_center_node.h"
#include "membership/pay/pay_node.h"

namespace {

/// Long enough for the user to see the box ticked before the pay window covers it.
constexpr float kCheckMarkSeconds = 0.3f;

}  // namespace

REFLECT(MemberAgreementTipNode, Node, agreeTog, AgreementBtnClick, ShowAgreement)

void MemberAgreementTipNode::OpenTip(int _skuId, const std::string& _title, float _payMoney, PurchaseType purchaseType,
                                     Callback<> action) {
  HOTFIX_STATIC(_skuId, _title, _payMoney, purchaseType, action);
  const Ref<MemberAgreementTipNode> tip = NodeManager::OpenFloatNode<MemberAgreementTipNode>();
  tip->skuId = _skuId;
  tip->title = _title;
  tip->payMoney = _payMoney;
  tip->_purchaseType = purchaseType;
  tip->_endAction = std::move(action);
}

void MemberAgreementTipNode::Init() {
  HOTFIX();
  Node::Init();
  agreeTog->onValueChanged.Add(this, [](bool isOn) {
    MemberCenterNode::SetIsReadAgreement(isOn);
    // The member centre shows the same consent, so it is updated if it exists.
    if (const Ref<MemberCenterNode> centre = NodeManager::GetNode<MemberCenterNode>()) centre->InitAgreeTogStatus();
  });
}

void MemberAgreementTipNode::Open() {
  HOTFIX();
  Node::Open();
  agreeTog->SetIsOnWithoutNotify(MemberCenterNode::IsReadAgreement());
}

void MemberAgreementTipNode::AgreementBtnClick() {
  HOTFIX();
  isClick = true;
  if (agreeTog->IsOn()) return OpenPayNode();
  // Notifies, unlike the call in Open, so that the listener from Init records the consent.
  agreeTog->SetIsOn(true);
  Delay(this, kCheckMarkSeconds, [this] { OpenPayNode(); });
}

void MemberAgreementTipNode::OpenPayNode() {
  HOTFIX();
  // Lets one press through once. A second press during the delay finds the box ticked and goes on
  // immediately; the delayed call then stops here.
  if (!isClick) return;
  isClick = false;
  if (_endAction) {
    _endAction();
  } else {
    PayNode::OpenPayNode(skuId, title, _purchaseType, payMoney);
  }
  Close(false);
}

void MemberAgreementTipNode::ShowAgreement() {
  AccountHooks::Current().showAgreement("31005000100", "31005000110", true);
}
