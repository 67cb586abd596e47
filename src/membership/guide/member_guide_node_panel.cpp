/*
 * Shows two offers side by side, the gift pack on button0 and the lifelong membership on button1,
 * and keeps both in step with the user's state. OnEnable subscribes to the level, pack and product
 * list events and then draws everything once; OnDisable takes the same subscriptions away. The
 * lifelong price and its purchase both go through PricedLevel and IsListed, so an offer without a
 * price cannot be bought. The colors, tags and prices lists need at least two entries each where
 * they are indexed by 0 and 1.
 */
#include "membership/guide/member_guide_node_panel.h"

#include "core/campaigns/gift_pack_status.h"
#include "core/campaigns/money.h"
#include "core/constants/id.h"
#include "core/membership/member_center_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "membership/pay/pay_node.h"
#include "net/server_time_manager.h"
#include "zorl/core/event.h"

using namespace protocol;

namespace {

/// The lifelong membership that the offer sells, and the three-day pack.
constexpr int kLifelongSku = 1000030, kGiftPackSku = 2000040;
constexpr const char* kLifelongName = "永久会员";

}  // namespace

REFLECT(MemberGuideNodePanel, HotFixBaseInheritMono, colors, button0, tags, prices, graphic0, text0, button1,
        lifelongPrice, graphic1, text1)

VipLevel MemberGuideNodePanel::PricedLevel(VipLevel userLevel) {
  // VIP_YEAR alone is priced as VIP_LIFELONG. Any other level, VIP_YEAR_45 and VIP_NULL included,
  // gets the price of VIP_LIFELONG_55.
  return userLevel == VIP_YEAR ? VIP_LIFELONG : VIP_LIFELONG_55;
}

bool MemberGuideNodePanel::MayBuy(VipLevel userLevel) {
  switch (userLevel) {
    case VIP_NULL:
    case VIP_TIME_LIMIT:
    case VIP_MONTH:
    case VIP_SEASON:
    case VIP_YEAR:
    case VIP_YEAR_45: return true;
    // Both lifelong levels end here, and so does a level added later until it is listed above.
    default: return false;
  }
}

void MemberGuideNodePanel::OnEnable() {
  button0->GetComponent<Button>()->onClick.Add(this, &MemberGuideNodePanel::OnButton0Click);
  button1->GetComponent<Button>()->onClick.Add(this, &MemberGuideNodePanel::OnButton1Click);
  Zorl::CoreModule::Event::Subscribe(ID::UserVipLevelUpdated, this, &MemberGuideNodePanel::OnUserVipLevelUpdated);
  Zorl::CoreModule::Event::Subscribe(ID::SpringFestivalPackageUpdated, this,
                                     &MemberGuideNodePanel::OnSpringFestivalPackageUpdated);
  // The price follows the list and the level when they change, rather than being asked for every frame.
  MemberCenterManager::Instance()->skuListReceived.Add(this, [this](const auto&) { RefreshLifelongPrice(); });
  // Events raised while the panel was disabled were not heard, so everything is drawn afresh.
  RefreshLifelongPrice();
  ShowGiftPackPrice();
  OnSpringFestivalPackageUpdated();
}

void MemberGuideNodePanel::ShowGiftPackPrice() {
  HOTFIX();
  const float price = MemberCenterManager::GetPriceWithId(kGiftPackSku);
  // A pack that the shop does not list shows no price rather than a made-up one.
  prices.at(0)->GetComponent<Text>()->SetText(price > 0 ? "￥" + Money::YuanText(price) : "");
}

// Every listener added in OnEnable must be removed here, or enabling the panel again would add it
// twice.
void MemberGuideNodePanel::OnDisable() {
  button0->GetComponent<Button>()->onClick.RemoveAll(this);
  button1->GetComponent<Button>()->onClick.RemoveAll(this);
  Zorl::CoreModule::Event::Unsubscribe(ID::UserVipLevelUpdated, this);
  Zorl::CoreModule::Event::Unsubscribe(ID::SpringFestivalPackageUpdated, this);
  MemberCenterManager::Instance()->skuListReceived.RemoveAll(this);
}

void MemberGuideNodePanel::RefreshLifelongPrice() {
  HOTFIX();
  const auto manager = MemberCenterManager::Instance();
  const VipLevel level = PricedLevel(UserInfoModel::Instance()->VipLevel());
  const bool isListed = manager->IsListed(level);
  lifelongPrice->Host()->SetActive(isListed);
  // F0 prints no decimals, so a price of 298 reads ￥298.
  if (isListed) lifelongPrice->SetText(Format("￥{0:F0}", manager->GetUseCouponPrice(level)));
}

void MemberGuideNodePanel::OnButton0Click() {
  HOTFIX();
  GiftPackStatus::Current().openPage();
}

void MemberGuideNodePanel::OnButton1Click() {
  HOTFIX();
  // The level is read again at the click, since it may have changed after the panel was drawn.
  const VipLevel userLevel = UserInfoModel::Instance()->VipLevel();
  const auto manager = MemberCenterManager::Instance();
  const VipLevel level = PricedLevel(userLevel);
  // Without a listed price there is nothing to pay.
  if (!MayBuy(userLevel) || !manager->IsListed(level)) return;
  // The product is kLifelongSku for either priced level; only the amount differs.
  PayNode::OpenPayNode(kLifelongSku, kLifelongName, PurchaseType::PurchaseMember, manager->GetUseCouponPrice(level));
}

void MemberGuideNodePanel::OnUserVipLevelUpdated(VipLevel level) {
  HOTFIX(level);
  // This takes the level from UserInfoModel and not from the argument, so the model must hold the
  // new level before the event is raised.
  RefreshLifelongPrice();
  if (level == VIP_LIFELONG || level == VIP_LIFELONG_55) return graphic1->SetColor(colors.at(1));
  // A level that is neither lifelong nor allowed to buy leaves the colour as it was.
  if (MayBuy(level)) graphic1->SetColor(colors.at(0));
}

// There are three looks. A pack not bought shows the first tag and price in the first colour. A
// bought pack still running shows the second tag and price in the second colour. A bought pack
// past its endTime goes back to the first tag and price, keeps the second colour and reads 已过期.
void MemberGuideNodePanel::OnSpringFestivalPackageUpdated() {
  HOTFIX();
  const GiftPackStatus& pack = GiftPackStatus::Current();
  const bool isBought = pack.state == ALREADY_BUY;
  const bool isOver =
      isBought && Manager::ServerTimeManager::Instance()->Now() > DateTime::FromUnixMilliseconds(pack.endTime);
  const bool showsSecond = isBought && !isOver;
  tags.at(0)->SetActive(!showsSecond);
  prices.at(0)->SetActive(!showsSecond);
  tags.at(1)->SetActive(showsSecond);
  prices.at(1)->SetActive(showsSecond);
  graphic0->SetColor(colors.at(isBought ? 1 : 0));
  text0->SetText(isOver ? "已过期" : "查看详情");
}
