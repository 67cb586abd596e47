/*
 * Offers memberships to a user who has none, on a page opened at most once for each user id. Init
 * subscribes to the membership event and the product list, and Open then shows the default offer
 * and asks for the list. When the list comes, InitPackages builds the cards, and choosing one
 * calls Offer. Offer sets offeredSkuId and vipSku, from which InitTxt fills the texts and
 * payMoney, and OnBuyMember sells what these hold.
 */
#include "membership/guide/member_guide_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/guides/new_guide_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "membership/center/member_agreement_tip_node.h"
#include "membership/center/member_center_node.h"
#include "membership/guide/member_package_item.h"
#include "membership/pay/pay_node.h"
#include "util/log_utils.h"
#include "widgets/scroll/panel_scroll_rect_center.h"
#include "zorl/core/event.h"

using namespace protocol;

namespace {
// Compared with the user's day: on day 1 the page stays closed, from day 2 it may open.
constexpr int kFirstDayShown = 2;
}

REFLECT(MemberGuideNode, Node, openTxt, percentSaveTxt, btnBuyMember, jumpBtn, panelScrollRectCenter, tips, packageItem,
        packageRoot, OnBuyMember, JumpBtnClick, ItemChanged)

void MemberGuideNode::OpenAfterReport() {
  HOTFIX_STATIC();
  // Once, and not on the first day, which belongs to the first plan.
  const auto user = UserInfoModel::Instance();
  // The user id is part of the key, so two accounts on one device each get their own showing.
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
  MemberCenterManager::Instance()->skuListReceived.Add(this, [this](const auto& list) { InitPackages(list); });
}

void MemberGuideNode::Open() {
  HOTFIX();
  Node::Open();
  // Fills the texts from what the manager already holds, so the page is not blank while the list
  // is on its way.
  Offer(offeredSkuId);
  MemberCenterManager::Instance()->RequestVipSkuList();
}

void MemberGuideNode::Offer(int skuId) {
  HOTFIX(skuId);
  offeredSkuId = skuId;
  // GetVipSkuWithId can return null, so the record is copied only when there is one. InitTxt comes
  // last because it reads both the id and the record.
  if (const VipSku* offered = MemberCenterManager::Instance()->GetVipSkuWithId(skuId)) vipSku = *offered;
  InitTxt();
}

void MemberGuideNode::InitPackages(const RequestVipSKUList_S2C& list) {
  HOTFIX(list);
  // The list can come more than once, for instance at each Open, so the old cards go first or they
  // would pile up.
  for (const Ref<MemberPackageItem>& card : packages) card->Host()->Destroy();
  packages.clear();
  const auto manager = MemberCenterManager::Instance();
  for (const SkuSeque& entry : MemberCenterNode::CardsOf(list)) {
    const VipSku* record = manager->GetVipSkuWithId(entry.sku.skuid());
    // A product without a catalogue record has no title or level to show and gets no card.
    if (!record) continue;
    const Ref<MemberPackageItem> card = packages.emplace_back(Instantiate(packageItem, packageRoot));
    card->Host()->SetActive(true);
    card->InitCardData(entry.sku);
    card->InitCardInfo(*record);
    // Reads the card's level, so it has to follow InitCardInfo.
    card->Set618ActiveMark();
    card->SetGroupBuyActiveMark(false);
    // Each card starts off without raising the event, and the next line paints that state by hand.
    // The listener is added after this, so building the cards never calls Offer; turning one on
    // below does.
    card->Tab()->SetIsOnWithoutNotify(false);
    card->OnToggleValueChanged(false);
    card->Tab()->onValueChanged.Add(this, [this, skuId = entry.sku.skuid()](bool isOn) {
      if (isOn) Offer(skuId);
    });
  }
  // The membership on offer stays chosen; if the list lacks it, the first card is.
  const auto offered = std::ranges::find(packages, offeredSkuId, [](const auto& card) { return card->SkuId; });
  if (offered != packages.end())
    (*offered)->Tab()->SetIsOn(true);
  else if (!packages.empty())
    packages.front()->Tab()->SetIsOn(true);
}

void MemberGuideNode::InitTxt() {
  HOTFIX();
  percentSaveTxt->SetText(Format(Tr("31005000060"), vipSku.percentageSavings));
  // The result is a comma-separated text whose second field is the price: "A,298" gives fields[1]
  // "298" and a payMoney of 298. With fewer than two fields there is no price to read.
  const auto fields = Split(MemberCenterManager::GetCurrencyTypeWithId(offeredSkuId), ",");
  if (fields.size() < 2) return LogUtils::Log("no price for the guide's membership");
  payMoney = ParseFloat(fields[1]);
  openTxt->SetText(Format(Tr(UserInfoModel::Instance()->IsVip() ? "31005000680" : "31005000670"), fields[1]));
}

void MemberGuideNode::OnBuyMember() {
  HOTFIX();
  // A lifelong member has nothing further to buy here.
  if (MemberCenterManager::IsLifelong(UserInfoModel::Instance()->VipLevel())) return;
  const std::string title = Tr(vipSku.title);
  if (MemberCenterNode::IsReadAgreement()) {
    return PayNode::OpenPayNode(offeredSkuId, title, PurchaseType::PurchaseMember, payMoney);
  }
  // The tip page gets the same product, title and price, so the purchase can go on from there.
  MemberAgreementTipNode::OpenTip(offeredSkuId, title, payMoney, PurchaseType::PurchaseMember, {});
}

// A purchase that makes the user a member leaves the page the same way as the skip button; a
// report of no membership changes nothing.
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

// Page and tip are matched by object name, so each tip must be named exactly like its page. Tips
// are only turned on here, never off.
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
