/*
 * Shows a membership offer suited to the user's age section and sells it through the common pay
 * window. Open fills in games and headings and then requests the SKU list; the reply goes through
 * InitData, which looks for a lifelong SKU, to InitInfo, which stores it for the buy button. While
 * none has been found, skuId is 0 and the button does nothing.
 */
#include "membership/popups/personalized_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/account_hooks.h"
#include "core/hooks/game_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "membership/center/member_center_node.h"
#include "membership/pay/pay_node.h"

using namespace protocol;

namespace {

/// The two levels of the lifelong membership that the offer sells.
bool IsOffered(int level) { return level == VIP_LIFELONG || level == VIP_LIFELONG_55; }

}  // namespace

REFLECT(PersonalizedNode, Node, openBtnDesPrice, openBtn, agreementBtn, topInfoLittle, topInfoMid, gameTitleLittle,
        gameTittleMid, bottomOpenMemDes, gameIds, gameIcons, gameNames, gameDesPar, OpenRightNowBtnClick, ShowAgreement)

void PersonalizedNode::Init() {
  HOTFIX();
  Node::Init();
  const auto manager = MemberCenterManager::Instance();
  manager->skuListReceived.Add(this, [this](const RequestVipSKUList_S2C& reply) { InitData(reply); });
  // A new membership ends the offer, however it was bought.
  manager->membershipOpened.Add(this, [this](const auto&, bool) { Close(true); });
}

void PersonalizedNode::Open() {
  HOTFIX();
  Node::Open();
  SetInfo();
  SetHideOrShow();
  NewGuideManager::Instance()->SendMessageUserAction(ACTION_PERSON_CUSTOM_BUY_VIP_GUIDE);
  // The answer arrives through the skuListReceived listener, so Init must have run before this.
  MemberCenterManager::Instance()->RequestVipSkuList();
}

void PersonalizedNode::SetInfo() {
  HOTFIX();
  const std::string& age = UserInfoModel::Instance()->UserAgeSection();
  const GameHooks& games = GameHooks::Current();
  for (size_t i = 0; i < gameIds.size(); ++i) {
    // The lists are matched by index, and one that is shorter than gameIds is skipped for its
    // missing entries. An unset hook leaves the icon or name as it was.
    if (i < gameIcons.size() && games.gameIcon) gameIcons[i]->SetSprite(games.gameIcon(gameIds[i]));
    if (i < gameNames.size() && games.gameName) gameNames[i]->SetText(Format("{0}训练", games.gameName(gameIds[i])));
    if (i >= gameDesPar.size()) continue;
    const Ref<SceneObject>& descriptions = gameDesPar[i];
    // Child 0 belongs to kYounger and child 1 to kOlder; any other age section touches neither.
    if (age == kYounger) descriptions->Child(0)->SetActive(true);
    if (age == kOlder) descriptions->Child(1)->SetActive(true);
  }
}

void PersonalizedNode::SetHideOrShow() {
  HOTFIX();
  const std::string& age = UserInfoModel::Instance()->UserAgeSection();
  topInfoLittle->SetActive(age == kYounger);
  gameTitleLittle->SetActive(age == kYounger);
  topInfoMid->SetActive(age == kOlder);
  gameTittleMid->SetActive(age == kOlder);
  // For an age section other than the two, the four objects above are all hidden, but this text
  // falls back to the one for kOlder.
  bottomOpenMemDes->SetText(Tr(age == kYounger ? "31046000190" : "31046000380"));
}

void PersonalizedNode::InitData(const RequestVipSKUList_S2C& reply) {
  HOTFIX(reply);
  const auto manager = MemberCenterManager::Instance();
  for (const SKU& sku : reply.skulist()) {
    // A null result means that the manager knows no such SKU, and the entry is skipped. A list
    // without a match leaves the stored offer unchanged.
    const VipSku* vipSku = manager->GetVipSkuWithId(sku.skuid());
    if (vipSku && IsOffered(vipSku->vipLevel)) InitInfo(sku, *vipSku);
  }
}

void PersonalizedNode::InitInfo(const SKU& sKU, const VipSku& vipSku) {
  HOTFIX(sKU, vipSku);
  openBtnDesPrice->SetText(Format(Tr("31005010520"), sKU.usecouponprice()));
  skuId = sKU.skuid();
  title = Tr(vipSku.title);
  // The price on the button and the one handed to the pay window come from the same field, so the
  // user sees the same amount in both.
  payMoney = sKU.usecouponprice();
  vipLevel = vipSku.vipLevel;
}

void PersonalizedNode::OpenRightNowBtnClick() {
  HOTFIX();
  if (IsOffered(UserInfoModel::Instance()->VipLevel())) return;
  // Before the list has come there is nothing to sell.
  if (skuId == 0) return;
  // PurchaseMember makes the pay window ask before an active close, and lets it offer instalments
  // if the SKU's ShopConfig row allows them.
  PayNode::OpenPayNode(skuId, title, PurchaseType::PurchaseMember, payMoney);
  MemberCenterNode::SetIsReadAgreement(true);
}

void PersonalizedNode::ShowAgreement() { AccountHooks::Current().showAgreement("31005000100", "31005000110", true); }
