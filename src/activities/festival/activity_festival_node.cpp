/*
 * Builds a campaign's landing page from the data and pictures that `ActivityIntegrationManager`
 * holds, and sells its goods. `Init` copies the goods, then lays out colours, cells and the time
 * display, while pictures are filled in as they arrive. A purchase runs from `Buy` through a check
 * and an agreement to the pay window, then through `OnPay` to `OnPayResult`. `pendingSku` carries
 * the product as far as the pay button and `m_CurrentBuySku` from there to the result. Leaving
 * goes through `OnClose`, which may first show a popup that asks the user to stay.
 */
#include "activities/festival/activity_festival_node.h"

#include "core/campaigns/activity_integration_manager.h"
#include "core/campaigns/money.h"
#include "core/hooks/membership_hooks.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/server_time_manager.h"
#include "util/log_utils.h"
#include "widgets/time/ui_countdown_timer.h"

using namespace ActivityIntegrationData;

REFLECT(ActivityFestivalGoodsCell, HotFixBaseInheritMono, priceText, reducePriceText, bgImg, defaultImgObj)
REFLECT(ScaleImageToScreen, Component, imageRectTransform, activityTime, activityCountdown)
REFLECT(ActivityFestivalNode, Node, goodsStyles, goodsParent, topBg, backgroundImg, secondaryPopup, payWindow, topImg,
        chooseZhiFuBao, chooseWeiXin, topScaleImageToScreen, activityTime, activityCountdown, countdownTimer,
        bottomText2, ChoosePayment, OnPay, OnClose, StayOnPage, LeavePage)

namespace {

Ref<ActivityIntegrationManager> Campaigns() { return ActivityIntegrationManager::Instance(); }

Color ColourOf(const std::string& hex) { return ColorUtils::ConvertHexColorToColor(hex); }

/// The cell of a goods' style; any style past the third takes the fourth.
size_t StyleIndexOf(LandingPageGoodsStyle style) {
  // Styles count from 1 and cells from 0, so style 2 gives index 1. A style of 0 gives -1 and
  // falls to the last cell, like the styles that are too high. `goodsStyles` therefore needs four
  // entries, as `InitGoods` reads it with `at`.
  const int index = static_cast<int>(style) - 1;
  return index >= 0 && index < 3 ? static_cast<size_t>(index) : 3;
}

}  // namespace

void ActivityFestivalGoodsCell::SetData(const LandingPageGoods& goods, const protocol::SKU* sku) {
  HOTFIX(goods, sku);
  // The placeholder shows until the picture arrives, and stays if none does.
  defaultImgObj->SetActive(true);
  if (goods.goodsType != LandingPageGoodsShowType::Img && sku) {
    if (priceText) priceText->SetText("￥" + Money::YuanText(sku->usecouponprice()));
    // The saving is taken in whole fen, so that no float error gets into the difference: 198.00
    // less 98.50 is 19800 - 9850 = 9950 fen.
    const int64_t saving = Money::FenOf(sku->historyprice()) - Money::FenOf(sku->usecouponprice());
    if (reducePriceText) reducePriceText->SetText("￥" + Money::YuanText(saving));
  }
  const auto arrived = [this](const SpritePtr& picture) {
    if (!picture) return;
    bgImg->SetSprite(picture);
    defaultImgObj->SetActive(false);
  };
  MiscUtils::DownloadSpriteOrGetLocal(Campaigns()->GetImageUrl(Format("landingPage_goods_{0}", goods.goodsId)),
                                      {this, arrived});
}

