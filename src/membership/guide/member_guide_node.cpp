#include "membership/guide/member_guide_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/guides/new_guide_manager.h"
#include "core/log_utils.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_agreement_tip_node.h"
#include "membership/center/member_center_node.h"
#include "membership/pay/pay_node.h"
#include "widgets/scroll/panel_scroll_rect_center.h"
#include "zorl/core/event.h"

using namespace protocol;

namespace {
constexpr int kFirstDayShown = 2;
}

REFLECT(MemberGuideNode, Node, openTxt, percentSaveTxt, btnBuyMember, jumpBtn, panelScrollRectCenter, tips, OnBuyMember,
        JumpBtnClick, ItemChanged)

void MemberGuideNode::OpenAfterReport() {
  HOTFIX_STATIC();
  // Once, and not on the first day, which belongs to the first plan.
  const auto user = UserInfoModel::Instance();
  const std::string shownKey = "MemberGuideShown" + user->UserId();
  if (user->IsVip() || user->day < kFirstDayShown || !NewGuideManager::Instance()->IsFinishNewGuide() ||
      Prefs::GetInt(shownKey) == 1)
    return;
  Prefs::SetInt(shownKey, 1);
  NodeManager::OpenNode<MemberGuideNode>();
}

void MemberGuideNode::Init() {
  HOTFIX();
  Node::Init();
  Zorl::CoreModule::Event::Subscribe(ID::UserVipUpdated, this, &MemberGuideNode::RefreshVipInfo);
}

void MemberGuideNode::Open() {
  HOTFIX();
  Node::Open();
  const auto manager = MemberCenterManager::Instance();
  if (const VipSku* offered = manager->GetVipSkuWithId(MemberCenterManager::kGuideSkuId)) vipSku = *offered;
  InitTxt();
  manager->RequestVipSkuList();
}

void MemberGuideNode::InitTxt() {
  HOTFIX();
  percentSaveTxt->SetText(Format(Tr("31005000060"), vipSku.percentageSavings));
  const auto fields = Split(MemberCenterManager::GetCurrencyTypeWithId(MemberCenterManager::kGuideSkuId), ",");
  if (fields.size() < 2) return LogUtils::Log("no price for the guide's membership");
  payMoney = ParseFloat(fields[1]);
  openTxt->SetText(Format(Tr(UserInfoModel::Instance()->IsVip() ? "31005000680" : "31005000670"), fields[1]));
}

void MemberGuideNode::OnBuyMember() {
  HOTFIX();
  if (MemberCenterManager::IsLifelong(UserInfoModel::Instance()->VipLevel())) return;
  const std::string title = Tr(vipSku.title);
  if (MemberCenterNode::IsReadAgreement()) {
    return PayNode::OpenPayNode(MemberCenterManager::kGuideSkuId, title, PurchaseType::PurchaseMember, payMoney);
  }
  MemberAgreementTipNode::OpenTip(MemberCenterManager::kGuideSkuId, title, payMoney, PurchaseType::PurchaseMember, {});
}

void MemberGuideNode::RefreshVipInfo(bool isVip) {
  HOTFIX(isVip);
  if (isVip) JumpBtnClick();
}

void MemberGuideNode::JumpBtnClick() {
  HOTFIX();
  // It comes after the day's report, which has been seen: skipping leaves the guide, and nothing opens again.
  MemberGuide(false);
  isToNext = true;
  Close(true);
}

void MemberGuideNode::MemberGuide(bool isShowGuide) {
  HOTFIX(isShowGuide);
  isRespondDeviceKeyboard = !isShowGuide;
}

void MemberGuideNode::ItemChanged(const Ref<SceneObject>& page) {
  HOTFIX(page);
  for (const Ref<Toggle>& tip : tips) {
    if (tip->Host()->Name() == page->Name()) tip->SetIsOn(true);
  }
}

void MemberGuideNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
}