// Changes the header's height and leaves its width alone. The overlays' shares must be taken
// before the resize, because they are measured against the old size and centre.
void ScaleImageToScreen::SetScale(const SpritePtr& imageSprite) {
  if (!imageRectTransform || !imageSprite || imageSprite->Size().y <= 0) {
    LogUtils::LogError("Please assign the RectTransform and Sprite in the inspector.");
    return;
  }
  // Overlays keep their places as shares of the header, measured from its centre.
  const auto centreOf = [this] {
    const Rect rect = imageRectTransform->LocalRect();
    return Vec2(rect.x + rect.width / 2, rect.y + rect.height / 2);
  };
  const Vec2 size = imageRectTransform->Size();
  std::vector<std::pair<Ref<SceneObject>, Vec2>> overlays;
  for (const OptionalRef<SceneObject>& overlay : {activityTime, activityCountdown}) {
    if (overlay) overlays.emplace_back(overlay, (overlay->LocalPosition() - centreOf()) / size);
  }
  // A header 1080 wide with a picture of 750 by 500 becomes 1080 * 500 / 750 = 720 high.
  const float height = size.x * imageSprite->Size().y / imageSprite->Size().x;
  // The header lies in the page's column, which gives it its width.
  imageRectTransform->SetFixedSize({imageRectTransform->FixedSize().x, height});
  imageRectTransform->SetHeight(height);
  for (const auto& [overlay, share] : overlays) {
    // The shares are measured from the centre, so the anchors move there too. An overlay 100 above
    // the centre of a header 400 high has a share of 0.25, and lands 180 above the centre when the
    // height becomes 720.
    overlay->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    overlay->SetAnchoredPosition(share * Vec2(size.x, height));
  }
}

void ActivityFestivalNode::Init() {
  HOTFIX();
  Node::Init();
  const auto& campaign = Campaigns()->GetActivityData();
  // The steps below read the campaign's data without asking again whether it is there, `InitTime`
  // above all.
  if (!campaign) return;
  // This is a copy, so the indices held by the cells' buttons keep matching the list that `Buy`
  // reads.
  goods = campaign->landingPageGoods.goods_android;
  m_CurrentBuySku.reset();
  isDetainment = false;
  InitColours();
  const auto headerArrived = [this](const SpritePtr& picture) {
    if (!picture) return;
    topImg->SetSprite(picture);
    topScaleImageToScreen->SetScale(picture);
  };
  MiscUtils::DownloadSpriteOrGetLocal(Campaigns()->GetImageUrl("landingPage_top"), {this, headerArrived});
  InitGoods();
  InitTime();
}

void ActivityFestivalNode::InitColours() {
  topBg->SetColor(ColourOf(Campaigns()->GetBgColorLandingPage(ActivityColorType::Top)));
  const std::string bottom = Campaigns()->GetBgColorLandingPage(ActivityColorType::GradientBottom);
  backgroundImg->SetColors(ColourOf(Campaigns()->GetBgColorLandingPage(ActivityColorType::GradientTop)),
                           ColourOf(bottom));
  // The text stands on the lower end of the gradient, so its colour is derived from that one to
  // contrast with it.
  bottomText2->SetColor(ColourOf(ColorUtils::GetContrastingColor(bottom)));
}

void ActivityFestivalNode::InitGoods() {
  // Cells of an earlier `Init` go first, or the goods would appear twice.
  goodsParent->DestroyChildren();
  for (size_t index = 0; index < goods.size(); ++index) {
    const Ref<ActivityFestivalGoodsCell> cell =
        Instantiate(goodsStyles.at(StyleIndexOf(goods[index].showType)), goodsParent);
    cell->SetActive(true);
    cell->SetData(goods[index], Campaigns()->GetVipSku(goods[index].goodsId));
    if (const Ref<Button> button = cell->Host()->GetComponentInChildren<Button>())
      button->onClick.Add(this, [this, index] { Buy(index); });
  }
}

void ActivityFestivalNode::InitTime() {
  const std::string colour = Campaigns()->GetBgColorLandingPage(ActivityColorType::CdText);
  const CountDownType type = Campaigns()->GetActivityData()->landingPage.countDown_type;
  // The two displays exclude each other, and any other style hides both.
  activityTime->SetActive(type == CountDownType::Style1);
  activityCountdown->SetActive(type == CountDownType::Style2);
  if (type == CountDownType::Style1) {
    activityTime->SetText(Campaigns()->GetActivityTimeText());
    activityTime->SetColor(ColourOf(colour));
  }
  if (type != CountDownType::Style2) return;
  const auto plateArrived = [this](const SpritePtr& picture) {
    if (picture) activityCountdown->GetComponent<Image>()->SetSprite(picture);
  };
  MiscUtils::DownloadSpriteOrGetLocal(Campaigns()->GetImageUrl("landingPage_countdown"), {this, plateArrived});
  countdownTimer->SetColor(colour);
  // Counts against the server's clock, not the device's. An end at 10000 with the server at 9400
  // gives 600 seconds, after which the page closes itself.
  const int64_t seconds =
      Campaigns()->GetActivityData()->endTimeOfSecond() - Manager::ServerTimeManager::Instance()->GetServerTimestamp();
  countdownTimer->StartCountdown(seconds, {this, [this] { Close(true); }}, Host());
}

void ActivityFestivalNode::Open() {
  HOTFIX();
  Node::Open();
  // Passes on the toggle's present state, so that a user who never touches the toggles still has a
  // payment chosen.
  ChoosePayment(chooseWeiXin->IsOn() ? protocol::PAY_1 : protocol::PAY_2);
  PayRoutes::Current().payAction = {this, &ActivityFestivalNode::OnPayResult};
}

// Each step starts from the callback of the one before: the check, the agreement, then the pay
// window. Goods that are a mere picture have nothing to sell, and a product without a SKU ends in
// a toast.
void ActivityFestivalNode::Buy(size_t index) {
  HOTFIX(index);
  const LandingPageGoods& chosen = goods.at(index);
  if (chosen.goodsType == LandingPageGoodsShowType::Img) return;
  const protocol::SKU* sku = Campaigns()->GetVipSku(chosen.goodsId);
  if (!sku) return Toast("商品获取失败请稍后再试");
  // The callbacks capture plain values instead of the `sku` pointer, which then need not outlive
  // this call.
  const int skuId = sku->skuid();
  const int type =
      chosen.goodsType == LandingPageGoodsShowType::NoMember ? PurchaseKind::NoMember : PurchaseKind::Member;
  const float price = sku->usecouponprice();
  Campaigns()->RequestCheckSKUEnableBuy(
      skuId, {this, [this, skuId, type, price] {
                const Callback<> openPayWindow{this, [this, skuId, type] {
                                                 // The offer is made before the window shows, because
                                                 // `buy` in `OnPay` takes no arguments and must
                                                 // already know the product.
                                                 MembershipHooks::Current().offer(skuId, "", type);
                                                 pendingSku = skuId;
                                                 payWindow->SetActive(true);
                                               }};
                MembershipHooks::Current().openAgreementTip(skuId, "", price, type, openPayWindow);
              }});
}

void ActivityFestivalNode::ChoosePayment(int payment) {
  HOTFIX(payment);
  MembershipHooks::Current().choosePayment(protocol::Payment(payment));
}

void ActivityFestivalNode::OnPay() {
  HOTFIX();
  payWindow->SetActive(false);
  // Results that come before this point find no product and are ignored by `OnPayResult`.
  m_CurrentBuySku = pendingSku;
  // `payAction` is a single slot that other sale screens also set, so it is claimed again right
  // before paying.
  PayRoutes::Current().payAction = {this, &ActivityFestivalNode::OnPayResult};
  MembershipHooks::Current().buy();
}

// A failure keeps the page open and the product set. A success clears the product while reading
// it, so a second report of the same payment does nothing.
void ActivityFestivalNode::OnPayResult(bool isSuccess) {
  HOTFIX(isSuccess);
  if (!m_CurrentBuySku || !isSuccess) return;
  // The bought-code page follows a combination membership, over this page.
  if (MemberCenterManager::Instance()->IsCombination(*std::exchange(m_CurrentBuySku, {})))
    return payWindow->SetActive(false);
  Close(true);
}

// With a `detainment_num` of 0 the page closes at once. With 1, the first press shows the popup
// and sets `isDetainment`, and the next press closes the page. `Init` clears the flag.
void ActivityFestivalNode::OnClose() {
  HOTFIX();
  const int detainments =
      Campaigns()->GetActivityData() ? Campaigns()->GetActivityData()->landingPage.detainment_num : 0;
  if (detainments == 0 || (detainments == 1 && isDetainment)) return Close(true);
  if (detainments != 1) return;
  isDetainment = true;
  secondaryPopup->SetActive(true);
}

void ActivityFestivalNode::StayOnPage() {
  HOTFIX();
  secondaryPopup->SetActive(false);
}

void ActivityFestivalNode::LeavePage() {
  HOTFIX();
  secondaryPopup->SetActive(false);
  Close(true);
}

void ActivityFestivalNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // `self` is tested after the manager's call, so that `Node::Close` runs on a page that is still
  // there, and then just when `GetRequestNext` is false.
  const Ref<ActivityFestivalNode> self = this;
  ActivityIntegrationNodeManager::Instance()->CloseActivityLandingPage();
  if (self && !Campaigns()->GetRequestNext()) Node::Close(isActiveClose);
}
